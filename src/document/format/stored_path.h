#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kest {

/// The bytes that stand for a note's photo path or link: Windows-1252 like all stored text, but
/// UTF-8 for one that the code page cannot hold, which would otherwise lead nowhere.
std::string PathToStored(const QString& path);
QString PathFromStored(std::string_view stored);

}  // namespace kest
