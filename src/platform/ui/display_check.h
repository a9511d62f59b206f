#pragma once

#include <QApplication>
#include <memory>

namespace kest {

/// The QApplication of a program with windows; `argc` must outlive it. When Qt finds no display
/// to open windows on, which it would answer with an abort and advice to reinstall, this says so
/// in one line on the standard error instead and ends the program with status 1. What Qt said
/// about its platform meanwhile is passed on to the message handler in force once it exists.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

}  // namespace kest
