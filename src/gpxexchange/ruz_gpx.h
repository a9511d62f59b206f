#pragma once

#include <functional>

#include "gpxexchange/exchange_base.h"
#include "gpxexchange/gpx_output.h"
#include "gpxexchange/xml/text_file_stream.h"
#include "gpxexchange/xml/xml_writer.h"

namespace kest::tracklane {

/// Moves objects between a database and a file of some format. A wide path is in the form of
/// HostNameToUtf16. Failures are thrown, unless an error sink is set: that hears of them instead,
/// and the export operations answer false.
class hlvBCRuzDataExchange {
public:
    virtual ~hlvBCRuzDataExchange() = default;

    /// A whole run in a session of its own, which a failure aborts. False for a null path.
    virtual bool Import(const char16_t* path, uint16_t sessionMode) = 0;
    virtual bool ExportA(const char* path) = 0;
    bool ImportA(const char* path, uint16_t sessionMode) {
        return path && Import(HostNameToUtf16(path).c_str(), sessionMode);
    }
    bool Export(const char16_t* path) { return path && ExportA(Utf16ToHostName(path).c_str()); }

    // An export piece by piece.

    virtual bool StartExport(const char* path) = 0;
    bool StartExportW(const char16_t* path) {
        return path && StartExport(Utf16ToHostName(path).c_str());
    }
    virtual bool EndExport() = 0;
    /// Leaves out the waypoints of geocaches, routes and tracks, which are written with those.
    virtual bool ExportWayPoints(hlvCRuzCollectionRW<hlvCRuzWayPoint> wayPoints) = 0;
    virtual bool ExportWayPoint(const hlvCRuzWayPoint& wayPoint) = 0;
    /// Leaves out the geocaches of routes and tracks.
    virtual bool ExportGeoCaches(hlvCRuzCollectionRW<hlvCRuzGeoCache> caches) = 0;
    virtual bool ExportGeoCache(const hlvCRuzGeoCache& cache) = 0;
    virtual bool ExportRoutes(hlvCRuzCollectionRW<hlvCRuzRoute> routes) = 0;
    virtual bool ExportRoute(const hlvCRuzRoute& route) = 0;
    virtual bool ExportTracks(hlvCRuzCollectionRW<hlvCRuzTrack> tracks) = 0;
    virtual bool ExportTrak(const hlvCRuzTrack& track) = 0;

    /// Not owned; null takes it away and answers false.
    virtual bool SetErrorSink(ErrorListener* sink) = 0;
};

/// The exchange for GPX 1.1 (docs/formats/handheld-gpx.md). One object serves one run.
class hlvCRuzGpx : public hlvBCRuzDataExchange, public hlvCExchangeBase {
public:
    using hlvCExchangeBase::hlvCExchangeBase;

    bool Import(const char16_t* path, uint16_t sessionMode) override;
    bool ExportA(const char* path) override;

    bool StartExport(const char* path) override;
    bool EndExport() override;
    bool ExportWayPoints(hlvCRuzCollectionRW<hlvCRuzWayPoint> wayPoints) override;
    bool ExportWayPoint(const hlvCRuzWayPoint& wayPoint) override;
    bool ExportPOIs(hlvCRuzCollectionRW<hlvCRuzPOI> points);
    bool ExportGeoCaches(hlvCRuzCollectionRW<hlvCRuzGeoCache> caches) override;
    bool ExportGeoCache(const hlvCRuzGeoCache& cache) override;
    bool ExportRoutes(hlvCRuzCollectionRW<hlvCRuzRoute> routes) override;
    bool ExportRoute(const hlvCRuzRoute& route) override;
    bool ExportTracks(hlvCRuzCollectionRW<hlvCRuzTrack> tracks) override;
    bool ExportTrak(const hlvCRuzTrack& track) override;

    bool SetErrorSink(ErrorListener* sink) override { return (m_errorSink = sink) != nullptr; }
    /// Tells the sink, or throws when there is none.
    bool ReportError(const char16_t* text, Status status);

    /// The name of the imported file, without folder and extension.
    const hlvstring_t& GetSourceName() const { return m_sourceName; }
    /// After an import that failed, why, in Windows-1252 lines for the user: what was wrong and
    /// where in the file.
    const std::string& GetFailure() const { return m_failure; }

private:
    /// Keeps what the parser says about a file, and passes it on to the sink.
    class Complaints : public ErrorListener {
    public:
        explicit Complaints(ErrorListener* sink) : m_sink(sink) {}
        bool OnError(const char16_t* text, int32_t code) override;
        std::string Describe(const hlvCOdbException& failure) const;

    private:
        ErrorListener* m_sink;
        std::vector<std::string> m_lines;
        bool m_handlerFailed = false;
    };

    void ImportFile(const char16_t* path, uint16_t sessionMode, Complaints& complaints);
    /// Runs one level of the export. False when that failed and was reported with `failureText`.
    bool Reported(const char16_t* failureText, const std::function<void()>& level);
    void AbandonSession() noexcept;
    GpxOutput Output(const Vocabulary& vocabulary = kGpx) const { return {m_document, vocabulary}; }
    static bool IsHeldByRouteOrTrack(const hlvBCObject& object);

    void ExportMetadata();
    void ExportBounds(hlvCRuzCollectionRW<hlvCRuzGeoPoint> positions);
    void ExportSelectedKinds();

    void StartPointElement(const char16_t* name, const hlvCRuzGeoPoint& position);
    void ExportWayPointBody(const hlvCRuzWayPoint& wayPoint);
    void ExportPOI(const hlvCRuzPOI& point);
    void ExportPOIBody(const hlvCRuzPOI& point);
    // A point's elevation comes first among its children, and the rest of its fix after its
    // texts, as the GPX schema orders them.
    void ExportElevation(const hlvCRuzGpsFix& fix);
    void ExportGpsFix(const hlvCRuzGpsFix& fix);
    void ExportExtensions(hlvCRuzCollectionRW<hlvCRuzMultiMedia> media,
                          const hlvCRuzGeoCache& cache = {});

    template <class RouteOrTrack>
    void ExportPathHeading(const RouteOrTrack& path);
    void ExportRouteSegment(const hlvCRuzRouteSegment& segment);
    bool ExportViaPoint(const hlvCRuzViaPoint& viaPoint);
    void ExportTrackPoint(const hlvCRuzTrackPoint& point);

    bool ExportGeoCacheBody(const hlvCRuzGeoCache& cache);
    void ExportGeoCacheDetails(const hlvCRuzGeoCache& cache);
    void ExportGeoCacheLog(const hlvCRuzGeoCacheLog& log);
    void ExportTravelBug(const hlvCRuzTravelBug& bug);

    void ExportMultimedia(hlvCRuzCollectionRW<hlvCRuzMultiMedia> media);
    void ExportMediaFile(const hlvCRuzMultiMedia& item);

    hlvstring_t m_sourceName;
    std::string m_failure;
    hlvCUtf8_FileStm m_file;
    hlvCXmlWriter m_writer;
    /// Null unless an export is open.
    hlvBCXmlContent* m_document = nullptr;
    ErrorListener* m_errorSink = nullptr;
};

}  // namespace kest::tracklane
