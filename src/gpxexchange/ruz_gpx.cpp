// The two drivers, and the skeleton of an exported document.

#include "gpxexchange/ruz_gpx.h"

#include "gpxexchange/import_handler.h"
#include "gpxexchange/xml/xml_reader.h"
#include "objectdb/orbisdb.h"
#include "platform/base/clock.h"
#include "platform/base/scope_guard.h"

namespace kest::tracklane {
namespace {

// Serves both as the creator attribute of the root and as the name in the metadata.
constexpr char16_t kCreator[] = u"RUZ Export";
// Pairs of a namespace and the place of its schema, separated by spaces, as xsi:schemaLocation
// expects.
constexpr char16_t kSchemaLocations[] =
    u"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
    u"http://www.groundspeak.com/cache/1/0 http://www.groundspeak.com/cache/1/0/cache.xsd";

hlvCXmlAttributes RootAttributes() {
    hlvCXmlAttributes attributes;
    attributes.Add(nullptr, u"xsd", u"xmlns:xsd", u"http://www.w3.org/2001/XMLSchema");
    attributes.Add(nullptr, u"xsi", u"xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance");
    attributes.Add(kGpx.uri, u"version", u"version", u"1.1");
    attributes.Add(kGpx.uri, u"creator", u"creator", kCreator);
    attributes.Add(nullptr, u"schemaLocation", u"xsi:schemaLocation", kSchemaLocations);
    return attributes;
}

/// From 0 to 0 until the first value is taken in.
struct Extent {
    // The first value replaces both bounds, so the initial 0 never counts: 48.1 and then 47.9 give
    // 47.9 to 48.1, where a plain minimum would have stayed at 0.
    void TakeIn(double value) {
        minimum = empty ? value : std::min(minimum, value);
        maximum = empty ? value : std::max(maximum, value);
        empty = false;
    }

    bool empty = true;
    double minimum = 0;
    double maximum = 0;
};

}  // namespace

bool hlvCRuzGpx::ReportError(const char16_t* text, Status status) {
    if (!m_errorSink) throw hlvCOdbException(status, text);
    return m_errorSink->OnError(text, status);
}

// With a sink, a failure in a nested level is heard twice: StartExport reports it and answers
// false, then Require in ExportA turns that into kErrInternal, reported as "Export failed."
// Without a sink, ReportError throws from the handler here, so each level replaces the text but
// keeps the status.
bool hlvCRuzGpx::Reported(const char16_t* failureText, const std::function<void()>& level) {
    try {
        level();
        return true;
    } catch (const hlvCOdbException& failure) {
        ReportError(failureText, failure.GetStatus());
        return false;
    }
}

// Called by scope guards, possibly while another exception is unwinding the stack, when one more
// escaping would end the program.
void hlvCRuzGpx::AbandonSession() noexcept {
    try {
        AbortSession();
    } catch (const hlvCOdbException&) {
        // The failure that ended the run is the one worth reporting.
    }
}

// Any status other than kOk counts as not held.
bool hlvCRuzGpx::IsHeldByRouteOrTrack(const hlvBCObject& object) {
    return RUZIsObjectInCollection(object.GetRecord(), hlvCRuzRoute::kTypeId, true) == kOk ||
           RUZIsObjectInCollection(object.GetRecord(), hlvCRuzTrack::kTypeId, true) == kOk;
}

bool hlvCRuzGpx::Complaints::OnError(const char16_t* text, int32_t code) {
    // The exception itself says more, and the position follows.
    if (std::u16string_view(text) == kUnhandledInParse) {
        m_handlerFailed = true;
    } else {
        m_lines.push_back(Utf16ToUtf8(text));
    }
    return !m_sink || m_sink->OnError(text, code);
}

std::string hlvCRuzGpx::Complaints::Describe(const hlvCOdbException& failure) const {
    // The exception's own text leads when the handler failed or the parser said nothing; otherwise
    // the parser's lines stand alone. With exception text "W" and one line "L", a handler failure
    // gives "W", a line break and "L", and a parser error gives just "L".
    std::string text = m_handlerFailed || m_lines.empty() ? failure.what() : "";
    for (const std::string& line : m_lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

bool hlvCRuzGpx::Import(const char16_t* path, uint16_t sessionMode) {
    if (!path) return false;
    m_failure.clear();
    Complaints complaints(m_errorSink);
    try {
        ImportFile(path, sessionMode, complaints);
        return true;
    } catch (const hlvCOdbException& failure) {
        // Stored before the rethrow, because the complaints end with this call while GetFailure is
        // asked afterwards.
        m_failure = complaints.Describe(failure);
        throw;
    }
}

void hlvCRuzGpx::ImportFile(const char16_t* path, uint16_t sessionMode, Complaints& complaints) {
    Require(BeginSession(sessionMode));
    // Set up only after the session has begun, so a failed begin is not aborted.
    ScopeGuard abort([this] { AbandonSession(); });
    m_sourceName = BaseName(path);

    hlvCUtf8_FileStm file;
    if (!file.Open(path, u"rb")) throw hlvCOdbException(kErrInternal, u"The file cannot be read.");
    hlvCXmlReaderContent handler(*this);
    hlvCXmlReader reader;
    reader.SetContentHandler(&handler);
    reader.SetErrorHandler(&complaints);
    Require(reader.Parse(&file));
    // Has to wait for the end of the parse, when the handler has met all the unnamed waypoints.
    ImportUnnamedWayPoints(handler.UnnamedWayPoints());
    NoteWayPointsLeftOut();

    // Without the commit flag the session is neither committed nor aborted here. The guard is
    // dismissed only after the commit, so a commit that throws still leads to an abort.
    if (sessionMode & kSessionCommit) CommitSession();
    abort.Dismiss();
}

bool hlvCRuzGpx::ExportA(const char* path) {
    return Reported(u"Export failed.", [&] {
        Require(BeginSession(kSessionCommit));
        ScopeGuard abort([this] { AbandonSession(); });
        Require(StartExport(path));
        ExportMetadata();
        ExportSelectedKinds();
        Require(EndExport());
        CommitSession();
        abort.Dismiss();
    });
}

bool hlvCRuzGpx::StartExport(const char* path) {
    return Reported(u"ERROR: RuzException in StartExport.", [&] {
        m_file.SetEncoding(u"UTF-8");
        Require(m_file.OpenA(path, "wb"));
        m_writer.SetStream(&m_file);
        // Must be set before Output is called, since that copies the pointer into the object it
        // returns.
        m_document = m_writer.GetContent();
        Require(m_document->StartDocument());
        Output().Start(u"gpx", RootAttributes());
    });
}

bool hlvCRuzGpx::EndExport() {
    return m_document && Reported(u"ERROR: RuzException in EndExport.", [&] {
               Output().End(u"gpx");
               // The member is cleared before EndDocument runs, so even if that fails no export
               // counts as open and another EndExport just answers false.
               Require(std::exchange(m_document, nullptr)->EndDocument());
               Require(m_file.Close());
           });
}

void hlvCRuzGpx::ExportMetadata() {
    const GpxOutput out = Output();
    out.Start(u"metadata");
    out.Element(u"name", kCreator);
    out.Element(u"desc", u"Exported from RUZ Database");
    out.Element(u"time", FileTimeNow());
    // Takes every position in the database, so the bounds may be wider than the kinds selected for
    // export.
    ExportBounds(Database().OpenCollection<hlvCRuzGeoPoint>());
    out.End(u"metadata");
}

void hlvCRuzGpx::ExportBounds(hlvCRuzCollectionRW<hlvCRuzGeoPoint> positions) {
    Extent latitudes;
    Extent longitudes;
    for (const hlvCRuzGeoPoint& position : positions) {
        latitudes.TakeIn(position.get_Latitude().Get());
        longitudes.TakeIn(position.get_Longitude().Get());
    }

    hlvCXmlAttributes attributes;
    // A database without positions gives bounds of 0 on all four sides.
    attributes.AddDouble(kGpx.uri, u"minlat", u"minlat", latitudes.minimum);
    attributes.AddDouble(kGpx.uri, u"maxlat", u"maxlat", latitudes.maximum);
    attributes.AddDouble(kGpx.uri, u"minlon", u"minlon", longitudes.minimum);
    attributes.AddDouble(kGpx.uri, u"maxlon", u"maxlon", longitudes.maximum);
    Output().Element(u"bounds", u"", attributes);
}

void hlvCRuzGpx::ExportSelectedKinds() {
    // T is deduced from the parameter of the method passed in, so the type checked and the
    // collection opened always match that method. The first kind that fails throws and keeps the
    // later ones from being written.
    const auto exportKind = [this]<class T>(bool (hlvCRuzGpx::*write)(hlvCRuzCollectionRW<T>)) {
        if (IsTypeSelected(T::kTypeId)) Require((this->*write)(Database().OpenCollection<T>()));
    };
    exportKind(&hlvCRuzGpx::ExportPOIs);
    // Waypoints, then routes, then tracks is the order the GPX 1.1 schema demands, so these calls
    // cannot be rearranged freely.
    exportKind(&hlvCRuzGpx::ExportWayPoints);
    exportKind(&hlvCRuzGpx::ExportGeoCaches);
    exportKind(&hlvCRuzGpx::ExportRoutes);
    exportKind(&hlvCRuzGpx::ExportTracks);
}

}  // namespace kest::tracklane
