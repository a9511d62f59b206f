// Notes and folders as the text that the object tree copies and pastes
// (docs/formats/note_clipboard_text.md).

#include "document/format/stored_path.h"

#include <optional>
#include <span>
#include <string>
#include <vector>
#include "document/objects/kest_group.h"
#include "geo/text_escape.h"
#include "platform/base/number_text.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// The values are positions in a record, so their order must be that of the list in ExportText.
// ImportText also relies on the fields that may not be empty standing before kText.
enum NoteField {
    kRecordName,
    kLongitude,
    kLatitude,
    kLevels,
    kMarker,
    kText,
    kLink,
    kLinkText,
    kPhotoFile,
    kPhotoCaption,
    kPhotoData,
    kRichText,
    kNoteFieldCount,
};

constexpr int kHighestLevel = 5;
constexpr int kDegreeDecimals = 6;

QString MakeRecord(std::initializer_list<std::string> fields) {
    std::string record;
    // The last field gets a tab too, because SplitRecord takes a field only when a tab ends it:
    // "FOLDER" and "Trip" become two fields, and the line end after them is left out.
    for (const std::string& field : fields) record += field + '\t';
    return FromCp1252(record + "\r\n");
}

/// The first `count` fields, or fewer when the text has not that many tabs.
std::vector<std::string> SplitRecord(const QString& text, size_t count) {
    std::vector<std::string> fields;
    for (qsizetype start = 0; fields.size() < count;) {
        const qsizetype tab = text.indexOf(u'\t', start);
        if (tab < 0) break;
        fields.push_back(ToCp1252(text.mid(start, tab - start)));
        start = tab + 1;
    }
    return fields;
}

std::string Escape(const QString& text) { return PercentEscape(ToCp1252(text)); }

QString Unescape(const std::string& field) { return FromCp1252(PercentUnescape(field)); }

std::string Hex(const QByteArray& bytes) { return HexEncode(BytesOf(bytes)); }

// Levels 1 and 3 give "13"; bits for levels above 5 are not written.
std::string LevelDigits(LevelMask levels) {
    std::string digits;
    for (int level = 1; level <= kHighestLevel; ++level) {
        if (levels & LevelBit(level)) digits += static_cast<char>('0' + level);
    }
    return digits;
}

LevelMask ParseLevels(const std::string& digits) {
    LevelMask levels = 0;
    for (const char digit : digits) levels |= LevelBit(digit - '0');
    // Bits outside the standard levels are dropped, and a repeated digit changes nothing.
    return levels & kStandardLevels;
}

}  // namespace

// The west and north edges of the bounds serve as the position. Photo and rich text are written in
// hex, so their bytes cannot bring in a tab or line break that would split the record.
QString CKestNote::ExportText() const {
    return MakeRecord({"NOTE2", FormatFixed(m_rcBounds.GetWest(), kDegreeDecimals),
                       FormatFixed(m_rcBounds.GetNorth(), kDegreeDecimals),
                       LevelDigits(m_wLevelMask), m_bShortcutOnly ? "OFF" : "ON", Escape(m_strText),
                       PercentEscape(PathToStored(m_strLink)), Escape(m_strLinkText),
                       PercentEscape(PathToStored(m_strPhotoFile)), Escape(m_strPhotoCaption),
                       Hex(m_photoData), Hex(m_richText)});
}

bool CKestNote::ImportText(const QString& line) {
    const std::vector<std::string> fields = SplitRecord(line, kNoteFieldCount);
    // The count is checked first, since the later tests index the fields. Name, position, levels
    // and marker must be filled; the texts, links and photo fields may be empty.
    if (fields.size() < kNoteFieldCount || fields[kRecordName] != "NOTE2" ||
        std::ranges::any_of(std::span(fields).first(kText), &std::string::empty)) {
        return false;
    }
    const std::optional<Bytes> photo = HexDecode(fields[kPhotoData]);
    const std::optional<Bytes> richText = HexDecode(fields[kRichText]);
    // The last refusal, still ahead of the first assignment, so a rejected line leaves the note as
    // it was.
    if (!photo || !richText) return false;

    SetPosition(CGeoPoint::FromDegrees(LeadingDouble(fields[kLongitude]),
                                       LeadingDouble(fields[kLatitude])));
    // The record carries no number, so a pasted note starts without the one it had.
    m_nNumber = 0;
    m_wLevelMask = ParseLevels(fields[kLevels]);
    m_bShortcutOnly = fields[kMarker] == "OFF";
    m_strText = Unescape(fields[kText]);
    m_strLink = PathFromStored(PercentUnescape(fields[kLink]));
    m_strLinkText = Unescape(fields[kLinkText]);
    m_strPhotoFile = PathFromStored(PercentUnescape(fields[kPhotoFile]));
    m_strPhotoCaption = Unescape(fields[kPhotoCaption]);
    m_photoData = ToByteArray(*photo);
    m_richText = ToByteArray(*richText);

    // The file name decides: without one FreePhoto runs, whatever the photo field held. With one,
    // the file is read only if HasPhoto reports nothing in memory. The result stays true however
    // the loading ends.
    if (m_strPhotoFile.isEmpty()) {
        FreePhoto(false);
    } else {
        const WaitCursor wait;
        HasPhoto() ? LoadPhotoFromMemory() : LoadPhotoFile(m_strPhotoFile);
    }
    return true;
}

QString CKestGroup::ExportText() const {
    QString text = MakeRecord({"FOLDER", Escape(m_strName)});
    // The folder's own notes come before its subfolders, each of which writes its own FOLDER and
    // ENDFOLDER lines inside this pair.
    for (const CKestNote* note : m_lstNotes) text += note->ExportText();
    for (const CKestGroup* folder : m_lstFolders) text += folder->ExportText();
    return text + "ENDFOLDER\r\n";
}

bool CKestGroup::ImportText(const QString& line) {
    // Reads the opening line alone; the notes and subfolders that follow it are not handled here.
    const std::vector<std::string> fields = SplitRecord(line, 2);
    if (fields.size() < 2 || fields[0] != "FOLDER") return false;
    m_strName = Unescape(fields[1]);
    return true;
}

}  // namespace kest
