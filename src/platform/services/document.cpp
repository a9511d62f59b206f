/*
 * Takes a document through new, open and save, and words the messages for files that fail.
 * OpenDocumentFile settles unsaved changes through SaveModified and then calls OnNewDocument or
 * OpenFile; saving runs from DoFileSave through DoSave to the subclass's OnSaveDocument. OpenFile
 * and DoSave take over the new path only after the subclass's hook has returned true.
 */
#include "platform/services/document.h"

#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"

namespace kest {
namespace {

const char* FailureText(FileFailure failure) {
    switch (failure) {
    case FileFailure::Open:
        return "Failed to open document.";
    case FileFailure::Save:
        return "Failed to save document.";
    case FileFailure::InvalidName:
        break;
    }
    return "The document cannot be saved under this name.";
}

}  // namespace

void ReportFileFailure(FileFailure failure, const Path& path, uint32_t error) {
    QString text = FailureText(failure) + ("\n\n" + FromPath(path));
    if (error != kErrorSuccess) text += "\n\n" + QString::fromStdString(ErrorText(error));
    ShowWarning(text, kDefaultCaption);
}

void ReportSaveFailure(const QString& what, const Path& path, uint32_t error) {
    ReportSaveFailure(what, path, QString::fromStdString(ErrorText(error)));
}

void ReportSaveFailure(const QString& what, const Path& path, const QString& cause) {
    ShowWarning(what + " could not be saved in\n\n" + FromPath(path) + "\n\n" + cause);
}

QString FolderFailureCause(const Path& asked) {
    // Read before anything else, so that the folder checks below cannot replace it.
    const uint32_t error = GetLastError();
    // "/a/b/" has no file name, so its parent path "/a/b" is taken, which only drops the slash.
    const Path folder = asked.has_filename() ? asked : asked.parent_path();
    Path above = folder.parent_path();
    // Climbs to the nearest folder that exists: for "/a/b/c" with only "/a" present, `above` goes
    // from "/a/b" to "/a". The root is its own parent and ends the loop, as does the empty path at
    // which a relative name runs out.
    while (!above.empty() && above != above.parent_path() && !FolderExists(above))
        above = above.parent_path();
    const QString made = "The folder " + FromPath(folder) + " cannot be made";
    if (error == kErrorAccessDenied)
        return made + ": you have no permission to make folders in " + FromPath(above) + ".";
    return made + ". " + QString::fromStdString(ErrorText(error));
}

QString ReadFailureCause(uint32_t error) {
    if (error == kErrorAccessDenied) return "You have no permission to read this file.";
    return QString::fromStdString(ErrorText(error));
}

Document::Document(DocumentType type) : m_type(std::move(type)), m_title(m_type.untitledName) {}

void Document::SetPathName(const Path& path, bool addToRecentFiles) {
    std::error_code ignored;
    // If no absolute path can be formed, the result is empty and the document counts as untitled.
    // Normalising works on the text alone: "/a/x/../b" becomes "/a/b" without a look at links.
    m_path = std::filesystem::absolute(path, ignored).lexically_normal();
    if (addToRecentFiles && m_type.listedInRecentFiles && !m_path.empty()) AddRecentFile(m_path);
    SetTitle(m_path.empty() ? m_type.untitledName : FromPath(m_path.filename()));
}

void Document::SetTitle(const QString& title) {
    m_title = title;
    OnTitleChanged();
}

void Document::SetModifiedFlag(bool modified) {
    if (std::exchange(m_modified, modified) != modified) OnTitleChanged();
}

bool Document::OpenDocumentFile(const Path& path) {
    if (!SaveModified()) return false;

    // The question has been answered, and must not come up again on the way.
    const bool wasModified = IsModified();
    const Path previousPath = m_path;
    SetModifiedFlag(false);
    const bool opened = path.empty() ? OnNewDocument() : OpenFile(path);
    // A failed open that changed the path has already replaced the contents, so the views start
    // afresh as after a success. Otherwise the old document is still there and gets its flag back.
    if (opened || m_path != previousPath)
        InitialUpdateViews();
    else
        SetModifiedFlag(wasModified);
    return opened;
}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    const Answer answer = Ask(QString("Save changes to %1?").arg(m_title), kDefaultCaption,
                              Buttons::YesNoCancel, Icon::Warning);
    // Cancelling the file dialog that DoFileSave may show also gives false, so the changes are not
    // lost.
    return answer == Answer::No || (answer == Answer::Yes && DoFileSave());
}

bool Document::DoFileSave() {
    // access() fails for the empty path of an untitled document, which therefore leads to the
    // dialog just as a missing or read-only file does.
    return DoSave(::access(m_path.c_str(), W_OK) == 0 ? m_path : Path());
}

bool Document::DoSave(Path path, bool replace) {
    if (path.empty()) path = AskForSavePath();
    if (path.empty()) return false;

    const WaitCursor wait;
    if (!OnSaveDocument(path)) return false;
    // Without `replace` this was a copy: the document keeps its path, title and modified flag.
    if (replace) {
        SetPathName(path);
        SetModifiedFlag(false);
    }
    return true;
}

bool Document::OnNewDocument() {
    DeleteContents();
    SetPathName({});
    SetModifiedFlag(false);
    return true;
}

void Document::UpdateAllViews(const DocumentView* sender) {
    // Goes through a copy of the list, so that a view which adds or removes views during its
    // update does not invalidate the loop.
    for (DocumentView* view : std::vector(m_views))
        if (view != sender) view->OnUpdate();
}

void Document::InitialUpdateViews() {
    for (DocumentView* view : std::vector(m_views)) view->OnInitialUpdate();
}

QString Document::FileFilter() const {
    return QString("%1|*.%2||").arg(m_type.filterName, m_type.extension);
}

bool Document::OpenFile(const Path& path) {
    // The caller's path may be our own member, which opening can change.
    const Path name = path;
    const WaitCursor wait;
    if (!OnOpenDocument(name)) return false;
    SetPathName(name);
    return true;
}

Path Document::AskForSavePath() const {
    // An untitled document is offered under its title and extension: "Untitled" and "kso" give
    // "Untitled.kso".
    const auto choice = ChooseFileToSave({
        .title = "Save As",
        .filter = FileFilter(),
        .folder = m_path.parent_path(),
        .fileName = m_path.empty() ? m_title + '.' + m_type.extension : FromPath(m_path.filename()),
        .defaultExtension = m_type.extension,
    });
    return choice ? choice->path : Path();
}

}  // namespace kest
