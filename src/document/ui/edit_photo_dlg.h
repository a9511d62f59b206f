#pragma once

#include <QImage>

#include "platform/ui/dialog.h"

namespace kest {

/// Chooses, replaces or removes the photo of a note, and edits its caption.
class CEditPhotoDlg final : public Dialog {
public:
    static constexpr QSize kThumbnailSize{120, 90};

    CEditPhotoDlg();

    /// Empty for no photo. One that the user enters is that of an existing file.
    QString m_strPhotoPath;
    QString m_strCaption;
    /// The preview, at most kThumbnailSize. The caller gives that of the present photo.
    QImage m_thumbnail;

private:
    void OnInitDialog() override;
    bool OnOK() override { return TakeTypedPath(); }
    bool TakeTypedPath();
    void Browse();
    bool LoadPhoto(const QString& path);
    void ShowPhoto(const QString& path, const QImage& thumbnail);
    void DrawThumbnail(QPainter& painter, const QRect& rect) const;

    /// What the edit holds, which becomes the photo's path only once the file has been found.
    QString m_strTypedPath;
};

}  // namespace kest
