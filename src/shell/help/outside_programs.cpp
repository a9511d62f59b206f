/*
 * Hands web pages, PDF files and linked files to other programs on the computer, and tells the
 * user when that fails. Each opener first checks that the target can be used and that some program
 * is registered for it, and only then launches. OpenPdfFile leads on to OpenWebPage when the user
 * accepts the offer of a reader.
 */
#include "shell/help/outside_programs.h"

#include <string_view>

#include <QFileInfo>
#include <QMimeDatabase>

#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/base/safe_file.h"
#include "platform/services/opener.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "shell/help/reader_required_dlg.h"

namespace kest {
namespace {

bool CanRead(const Path& file) { return QFileInfo(file).isReadable(); }

// Accepts a program registered for the type itself or for a more general one. An HTML page, for
// example, also counts as plain text, so a text editor is enough for a match.
bool HasProgramFor(const Path& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFileInfo(file));
    return HasApplicationFor(type.name()) ||
           std::ranges::any_of(type.allAncestors(), HasApplicationFor);
}

bool OpenInItsProgram(const Path& file) {
    // Nothing is launched without a registered program. The path is made absolute so that it does
    // not depend on the working directory of whatever opens it.
    return HasProgramFor(file) &&
           OpenTarget(FromPath(std::filesystem::absolute(file))) == OpenResult::Opened;
}

/// A browser is what opens web addresses, or else what opens a sample page.
bool HasBrowser() {
    const Path probe = DataFile("example.htm");
    // In a read-only folder the name alone tells the type.
    if (!CanRead(probe)) std::ignore = SafeReplace(probe, AsBytes(std::string_view("Example")));
    return HasApplicationFor("x-scheme-handler/http") || HasProgramFor(probe);
}

}  // namespace

bool OpenWebPage(const QString& address) {
    const QString page = address.isEmpty() ? QString::fromStdString(ProductPage()) : address;
    if (page.startsWith('-')) {
        ShowWarning("The following is not the address of a web page:\n\n" + page,
                    "Web Page Failed to Open");
        return false;
    }
    // Without a scheme, the desktop would look for a file of that name.
    const QString url = IsUrl(page.toStdString()) ? page : "http://" + page;
    // A missing browser and a failed launch both end in the same message below. The message shows
    // the address as it was given, without the added scheme.
    if (HasBrowser() && OpenTarget(url) == OpenResult::Opened) return true;
    ShowWarning(
        "The following web page could not be opened because KEST! could not find an internet web "
        "browser installed on this computer:\n\n" +
            page,
        "Web Page Failed to Open");
    return false;
}

// An unreadable file ends with a message. If the file is there but does not open, the dialog about
// the reader follows, and only accepting it leads to the download page.
void OpenPdfFile(const Path& file) {
    if (!CanRead(file)) {
        ShowWarning("Sorry. Couldn't find " + FromPath(file) +
                    ". Insert your latest KEST! Installation CD-ROM and try again.");
    } else if (!OpenInItsProgram(file) && CReaderRequiredDlg(file).DoModal()) {
        OpenWebPage(QString::fromStdString(PdfReaderPage()));
    }
}

bool OpenLinkedFile(const QString& path) {
    // The resolved path is used for the checks and for opening, while the messages quote the path
    // as it was stored, which the user can recognise.
    const Path file = ResolveStoredPath(path);
    if (!CanRead(file)) {
        ShowWarning("The file '" + path + "' could not be found.");
        return false;
    }
    if (OpenInItsProgram(file)) return true;
    ShowWarning("The file '" + path +
                "' could not be opened because KEST! could not find an application installed on "
                "this computer for this particular file type.");
    return false;
}

}  // namespace kest
