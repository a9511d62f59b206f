/*
 * Gives a note its title, marker, link, photo and saved form. The encoded bytes in m_photoData
 * decide whether there is a photo; the decoded image is only a copy made on demand, and it can be
 * dropped while the bytes stay. A note is saved in two parts, WriteKso and WriteKsoExtra, and each
 * has a reader that must take the same fields in the same order. A print number, while set,
 * replaces the picture in the marker and changes its size.
 */
#include "document/objects/kest_note.h"

#include <cstdint>

#include "document/document_hosts.h"
#include "document/format/kest_archive.h"
#include "document/objects/note_marker.h"
#include "document/objects/note_photo.h"
#include "document/objects/painter_state.h"
#include "document/position_text.h"
#include "platform/services/opener.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr int kMaxTitleLength = 64;
// Compared with the whole byte, not tested as bits, so any other value reads as an ordinary note.
constexpr uint8_t kShortcutFlag = 3;
constexpr int kReservedCounts = 2;

QString FirstLineWithText(const QString& text) {
    for (const QString& line : WithLf(text).split(u'\n')) {
        // The line comes back with its outer spaces, which GetTitle trims. A text of blank lines
        // gives an empty string.
        if (!line.trimmed().isEmpty()) return line;
    }
    return {};
}

}  // namespace

CKestNote::CKestNote() : CKestObject(KestObjectType::Note) { SetPixelReach(kNoteImageSize / 2); }

CKestNote::CKestNote(CGeoPoint position, const QString& text, int level) : CKestNote() {
    SetPosition(position);
    m_strText = text;
    // Level 0 stands for all levels here, whereas a mask of 0 has no level bit set.
    m_wLevelMask = level == 0 ? kAllLevels : LevelBit(level);
}

QString CKestNote::GetTitle() const {
    QString title;
    if (!m_strText.isEmpty()) {
        title = FirstLineWithText(m_strText);
    } else if (HasPhoto() && !m_strPhotoFile.isEmpty()) {
        title = m_strPhotoCaption.isEmpty() ? m_strPhotoFile : m_strPhotoCaption;
    } else if (!m_strLink.isEmpty()) {
        title = m_strLinkText.isEmpty() ? m_strLink : m_strLinkText;
    }
    title = title.trimmed();
    // Measured after trimming. A title of 70 characters keeps 61 and gets three dots, 64 in all.
    if (title.size() > kMaxTitleLength) return title.left(kMaxTitleLength - 3) + "...";
    return title.isEmpty() ? QStringLiteral("New Note") : title;
}

QString CKestNote::GetLocationText() const {
    const PositionText parts(GetPosition());
    if (IsUtmDisplayed()) {
        return QString("Easting: %1 %2\nNorthing: %3").arg(parts.zone, parts.first, parts.second);
    }
    return QString("Latitude: %1\nLongitude: %2").arg(parts.first, parts.second);
}

NoteImage CKestNote::GetImageIndex() const {
    const bool selected = GetFrameHost().GetSelectedNote() == this;
    // Tested before the photo, so a shortcut that has a photo still shows the shortcut picture.
    if (m_bShortcutOnly) return selected ? NoteImage::SelectedShortcut : NoteImage::Shortcut;
    if (HasPhoto()) return selected ? NoteImage::SelectedPhoto : NoteImage::Photo;
    return selected ? NoteImage::SelectedPlain : NoteImage::Plain;
}

void CKestNote::CalcMarkerExtent(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    // The reach goes from the centre to the edge, hence the halves. A number that measures 20
    // gives 10 and a margin of 2, so 12. It is set first so that the bounds are calculated for the
    // new size.
    SetPixelReach(m_nNumber != 0 ? MeasureNoteNumber(m_nNumber) / 2 + 2 : kNoteImageSize / 2);
    CalcDisplayBounds(unitsPerPixelY, unitsPerPixelX, zoom);
}

void CKestNote::Draw(QPainter& painter, int x, int y) const {
    const PainterAt at(painter, {x, y});
    if (m_nNumber != 0) {
        DrawNoteNumber(painter, m_nNumber, GetFrameHost().GetSelectedNote() == this);
    } else {
        DrawNoteImage(painter, GetImageIndex());
    }
}

NoteLinkType CKestNote::GetLinkType() const {
    // Also guards the look at the second character below.
    if (m_strLink.size() < 2) return NoteLinkType::None;
    // Comes before the path test, because the photo's name may itself be a full path and would
    // then count as File.
    if (m_strLink == m_strPhotoFile) return NoteLinkType::Photo;
    const bool isPath =
        m_strLink[1] == u':' || m_strLink.startsWith("\\\\") || m_strLink.startsWith(u'/');
    return isPath ? NoteLinkType::File : NoteLinkType::Web;
}

bool CKestNote::OpenLink() const {
    const NoteLinkType type = GetLinkType();
    if (type == NoteLinkType::None) return false;
    // The link may come from anyone's document, and it ends up as a program's argument.
    const bool likeOption = m_strLink.startsWith(u'-');
    if (type == NoteLinkType::Web) {
        // The frame takes an address without a scheme for a web page.
        const QString address = IsUrl(m_strLink.toStdString()) ? m_strLink : "http://" + m_strLink;
        // The test for a leading dash stands first, so MayOpenLink does not ask about a link that
        // is refused anyway.
        return !likeOption && MayOpenLink(address) && GetFrameHost().OpenURL(m_strLink);
    }
    // Here a leading dash is kept but no longer comes first: a photo named "-a.jpg" is passed on
    // as "./-a.jpg", which reads as a path and not as an option.
    const QString file = likeOption ? "./" + m_strLink : m_strLink;
    return MayOpenLink(file) && GetFrameHost().OpenLinkedFile(file);
}

bool CKestNote::LoadPhotoFile(const QString& path, int maxWidth, int maxHeight) {
    const QImage photo = ReadPhotoFile(path, {maxWidth, maxHeight});
    m_photoData = photo.isNull() ? QByteArray() : EncodePhoto(photo);
    m_nPhotoWidth = photo.width();
    m_nPhotoHeight = photo.height();
    // The new bytes are already in place, so HasPhoto tells whether reading and encoding worked.
    // If so, only the old decoded image goes, and the next LoadPhotoFromMemory decodes the new
    // photo. If not, the size and the file name are cleared as well.
    FreePhoto(HasPhoto());
    return HasPhoto();
}

bool CKestNote::LoadPhotoFromMemory() {
    m_photoImage = DecodePhoto(m_photoData);
    if (m_photoImage.isNull()) return false;
    // The decoded image has the last word on the size, since ReadKso takes the numbers as the file
    // gives them. A failure leaves both the numbers and the bytes alone.
    m_nPhotoWidth = m_photoImage.width();
    m_nPhotoHeight = m_photoImage.height();
    return true;
}

void CKestNote::FreePhoto(bool keepBytes) {
    m_photoImage = {};
    if (keepBytes) return;
    m_photoData.clear();
    m_nPhotoWidth = m_nPhotoHeight = 0;
    m_strPhotoFile.clear();
}

void CKestNote::WriteKso(CKestArchive& archive) const {
    archive.WritePoint(GetPosition());
    archive.Write(m_wLevelMask);
    archive.Write<uint8_t>(m_bShortcutOnly ? kShortcutFlag : 0);
    archive.WriteString(m_strText);
    archive.WritePath(m_strLink);
    archive.WritePath(m_strPhotoFile);
    // Without photo bytes the size is written as 0, whatever the members hold.
    archive.WriteCount(HasPhoto() ? m_nPhotoWidth : 0);
    archive.WriteCount(HasPhoto() ? m_nPhotoHeight : 0);
    archive.WriteByteArray(m_photoData);
    for (int i = 0; i < kReservedCounts; ++i) archive.WriteCount(0);
}

void CKestNote::ReadKso(CKestArchive& archive) {
    SetPosition(archive.ReadPoint());
    m_wLevelMask = archive.Read<LevelMask>();
    m_bShortcutOnly = archive.Read<uint8_t>() == kShortcutFlag;
    m_strText = archive.ReadString();
    m_strLink = archive.ReadPath();
    m_strPhotoFile = archive.ReadPath();
    // A count in the file may be larger than an int can hold, so it is clamped rather than left to
    // wrap round to a negative size.
    m_nPhotoWidth = ClampToInt32(archive.ReadCount());
    m_nPhotoHeight = ClampToInt32(archive.ReadCount());
    m_photoData = archive.ReadByteArray();
    // The values are dropped, but they must be read so that the archive stands at the start of the
    // next record.
    for (int i = 0; i < kReservedCounts; ++i) archive.ReadCount();
}

void CKestNote::WriteKsoExtra(CKestArchive& archive) const {
    archive.WriteString(m_strPhotoCaption);
    archive.WriteString(m_strLinkText);
    archive.WriteByteArray(m_richText);
}

void CKestNote::ReadKsoExtra(CKestArchive& archive) {
    // These fields have no tags or versions of their own, so a change of order here needs the same
    // change in WriteKsoExtra.
    m_strPhotoCaption = archive.ReadString();
    m_strLinkText = archive.ReadString();
    m_richText = archive.ReadByteArray();
}

}  // namespace kest
