#include "gps/halvoren/storage_upload.h"

#include "document/kest_doc.h"
#include "gps/halvoren/storage_file.h"
#include "gps/link/framing.h"
#include "gps/link/traffic_log.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr int kHighestSuffix = 999'999;

/// `name` if that is free, else cut as needed for the first suffix "-1", "-2"... that makes it so.
template <class IsTaken>
std::string MakeUniqueName(const std::string& name, IsTaken isTaken) {
    std::string unique = name;
    for (int number = 1; number <= kHighestSuffix && isTaken(unique); ++number) {
        const std::string suffix = StringPrintf("-%d", number);
        const size_t room = std::max(MaxSentenceNameSize(), suffix.size()) - suffix.size();
        unique = name.substr(0, room) + suffix;
    }
    return unique;
}

}  // namespace

CStorageUpload::CStorageUpload(const Path& file, bool uniqueNames, CTrafficLog& log, bool nad83)
    : CHalvorenUpload(RouteForm::Storage, nad83),
      m_path(file),
      m_uniqueNames(uniqueNames),
      m_log(log) {}

bool CStorageUpload::Open(bool add) {
    if (m_path.empty()) {
        SetLastError(kErrorPathNotFound);
        WarnAboutFile(m_path);
        return false;
    }
    const std::optional<std::string> old = add ? ReadStorageFile(m_path) : "";
    if (!old) return false;
    m_file.emplace(m_path);
    KeepContents(*old);
    // Committing a file that has failed only reports why.
    return m_file->Ok() || Finish();
}

void CStorageUpload::KeepContents(std::string_view text) {
    std::string_view last = "\n";
    for (const std::string_view line : SplitLines(text)) {
        // Readers stop at a closing line, so none may stand before what is added.
        if (EndsData(line)) continue;
        if (kWaypointTags.Match(line)) m_waypointNames.emplace(GetWaypointName(line));
        if (kRouteTags.Match(line)) m_routeNames.emplace(GetSentenceField(line, 5));
        m_file->Write(line);
        last = line;
    }
    if (!last.ends_with('\n')) m_file->Write("\r\n");
}

bool CStorageUpload::WriteLine(std::string_view body) {
    const std::string sentence = BuildSentence(body);
    m_log.LogSent(AsBytes(sentence));
    return m_file->Write(sentence);
}

bool CStorageUpload::Finish() {
    WriteLine(kEndSentence);
    if (!m_file->Commit()) {
        WarnAboutFile(m_path);
        return false;
    }
    RenameWaypoints();
    return true;
}

std::string CStorageUpload::NameWaypoint(CKestWaypoint& waypoint) {
    const std::string own = GetSentenceName(waypoint);
    if (!m_uniqueNames) return own;

    const auto [entry, isNew] = m_written.try_emplace(&waypoint);
    if (!isNew) return entry->second;
    entry->second = MakeUniqueName(own, [&](const std::string& name) {
        return m_waypointNames.contains(Trim(name)) ||
               (name != own && GetActiveDocument()->FindOtherWaypoint(FromCp1252(name), &waypoint));
    });
    m_waypointNames.emplace(Trim(entry->second));
    return entry->second;
}

std::string CStorageUpload::NameRoute(const CKestGpsRoute& route, int place) {
    std::string own(Trim(ToSentenceField(ToCp1252(route.m_strName), MaxSentenceNameSize())));
    if (own.empty()) own = StringPrintf("R%02d", place);
    // Only its name tells where a route ends, so namesakes would be read back as one.
    const auto isTaken = [&](const std::string& name) { return m_routeNames.contains(name); };
    return *m_routeNames.insert(MakeUniqueName(own, isTaken)).first;
}

void CStorageUpload::RenameWaypoints() {
    bool renamed = false;
    for (const auto& [waypoint, name] : m_written) {
        if (name == GetSentenceName(*waypoint)) continue;
        // The document keeps its own letter case.
        const size_t suffix = name.rfind('-');
        waypoint->SetName(waypoint->GetName().left(static_cast<qsizetype>(suffix)) +
                          FromCp1252(name.substr(suffix)));
        renamed = true;
    }
    if (!renamed) return;
    GetActiveDocument()->OnObjectsChanged(nullptr, true);
    RepaintMapView();
}

}  // namespace kest
