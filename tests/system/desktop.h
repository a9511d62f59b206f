#pragma once

// Works the windows of other processes, as a user would.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/base/process.h"
#include "platform/base/program_names.h"

namespace kest::test::desktop {

inline constexpr std::chrono::seconds kPatience{120};

inline bool Eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, Milliseconds(kPatience).count());
}

inline QString Xdotool(const Arguments& arguments) {
    return QString::fromStdString(
               CaptureOutput(FindSystemProgram("xdotool"), arguments, kPatience).value_or(""))
        .trimmed();
}

/// The id of the visible window whose title matches `pattern`, or nothing.
inline QString FindWindow(const std::string& pattern) {
    return Xdotool({"search", "--onlyvisible", "--name", pattern});
}

/// At `point` of this process's screen, which at a scale above 100 % has fewer pixels than the
/// display. The middle button, which does nothing, keeps two quick clicks from making a double
/// click.
inline void ClickAt(QPoint point) {
    const QPoint pixel = point * QGuiApplication::primaryScreen()->devicePixelRatio();
    Xdotool({"mousemove", std::to_string(pixel.x()), std::to_string(pixel.y()), "click", "2",
             "click", "1"});
}

inline void PressKeys(const QString& window, const Arguments& keys) {
    Arguments arguments{"windowfocus", "--sync", window.toStdString(), "key"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Xdotool(arguments);
}

inline void ChooseExit(const QString& mainWindow) { PressKeys(mainWindow, {"alt+f", "x"}); }

}  // namespace kest::test::desktop
