/*
 * Installs the desktop integration of the program under the user's shared data folder: an icon, a
 * MIME package and a menu entry, copied from the built-in resources. WriteIfChanged compares each
 * one with what is on disk. A true result from it for the MIME package or the menu entry starts
 * the system tool that rebuilds the matching database. The menu entry first gets the program's
 * quoted path in place of its placeholder.
 */
#include "shell/app/file_types.h"

#include <QFile>

#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// A file that cannot be opened reads as empty, so WriteIfChanged takes a missing file and empty
// content as equal and writes nothing.
QByteArray ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// As one argument of an Exec line, which is unescaped twice: as a value, then as a command.
QByteArray QuoteForExec(const Path& program) {
    // Each round of unescaping halves the backslashes, so one in the path is written as four. A
    // path /opt/a$b becomes "/opt/a\\$b": the first round leaves \$, the second $. A percent sign
    // is doubled because a single one would start a field code.
    QByteArray quoted = "\"";
    for (const char c : program.native()) {
        switch (c) {
        case '\\':
            quoted += R"(\\\\)";
            break;
        case '\n':
            quoted += R"(\n)";
            break;
        case '%':
            quoted += "%%";
            break;
        case '"':
        case '`':
        case '$':
            quoted += R"(\\)";
            [[fallthrough]];
        default:
            quoted += c;
        }
    }
    return quoted + '"';
}

/// True when the file was written.
bool WriteIfChanged(const Path& path, const QByteArray& content) {
    // The comparison comes first, so unchanged content touches no folder. False means either
    // unchanged or failed, and in both cases the callers have no reason to refresh a database.
    return ReadAll(FromPath(path)) != content && CreateFolders(path.parent_path()) &&
           SafeReplace(path, BytesOf(content));
}

void RefreshDatabase(const char* tool, const Path& folder) {
    const Path program = FindSystemProgram(tool);
    // A desktop without the tool is normal; the written files stay in place.
    if (!program.empty()) StartProgram(program, {folder});
}

}  // namespace

void RegisterShellFileTypes(const Path& program) {
    const Path share = UserDataFolder().parent_path();
    WriteIfChanged(share / "icons/hicolor/scalable/apps/kest.svg", ReadAll(":/shell/kest.svg"));
    if (WriteIfChanged(share / "mime/packages/kest.xml", ReadAll(":/shell/kest.xml")))
        RefreshDatabase("update-mime-database", share / "mime");
    // The path goes in before the comparison, so a moved program yields different content and a
    // rewritten entry.
    const QByteArray entry =
        ReadAll(":/shell/kest.desktop").replace("@PROGRAM@", QuoteForExec(program));
    if (WriteIfChanged(share / "applications/kest.desktop", entry))
        RefreshDatabase("update-desktop-database", share / "applications");
}

}  // namespace kest
