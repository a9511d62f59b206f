/*
 * Takes a photo's path from typing or browsing, checks that the file exists, and previews it above
 * a caption. Both ways lead to LoadPhoto, and ShowPhoto then changes the path, the thumbnail and
 * the edit together. In between, m_strPhotoPath holds the last path accepted, while the edit may
 * hold text not yet checked. OnOK checks that text once more and refuses when its file can't be
 * found.
 */
#include "document/ui/edit_photo_dlg.h"

#include <QPainter>

#include "document/objects/note_photo.h"
#include "document/ui/style_preview.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

enum Id {
    kIdBrowse = 1192,
    kIdRemove = 1194,
    kIdPath = 1201,
    kIdThumbnail = 1204,
    kIdCaption = 1494
};

constexpr int kShortestPath = 4;
constexpr int kMaxPathChars = 4095;
constexpr int kMaxCaptionChars = 256;
constexpr int kPathColumns = 45;
// Pairs of a label and a pattern, separated by bars and closed by a double bar.
constexpr char kFilter[] =
    "JPG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|*.bmp|TIF Files (*.tif)|*.tif|"
    "GIF Files (*.gif)|*.gif|PNG Files (*.png)|*.png||";

}  // namespace

CEditPhotoDlg::CEditPhotoDlg() : Dialog("Edit Photo") {
    QLineEdit* path = TextEdit(kIdPath, m_strTypedPath, kMaxPathChars);
    path->setMinimumWidth(kPathColumns * fontMetrics().averageCharWidth());
    connect(path, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes when the edit loses the focus, which can happen while the dialog
        // is not on screen. Nothing should be loaded or warned about then.
        if (isVisible()) TakeTypedPath();
    });
    auto* thumbnail = new CPreview(kThumbnailSize, [this](QPainter& painter, const QRect& rect) {
        DrawThumbnail(painter, rect);
    });
    SetContent(Column(
        {Group("&Photo",
               Row({Grow(Column({path,
                                 Row({Button(kIdBrowse, "&Browse...", [this] { Browse(); }),
                                      Button(kIdRemove, "&Remove", [this] { ShowPhoto({}, {}); }),
                                      kStretch}),
                                 kStretch})),
                    WithId(kIdThumbnail, thumbnail)})),
         Fields({{"Caption:", TextEdit(kIdCaption, m_strCaption, kMaxCaptionChars)}}), kStretch}));
}

// The edit is tied to m_strTypedPath, which starts empty, so the present path has to be put in
// here.
void CEditPhotoDlg::OnInitDialog() { SetText(kIdPath, m_strPhotoPath); }

bool CEditPhotoDlg::TakeTypedPath() {
    const QString typed = GetText(kIdPath);
    // A path that was already accepted isn't looked up again, so a photo whose file has since gone
    // doesn't keep the user from changing just the caption.
    if (typed == m_strPhotoPath) return true;
    if (!typed.isEmpty()) return LoadPhoto(typed);
    // Clearing the edit by hand does the same as the Remove button.
    ShowPhoto({}, {});
    return true;
}

void CEditPhotoDlg::Browse() {
    if (const auto choice =
            ChooseFileToOpen({.title = "Choose a photo or image to load:", .filter = kFilter})) {
        LoadPhoto(FromPath(choice->path));
    }
}

bool CEditPhotoDlg::LoadPhoto(const QString& path) {
    // First, because a message takes the focus from the edit and so brings us here again.
    SetText(kIdPath, m_strPhotoPath);
    // Anything under four characters, such as "a.b", is refused without a look at the disk.
    if (path.size() < kShortestPath || !FileExists(ResolveStoredPath(path))) {
        ShowWarning("Can't load photo because the file '" + path + "' cannot be found.");
        return false;
    }
    // Choosing the present photo again keeps its thumbnail and doesn't read the file a second
    // time.
    if (path != m_strPhotoPath) {
        const WaitCursor waiting;
        ShowPhoto(path, ReadPhotoFile(path, kThumbnailSize));
    }
    return true;
}

void CEditPhotoDlg::ShowPhoto(const QString& path, const QImage& thumbnail) {
    m_strPhotoPath = path;
    m_thumbnail = thumbnail;
    SetText(kIdPath, path);
    Control(kIdThumbnail)->update();
}

void CEditPhotoDlg::DrawThumbnail(QPainter& painter, const QRect& rect) const {
    QRect frame = rect;
    // A photo whose thumbnail is null gets just the frame; "<None>" is kept for an empty path.
    if (m_thumbnail.isNull()) {
        if (m_strPhotoPath.isEmpty()) painter.drawText(rect, Qt::AlignCenter, "<None>");
    } else {
        const QSize size = m_thumbnail.size().boundedTo(kThumbnailSize);
        // Centres a smaller image: 60 by 90 pixels in 120 by 90 leave margins of 30 and 0. The
        // image is drawn unscaled, so only the frame is held to kThumbnailSize.
        const QSize margins = (kThumbnailSize - size) / 2;
        frame = {{margins.width(), margins.height()}, size};
        painter.drawImage(frame.topLeft(), m_thumbnail);
    }
    DrawPreviewFrame(painter, frame);
}

}  // namespace kest
