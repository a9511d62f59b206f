#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "document/objects/kest_object.h"

namespace kest {

class CKestGroup;

enum class NoteLinkType { Photo, Web, File, None };

/// The pictures that stand for a note, by their numbers among the object tree's images.
enum class NoteImage {
    Shortcut = 11,
    Plain = 13,
    Photo = 14,
    SelectedShortcut = 15,
    SelectedPlain = 16,
    SelectedPhoto = 17,
};

/// Formatted text at a point, perhaps with a photo and a link. Notes live in folders.
class CKestNote final : public CKestObject {
public:
    /// A stored photo fits a square of this many pixels.
    static constexpr int kMaxPhotoSize = 208;

    CKestNote();
    /// Shown on `level` only, or on all levels for 0. CKestGroup::AddNote puts it into a folder.
    CKestNote(CGeoPoint position, const QString& text, int level = 0);

    /// The first line of the text, else what names the photo or the link; at most 64 characters.
    QString GetTitle() const;
    /// The position on two lines, in the user's coordinate format and datum.
    QString GetLocationText() const;
    NoteImage GetImageIndex() const;
    LevelMask GetLevelMask() const override { return m_wLevelMask; }

    /// Sizes the marker, which is larger for a long number, then calculates the display bounds.
    void CalcMarkerExtent(int unitsPerPixelY, int unitsPerPixelX, double zoom);
    /// Draws the marker centred on (x, y): the number in a circle, else the note's picture.
    void Draw(QPainter& painter, int x, int y) const;

    NoteLinkType GetLinkType() const;
    /// What a click on the link does. The link may come from anyone's document: MayOpenLink decides
    /// whether it opens, asking the user where it must. Returns whether a program was started.
    bool OpenLink() const;

    /// Makes the file, reduced to fit the box, the stored photo; leaves m_strPhotoFile to the
    /// caller. A failure is reported and leaves the note without a photo.
    bool LoadPhotoFile(const QString& path, int maxWidth = kMaxPhotoSize,
                       int maxHeight = kMaxPhotoSize);
    /// Decodes the stored photo into m_photoImage. A failure is reported.
    bool LoadPhotoFromMemory();
    /// Frees the decoded image and, unless `keepBytes`, forgets the photo.
    void FreePhoto(bool keepBytes);
    bool HasPhoto() const { return !m_photoData.isEmpty(); }

    /// The note's "NOTE2" line of the clipboard text.
    QString ExportText() const;
    /// Takes everything but the folder from such a line. False when it is not one.
    bool ImportText(const QString& line);

    /// What follows the folder number in the notes section and in the extras section.
    void WriteKso(CKestArchive& archive) const;
    void ReadKso(CKestArchive& archive);
    void WriteKsoExtra(CKestArchive& archive) const;
    void ReadKsoExtra(CKestArchive& archive);

    /// Shown in the marker while the note is attached to a print area; 0 for none.
    int m_nNumber = 0;
    LevelMask m_wLevelMask = 0;
    CKestGroup* m_pFolder = nullptr;
    /// Listed in the object tree, but without a marker on the map.
    bool m_bShortcutOnly = false;
    QString m_strText;
    /// The text with its formatting, as RTF. Only the note editor looks inside.
    QByteArray m_richText;

    /// A JPEG file, or empty.
    QByteArray m_photoData;
    /// Decoded on demand by LoadPhotoFromMemory.
    QImage m_photoImage;
    int m_nPhotoWidth = 0;
    int m_nPhotoHeight = 0;
    QString m_strPhotoFile;
    QString m_strPhotoCaption;

    /// A file path or a web address.
    QString m_strLink;
    QString m_strLinkText;
};

}  // namespace kest
