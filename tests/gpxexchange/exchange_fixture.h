/*
 * Builds small GPX files as text, sends them through the library's exported functions to a
 * database in a temporary folder, and boils the exported file down to a line that a test can
 * compare. Send and Get work on the connection that Connect makes, so Connect has to come first;
 * it is given the layout file, so UseLayout comes before it. Open gives a separate handle on the
 * same volume for looking at stored objects or changing them.
 */
#pragma once

#include <gmock/gmock.h>

#include <regex>

#include "gpxexchange/tracklane.h"
#include "gpxexchange/typed/objects.h"
#include "support/handheld_database/handheld_layout.h"
#include "support/temp_folder.h"

namespace kest::tracklane {

constexpr int32_t kAllKinds = 0x1F;

inline std::string Gpx(const std::string& body) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" xmlns:gs=\"urn:cache\">\n" +
           body + "</gpx>\n";
}

inline std::string Point(const std::string& element, int latitude,
                         const std::string& content = "") {
    return "<" + element + " lat=\"" + std::to_string(latitude) + "\" lon=\"-120\">" + content +
           "</" + element + ">\n";
}

inline std::string Name(const std::string& name) { return "<name>" + name + "</name>"; }

/// Waypoints A and B, a route over A, an unnamed point and C, and a track of two segments.
inline std::string Trip(const std::string& descriptionOfB = "old") {
    return Gpx(Point("wpt", 1, Name("A")) +
               Point("wpt", 2, Name("B") + "<desc>" + descriptionOfB + "</desc>") + "<rte>" +
               Name("R") + Point("rtept", 1, Name("A")) + Point("rtept", 3) +
               Point("rtept", 4, Name("C")) + "</rte>" + "<trk>" + Name("T") + "<trkseg>" +
               Point("trkpt", 7) + Point("trkpt", 5) + "</trkseg><trkseg>" + Point("trkpt", 6) +
               "</trkseg></trk>");
}

constexpr char kTripOutline[] =
    "wpt 2 B rte R rtept 1 A rtept 3 rtept 4 C trk T trkseg trkpt 7 trkpt 5 trkseg trkpt 6";

/// The objects of an exported file with their latitudes and names.
inline std::string Outline(const std::string& gpx) {
    // Groups 1 and 2 take a point and the whole degrees of its latitude, 3 an opening rte, trk or
    // trkseg, 4 a name: a route point at 4.000 named C gives "rtept 4 C". Closing tags match
    // nothing.
    static const std::regex kItem(
        R"(<(wpt|rtept|trkpt) lat="(-?\d+)|<(rte|trk|trkseg)>|<name>([^<]*))");
    std::string outline;
    // Starts at the end of the metadata, whose own name would otherwise open the outline. The text
    // has to hold that end tag, for the search has no other starting point.
    for (std::sregex_iterator item(gpx.begin() + gpx.find("</metadata>"), gpx.end(), kItem), end;
         item != end; ++item) {
        for (size_t group = 1; group < item->size(); ++group) {
            if ((*item)[group].matched) outline += (outline.empty() ? "" : " ") + item->str(group);
        }
    }
    return outline;
}

/// An empty handheld database on a local volume.
class LocalDatabase : public testing::Test {
protected:
    LocalDatabase() { UseLayout(test::HandheldLayout()); }
    ~LocalDatabase() override {
        // Disconnects first, so that the count is taken when the connection's records are gone;
        // records that refer to each other would keep it above zero.
        DisconnectRuzVl();
        EXPECT_EQ(hlvCOdbRecord::s_cRecords, 0)
            << "records that hold each other were not discarded";
    }

    void UseLayout(const test::LayoutFile& layout) const {
        m_folder.Write("layout.bin", test::WriteLayout(layout));
    }

    int32_t Connect() const {
        return ConnectRuzVl((m_folder / "volume.ruz").c_str(), (m_folder / "layout.bin").c_str(), 0,
                            0, nullptr, 0, nullptr, nullptr);
    }

    /// A handle of its own, beside the connection.
    hlvCRuzContext Open() const {
        hlvCRuzContext database;
        database.Open({u"volume.ruz", u"layout.bin"},
                      HostNameToUtf16(m_folder.Root().native()).c_str());
        return database;
    }

    int32_t Send(std::string_view gpx, int32_t conflictMode = kConflictKeepExisting) const {
        return SendGpxToRuzVl(m_folder.Write("day.one.gpx", gpx).c_str(), 0, conflictMode, nullptr);
    }

    /// The exported file without its indentation and line breaks.
    std::string Get(int32_t mask = kAllKinds) const {
        EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), mask, nullptr), kResultDone);
        std::string text = test::ReadText(m_output);
        std::erase_if(text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
        return text;
    }

    /// What the last send told.
    static std::string Report() {
        // The first call, without a buffer, gives the length without the closing NUL. The second
        // passes one more, for the NUL lands on the string's own terminator.
        std::string report(GetSendReportRuzVl(nullptr, 0), '\0');
        GetSendReportRuzVl(report.data(), static_cast<int32_t>(report.size()) + 1);
        return report;
    }

    template <class T>
    int CountStored() const {
        int count = 0;
        for (auto objects = Open().OpenCollection<T>(); objects.Next();) ++count;
        return count;
    }

    test::TempFolder m_folder;
    // Declared after m_folder, which its initializer uses.
    Path m_output = m_folder / "out.gpx";
};

}  // namespace kest::tracklane
