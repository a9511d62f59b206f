#pragma once

#include <QString>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// A kind of document file.
struct DocumentType {
    QString filterName;  ///< "KEST! Regions (*.kso)"
    QString extension;   ///< "kso"
    QString untitledName = "Untitled";
    bool listedInRecentFiles = true;
};

/// Something that shows a document. It removes itself from the document before it dies.
class DocumentView {
public:
    /// The document has been started anew or opened.
    virtual void OnInitialUpdate() { OnUpdate(); }
    virtual void OnUpdate() {}

protected:
    ~DocumentView() = default;
};

enum class FileFailure { Open, Save, InvalidName };

/// The standard message for a failed load or save. `error` is a last-error value, or 0 when the
/// content was at fault.
void ReportFileFailure(FileFailure failure, const Path& path, uint32_t error = 0);

/// The message for a file other than a document that could not be saved: `what` names what is
/// lost, such as "Your preferences"; `error` is the last-error value that says why.
void ReportSaveFailure(const QString& what, const Path& path, uint32_t error);
/// The same, with the cause in words.
void ReportSaveFailure(const QString& what, const Path& path, const QString& cause);

/// Why `folder` could not be made, after CreateFolders failed: the folder above it that exists and
/// may not be written in, or else the last error's text.
QString FolderFailureCause(const Path& folder);

/// Why a file could not be read, for the last-error value `error`.
QString ReadFailureCause(uint32_t error);

/// What every document does: it has a path, a title and a modified flag, asks before changes are
/// lost, and keeps the recent-file list. One object is reused for one file after the other. It
/// needs no window.
class Document {
public:
    explicit Document(DocumentType type);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document() = default;

    const Path& GetPathName() const { return m_path; }
    /// Makes the path absolute and its file name the title. An empty path means untitled.
    void SetPathName(const Path& path, bool addToRecentFiles = true);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    /// Asks about unsaved changes, opens `path` and updates the views. An empty path starts a new
    /// document. If the file does not open, path name and modified flag stay as they were.
    bool OpenDocumentFile(const Path& path);
    /// Asks whether to save changes, if there are any. False means that the caller must stop:
    /// the user cancelled, or the save failed.
    virtual bool SaveModified();
    /// Save: in place, or as DoSave() while there is no writable file of this name.
    bool DoFileSave();
    /// Save As. An empty path is asked for. With `replace` the document takes the path.
    bool DoSave(Path path = {}, bool replace = true);

    /// The default empties the document and makes it untitled and unmodified.
    virtual bool OnNewDocument();
    /// These two report their own failures. An open that fails after it has replaced the contents
    /// must change the path name, so that the remains cannot be saved over the previous file.
    virtual bool OnOpenDocument(const Path& path) = 0;
    virtual bool OnSaveDocument(const Path& path) = 0;
    virtual void DeleteContents() {}
    /// Called by the frame when it is certain to close.
    virtual void PreCloseFrame() {}

    void AddView(DocumentView* view) { m_views.push_back(view); }
    void RemoveView(DocumentView* view) { std::erase(m_views, view); }
    void UpdateAllViews(const DocumentView* sender = nullptr);
    void InitialUpdateViews();

    /// For a FilePrompt: "KEST! Regions (*.kso)|*.kso||"
    QString FileFilter() const;

protected:
    /// The title or the modified flag has changed.
    virtual void OnTitleChanged() {}

private:
    bool OpenFile(const Path& path);
    Path AskForSavePath() const;

    DocumentType m_type;
    Path m_path;
    QString m_title;
    bool m_modified = false;
    std::vector<DocumentView*> m_views;
};

}  // namespace kest
