/*
 * Hands targets to the newest Opener, or to the desktop if there is none, and judges links from
 * outside. MayOpenLink opens nothing itself: web and mail links pass, local programs are refused
 * with a warning, and the rest is put to the user. OpenTarget does not consult it, so a caller
 * with a link from outside must ask first.
 */
#include "platform/services/opener.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr const char* kSafeSchemes[] = {"http", "https", "mailto"};

/// What the desktop would run rather than show: a Java runtime registers itself for archives of
/// programs, and a Windows layer for installers.
constexpr const char* kRunnableTypes[] = {
    "application/x-executable",        "application/x-sharedlib",
    "application/x-shellscript",       "application/x-desktop",
    "application/x-ms-dos-executable", "application/x-msdownload",
    "application/x-java-archive",      "application/x-msi",
};

// Lower case lets "HTTPS:" match the list. Text that is no URL gives an empty scheme.
QString SchemeOf(const QString& target) {
    return IsUrl(target.toStdString()) ? target.section(':', 0, 0).toLower() : QString();
}

bool IsRunnable(const Path& file) {
    // A link named like a picture may lead to a program.
    QFileInfo info(FromPath(file));
    // canonicalFilePath() is empty for a missing file, so such a name is kept and judged by its
    // type.
    if (info.exists()) info.setFile(info.canonicalFilePath());
    // isFile() leaves out folders, whose execute permission only means that they may be entered.
    if (info.isFile() && info.isExecutable()) return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    // inherits() also catches types derived from a listed one.
    return std::ranges::any_of(kRunnableTypes,
                               [&](const char* name) { return type.inherits(name); });
}

}  // namespace

OpenResult OpenTarget(const QString& target) {
    Opener* opener = Opener::Newest();
    return opener ? opener->Open(target) : OpenWithDesktop(ToPath(target));
}

bool HasApplicationFor(const QString& mimeType) {
    Opener* opener = Opener::Newest();
    return opener ? opener->HasApplicationFor(mimeType)
                  : DesktopHasApplicationFor(mimeType.toStdString());
}

bool MayOpenLink(const QString& target) {
    const QString scheme = SchemeOf(target);
    if (std::ranges::any_of(kSafeSchemes, [&](const char* safe) { return scheme == safe; }) ||
        (scheme.isEmpty() && target.startsWith("www.", Qt::CaseInsensitive))) {
        return true;
    }
    // Another scheme, such as "ftp", skips the program test and goes straight to the question.
    const bool local = scheme.isEmpty() || scheme == "file";
    if (local && IsRunnable(scheme.isEmpty() ? ResolveStoredPath(target)
                                             : ToPath(QUrl(target).toLocalFile()))) {
        ShowWarning("KEST! does not start programs from a link:\n\n" + target);
        return false;
    }
    const QString question =
        "This link does not lead to a web page or an e-mail address. It opens:\n\n" + target +
        "\n\nOpen it only if you trust whoever wrote it. Do you want to open it?";
    // Without a prompt service Ask answers No here, so the link stays closed.
    return Ask({.text = question,
                .caption = kWarningCaption,
                .buttons = Buttons::YesNo,
                .icon = Icon::Warning,
                .defaultAnswer = Answer::No}) == Answer::Yes;
}

}  // namespace kest
