/*
 * Keeps named sets of search options, loads and saves them as XML and converts search sizes
 * between miles and the displayed unit. Load and Save pass each set through ReadSet and WriteSet,
 * which use the same element names. m_current is the index of the selected set, moved by FindOrAdd
 * and Remove; index 0 is reached by the empty name.
 */
#include "online/search_option_sets.h"

#include <optional>

#include "document/position_text.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

CSearchOptionSet ReadSet(CXmlDoc& xml) {
    CSearchOptionSet set;
    double longitude = 0;
    double latitude = 0;
    double size = set.SelectionSize;
    ReadChild(xml, "Name", set.Name);
    ReadChild(xml, "CenterLon", longitude);
    ReadChild(xml, "CenterLat", latitude);
    ReadChild(xml, "SelectionSize", size);
    ReadChild(xml, "ModSince", set.ModSince);
    ReadChild(xml, "Quads", set.Quads);
    ReadChild(xml, "Streets", set.Streets);
    ReadChild(xml, "KSOs", set.KSOs);
    ReadChild(xml, "LocalOnly", set.LocalOnly);
    ReadChild(xml, "Author", set.Author);
    ReadChild(xml, "Keywords", set.Keywords);
    xml.RewindChildren();
    while (xml.FindChildElement("Activity"))
        set.Activities.push_back(static_cast<uint32_t>(LeadingInt(xml.GetChildText())));
    set.Center.SetDegrees(longitude, latitude);
    set.SelectionSize = static_cast<float>(size);
    return set;
}

void WriteSet(CXmlDoc& xml, const CSearchOptionSet& set) {
    WriteChild(xml, "Name", set.Name);
    // Six decimals are kept, so 12.3456789 is saved as 12.345679.
    xml.AddChildElement("CenterLon", StringPrintf("%f", set.Center.GetLongitude()));
    xml.AddChildElement("CenterLat", StringPrintf("%f", set.Center.GetLatitude()));
    xml.AddChildElement("SelectionSize", StringPrintf("%f", double{set.SelectionSize}));
    WriteChild(xml, "ModSince", set.ModSince);
    WriteChild(xml, "Quads", set.Quads);
    WriteChild(xml, "Streets", set.Streets);
    WriteChild(xml, "KSOs", set.KSOs);
    WriteChild(xml, "LocalOnly", set.LocalOnly);
    WriteChild(xml, "Author", set.Author);
    WriteChild(xml, "Keywords", set.Keywords);
    // Written as a signed number, so id 4294967295 goes out as -1; the cast in ReadSet undoes
    // this.
    for (const uint32_t id : set.Activities) WriteChild(xml, "Activity", static_cast<int>(id));
}

}  // namespace

SearchSizeUnit SearchSizeUnit::FromPrefs() {
    if (IsMetric(GetDisplayDistanceUnit()))
        return {.name = "km", .minimum = 40, .maximum = 160, .metric = true};
    return {.name = "miles", .minimum = 25, .maximum = 100, .metric = false};
}

int SearchSizeUnit::FromMiles(float miles) const {
    // In kilometers, 30 miles become 48.28 and then 48, while 10 miles become 16 and are raised to
    // 40. Because of this, ToMiles does not always give back the same miles.
    return std::clamp(RoundToInt(metric ? MilesToKilometers(miles) : miles), minimum, maximum);
}

float SearchSizeUnit::ToMiles(int size) const {
    return static_cast<float>(metric ? KilometersToMiles(size) : size);
}

bool CSearchOptionSets::Load() {
    std::optional<CXmlDoc> xml = m_file.Load();
    if (!xml) return false;
    // Reached only once the file has loaded, so a failure leaves the old sets and the selection as
    // they were.
    m_sets.clear();
    m_current = 0;
    while (xml->FindChildElement("OptionSet")) {
        xml->EnterElement();
        m_sets.push_back(ReadSet(*xml));
        xml->LeaveElement();
    }
    // FindOrAdd searches from the second set, so there must be a first.
    if (m_sets.empty()) m_sets.emplace_back();
    return true;
}

bool CSearchOptionSets::Save() const {
    CXmlDoc xml = m_file.Begin();
    xml.EnterElement();
    for (const CSearchOptionSet& set : m_sets) {
        xml.AddElement("OptionSet");
        WriteSet(xml, set);
    }
    return m_file.Save(xml);
}

CSearchOptionSet* CSearchOptionSets::FindOrAdd(const QString& name, bool create) {
    const auto hasName = [&name](const CSearchOptionSet& set) {
        return set.Name.compare(name, Qt::CaseInsensitive) == 0;
    };
    const auto found =
        name.isEmpty() ? m_sets.begin() : std::find_if(m_sets.begin() + 1, m_sets.end(), hasName);
    // A failed search without create returns before m_current changes.
    if (found == m_sets.end() && !create) return nullptr;
    m_current = static_cast<size_t>(found - m_sets.begin());
    if (m_current == m_sets.size()) m_sets.emplace_back();
    return &GetCurrent();
}

void CSearchOptionSets::Remove(const QString& name) {
    if (name.isEmpty() || !FindOrAdd(name, false)) return;
    m_sets.erase(m_sets.begin() + static_cast<ptrdiff_t>(m_current));
    // The index is at least 1, since named searches skip the first set, so the set before the
    // removed one becomes current.
    --m_current;
}

}  // namespace kest
