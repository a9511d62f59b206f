#include "gps/halvoren/storage_upload.h"

#include <utility>

#include "document/kest_doc.h"
#include "gps/halvoren/storage_file.h"
#include "gps/link/framing.h"
#include "gps/link/traffic_log.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

/// The name that the file gave `waypoint`, in the document's own letter case where the part
/// before its suffix is the start of the document's name; else as the file has it, as for a
/// number given to a name of letters that the receiver refuses.
QString DocumentNameFor(const CKestWaypoint& waypoint, const std::string& given) {
    const size_t suffix = given.rfind('-');
    if (suffix == std::string::npos) return FromCp1252(given);
    const QString start = waypoint.GetName().left(static_cast<qsizetype>(suffix));
    if (ToSentenceField(ToReceiverName(start), suffix) != given.substr(0, suffix)) {
        return FromCp1252(given);
    }
    return start + FromCp1252(given.substr(suffix));
}

}  // namespace

CStorageUpload::CStorageUpload(const Path& file, CTrafficLog& log, bool nad83)
    : CHalvorenUpload(RouteForm::Storage, nad83), m_path(file), m_log(log), m_nad83(nad83) {}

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
    const auto kept = [nad83 = m_nad83](const CKestWaypoint& waypoint) {
        return KeptWaypoint(waypoint, nad83);
    };
    UseHoldings(m_names.emplace(m_keptWaypoints, false, SentenceNameForm(kept)), m_heldRoutes);
    // Committing a file that has failed only reports why.
    return m_file->Ok() || Finish();
}

HeldRoutePlaces CStorageUpload::ReadRoutePlaces() {
    const std::optional<std::string> text = ReadStorageFile(m_path, false);
    if (!text) return {};
    KeepContents(*text);
    return PlacesOfRoutes(m_heldRoutes, m_keptWaypoints);
}

void CStorageUpload::KeepContents(std::string_view text) {
    std::string_view last = "\n";
    for (const std::string_view line : SplitLines(text)) {
        // Readers stop at a closing line, so none may stand before what is added.
        if (EndsData(line)) continue;
        if (kWaypointTags.Match(line)) {
            // Of two lines of one name, the first is the waypoint that the upload compares.
            const std::string name(Trim(GetWaypointName(line)));
            if (m_keptWaypoints.emplace(name, ReadHeldWaypoint(line, m_nad83)).second) {
                m_keptWaypointLines.emplace(name, m_keptLines.size());
            }
        }
        if (kRouteTags.Match(line)) {
            m_routeNames.emplace(GetSentenceField(line, 5));
            const std::optional<int> number = ParseInt(GetSentenceField(line, 4));
            const std::optional<RouteMessage> message = ParseRouteMessage(line, RouteForm::Storage);
            if (number && message) {
                std::ranges::copy(message->points, std::back_inserter(m_heldRoutes[*number]));
            }
        }
        m_keptLines.emplace_back(line);
        last = line;
    }
    if (!last.ends_with('\n')) m_keptLines.back() += "\r\n";
}

std::vector<std::string> CStorageUpload::ArrangeLines() {
    CReceiverNames::NameSet again(m_keptWaypoints.key_comp());
    for (const auto& [waypoint, name] : m_names->Given()) {
        if (m_names->IsSentAgain(*waypoint)) again.insert(name);
    }
    std::vector<std::string> lines = std::exchange(m_keptLines, {});
    CReceiverNames::NameSet placed(m_keptWaypoints.key_comp());
    for (std::string& added : m_addedLines) {
        const std::string name(Trim(GetWaypointName(added)));
        const auto old = m_keptWaypointLines.find(name);
        if (kWaypointTags.Match(added) && again.contains(name) &&
            old != m_keptWaypointLines.end()) {
            // A route file has a point of two routes twice; the file keeps one line of it.
            if (placed.insert(name).second) lines[old->second] = std::move(added);
            continue;
        }
        lines.push_back(std::move(added));
    }
    return lines;
}

bool CStorageUpload::WriteLine(std::string_view body) {
    std::string sentence = BuildSentence(body);
    m_log.LogSent(AsBytes(sentence));
    m_addedLines.push_back(std::move(sentence));
    return true;
}

bool CStorageUpload::Finish() {
    WriteLine(kEndSentence);
    for (const std::string& line : ArrangeLines()) m_file->Write(line);
    if (!m_file->Commit()) {
        WarnAboutFile(m_path);
        return false;
    }
    RenameWaypoints();
    return true;
}

std::string CStorageUpload::NameRoute(const CKestGpsRoute& route, int place) {
    std::string own(Trim(ToSentenceField(ToReceiverName(route.m_strName, NameCase::AsTyped),
                                         MaxSentenceNameSize())));
    if (own.empty()) own = StringPrintf("R%02d", place);
    // Only its name tells where a route ends, so namesakes would be read back as one.
    const auto isTaken = [&](std::string_view name) {
        return m_routeNames.contains(std::string(name));
    };
    const std::string given = *m_routeNames.insert(MakeUniqueSentenceName(own, isTaken)).first;
    if (given != own) NoteRenamedRoute(route, given);
    return given;
}

void CStorageUpload::RenameWaypoints() {
    bool renamed = false;
    for (const auto& [waypoint, name] : m_names->Given()) {
        // A name only cut or in other letters stays the user's; one that the file needed to tell
        // the waypoint from another goes to the document too, so that what is read back from the
        // file finds its waypoint. One that the file held already keeps its name: this upload
        // wrote nothing of it, and a read back finds it by place and the start of its name.
        if (m_names->IsHeld(*waypoint) || m_names->IsSentAgain(*waypoint) ||
            !m_names->IsRenamed(*waypoint)) {
            continue;
        }
        waypoint->SetName(DocumentNameFor(*waypoint, name));
        renamed = true;
    }
    if (!renamed) return;
    GetActiveDocument()->OnObjectsChanged(nullptr, true);
    RepaintMapView();
}

}  // namespace kest
