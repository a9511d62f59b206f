/*
 * Reads the entry of a map from XML, writes it back and makes the texts and the colour by which it
 * is shown. Read enters the entry's element itself and leaves it again, whereas Write adds
 * children at the current place, so its caller must already be inside the element.
 */
#include "online/collection_entry.h"

#include <optional>

#include "online/service_text.h"
#include "online/xml_file.h"
#include "platform/base/number_text.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"

namespace kest {

QColor CCollectionEntry::GetColor() const {
    // An entry that is neither in the collection nor on the server gets the update colour too.
    return (InCollection || OnServer) && !UpdateAvailable ? kCurrentColor : kUpdateColor;
}

QString CCollectionEntry::GetSizeText() const { return FormatFileSize(FileSize); }

std::unique_ptr<CCollectionMapEntry> CCollectionMapEntry::Read(CXmlDoc& xml) {
    constexpr int kDayLength = 10;
    xml.EnterElement();
    // The guard covers both ways out, so a rejected entry also leaves the document where the
    // caller had it.
    const ScopeGuard leave([&xml] { xml.LeaveElement(); });

    auto entry = std::make_unique<CCollectionMapEntry>();
    ReadChild(xml, "KSQFileType", entry->FileType);
    ReadChild(xml, "Filename", entry->Filename);
    ReadChild(xml, "LocalPath", entry->LocalPath);
    ReadChild(xml, "QuadName", entry->QuadName);
    ReadChild(xml, "VersionYear", entry->VersionYear);
    ReadChild(xml, "FileSize", entry->FileSize);

    if (FindFirstChild(xml, "UpdatedDate")) {
        const QString text = FromUtf8(xml.GetChildText()).trimmed();
        const std::optional<CalendarTime> date = ParseServiceDate(text);
        // An entry without a date is accepted and keeps the default, but an unreadable date
        // rejects the whole entry.
        if (!date) return nullptr;
        entry->UpdatedDate = *FileTimeFromCalendar(*date);
        // Ten characters hold a full date; a shorter one drags along part of the time, which the
        // cut at the space removes: "1/2/2005 10:15" gives "1/2/2005 1" and then "1/2/2005".
        entry->UpdatedDay = text.left(kDayLength).section(' ', 0, 0);
    }

    const auto degrees = [&xml](const char* name) {
        return LeadingDouble(xml.GetChildAttribute(name));
    };
    if (FindFirstChild(xml, "Coverage"))
        entry->Coverage.SetDegrees(degrees("L"), degrees("T"), degrees("R"), degrees("B"));
    if (FindFirstChild(xml, "PrimaryPoint"))
        entry->PrimaryPoint.SetDegrees(degrees("X"), degrees("Y"));
    return entry;
}

void CCollectionMapEntry::Write(CXmlDoc& xml) const {
    // Read looks for these same names. UpdatedDay is not written, as Read derives it from the
    // date.
    WriteChild(xml, "KSQFileType", FileType);
    WriteChild(xml, "Filename", Filename);
    WriteChild(xml, "LocalPath", LocalPath);
    WriteChild(xml, "QuadName", QuadName);
    WriteChild(xml, "VersionYear", VersionYear);
    WriteChild(xml, "UpdatedDate", FormatServiceDate(CalendarFromFileTime(UpdatedDate)));
    WriteChild(xml, "FileSize", FileSize);

    // Files of type 0 lie on the grid of eighths of a degree, which few decimals give exactly.
    const int edgeDecimals = FileType == 0 ? 3 : 15;
    // Four decimals also give sixteenths of a degree exactly, 0.0625 being half of 0.125.
    const int pointDecimals = FileType == 0 ? 4 : 15;
    xml.AddChildElement("Coverage");
    xml.SetChildAttribute("L", FormatFixed(Coverage.GetWest(), edgeDecimals));
    xml.SetChildAttribute("T", FormatFixed(Coverage.GetNorth(), edgeDecimals));
    xml.SetChildAttribute("R", FormatFixed(Coverage.GetEast(), edgeDecimals));
    xml.SetChildAttribute("B", FormatFixed(Coverage.GetSouth(), edgeDecimals));
    xml.AddChildElement("PrimaryPoint");
    xml.SetChildAttribute("X", FormatFixed(PrimaryPoint.GetLongitude(), pointDecimals));
    xml.SetChildAttribute("Y", FormatFixed(PrimaryPoint.GetLatitude(), pointDecimals));
}

QString CCollectionMapEntry::GetDescription() const {
    // Passing all texts in one call fills the places in a single pass, so a "%2" inside QuadName
    // is not taken for a placeholder.
    return QString("%1; %2; %3").arg(QuadName, QString::number(VersionYear), GetSizeText());
}

}  // namespace kest
