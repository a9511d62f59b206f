// Saving and opening a large document, against a small program that writes and reads the same
// bytes with buffered standard I/O: its objects field by field, with the same care for the file
// (a temporary file, synced, then renamed over the old one).

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "harness/benchmark.h"
#include "platform/base/file_io.h"
#include "support/document/document_fixture.h"

namespace kest::bench {
namespace {

constexpr int kWaypoints = 100'000;
constexpr int kRoutePoints = 200'000;
constexpr double kLimit = 3;
constexpr int kRuns = 7;
// The chain of sections starts here; both searches below begin at this offset and follow the
// links.
constexpr size_t kFirstSection = 512;
/// The stream's buffer, as large as the one the program writes through.
constexpr size_t kBufferSize = size_t{256} * 1024;
// The tags are listed in the order in which WritePlainly lays the sections down.
constexpr uint32_t kSymbols = 0x40000;
constexpr uint32_t kRoutes = 0x60000;
constexpr uint32_t kTexts = 0x80000;
constexpr uint32_t kAzimuths = 0xC0000;
constexpr uint32_t kWaypointSection = 0xE0000;
constexpr uint32_t kGpsRoutes = 0xF0000;

/// Named waypoints, and a track of one segment whose every step is one unit east and one north
/// or south.
void Fill(test::WindowlessDocument& world) {
    for (int i = 0; i < kWaypoints; ++i) {
        // A grid of 250 to a row, 300 units apart: waypoint 251 stands at column 1, row 1, so at
        // (300, 300).
        const int column = i % 250;
        const int row = i / 250;
        world.doc.AddWaypoint("W" + QString::number(i), test::Place(column * 300, row * 300), 5000);
    }
    const CGeoPoint start = test::Place();
    CKestRoute* track =
        world.root.m_lstRoutes.Emplace(start, world.styles.GetDefaultRouteStyle(), 1, 1);
    // Point i lies i units east of the start, and the odd ones one unit north, so that each step
    // is short enough for the one-byte code that ReadPlainly expects.
    for (int i = 1; i < kRoutePoints; ++i)
        track->AddPoint(CGeoPoint(start.x + i, start.y + i % 2), 1, 1);
    track->CalcLength();
    world.doc.OnObjectsChanged(nullptr, true);
}

// Writing.

class PlainWriter {
public:
    explicit PlainWriter(const Path& path) : m_file(std::fopen(path.c_str(), "wb")) {
        Require(m_file != nullptr, "the file was not made");
        // The buffer has to be set before the first read or write on the stream.
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    }
    ~PlainWriter() {
        // Finish leaves a null pointer here, so the stream is not closed twice.
        if (m_file) std::fclose(m_file);
    }
    PlainWriter(const PlainWriter&) = delete;
    PlainWriter& operator=(const PlainWriter&) = delete;

    // Writes the value's bytes as they lie in memory. The type alone decides the width in the
    // file, which is why callers cast or name it.
    template <typename T>
    void Put(T value) {
        fwrite_unlocked(&value, sizeof value, 1, m_file);
    }
    // Counts below 0xFE take one byte; larger ones take a marker byte and then 16 or 32 bits. So
    // 253 is FD, 254 is FE and a 16-bit 254, and 200,000 is FF and a 32-bit value.
    void PutCount(size_t count) {
        if (count < 0xFE) return Put(static_cast<uint8_t>(count));
        if (count <= UINT16_MAX) {
            Put<uint8_t>(0xFE);
            return Put(static_cast<uint16_t>(count));
        }
        Put<uint8_t>(0xFF);
        Put(static_cast<uint32_t>(count));
    }
    /// Text of Latin-1 letters.
    void PutText(const QString& text) {
        PutCount(text.size());
        for (const QChar letter : text) putc_unlocked(letter.toLatin1(), m_file);
    }
    void PutBytes(ByteSpan bytes) { fwrite_unlocked(bytes.data(), 1, bytes.size(), m_file); }
    /// A section's tag, and its link to the next one, which the next one fills in.
    void BeginSection(uint32_t tag) {
        // The position counts bytes still in the buffer. With a section at 600 and the next at
        // 609, the 609 goes into the link at 604, behind the four-byte tag, and writing resumes at
        // 609. The first section begun has no predecessor here, as the copied bytes already link
        // to it; the last keeps a link of 0, which ends the chain.
        const long here = std::ftell(m_file);
        if (m_lastSection >= 0) {
            std::fseek(m_file, m_lastSection + 4, SEEK_SET);
            Put(static_cast<uint32_t>(here));
            std::fseek(m_file, here, SEEK_SET);
        }
        m_lastSection = here;
        Put(tag);
        Put<uint32_t>(0);
    }
    /// Synced and closed.
    void Finish() {
        // The order matters: fsync reaches only what fflush has handed to the system. The pointer
        // is cleared as the stream is closed, so the destructor leaves it alone.
        Require(std::fflush(m_file) == 0 && ::fsync(fileno(m_file)) == 0 &&
                    std::fclose(std::exchange(m_file, nullptr)) == 0,
                "the file was not written");
    }

private:
    // Outlives the stream's use of it: the destructor's body closes the stream before members are
    // destroyed.
    std::vector<char> m_buffer = std::vector<char>(kBufferSize);
    std::FILE* m_file;
    long m_lastSection = -1;
};

/// Where the section with `tag` begins.
size_t FindSection(ByteSpan file, uint32_t tag) {
    // Each section opens with its tag and the offset of the next, four bytes each; an offset of 0
    // ends the search. The values are copied out because sections may start at unaligned offsets.
    for (size_t at = kFirstSection; at != 0;) {
        uint32_t each = 0;
        uint32_t next = 0;
        std::memcpy(&each, file.data() + at, 4);
        std::memcpy(&next, file.data() + at + 4, 4);
        if (each == tag) return at;
        at = next;
    }
    Require(false, "the section is missing");
    return 0;
}

/// What stands before the objects (header, general section, folders, notes and styles) is a few
/// hundred bytes, copied as they are; its last link already points past it.
void WritePlainly(const test::WindowlessDocument& world, ByteSpan before, const Path& target) {
    // In the target's own folder, since a rename cannot cross file systems.
    const Path temporary = target.parent_path() / "plain.tmp";
    PlainWriter file(temporary);
    file.PutBytes(before);
    // Empty sections are written too, with a count of 0, because Measure compares the result with
    // the program's file byte for byte.
    file.BeginSection(kSymbols);
    file.PutCount(0);

    file.BeginSection(kRoutes);
    file.PutCount(world.root.m_lstRoutes.size());
    for (const CKestRoute* route : world.root.m_lstRoutes) {
        const std::vector<CGeoPoint> points = route->GetPoints();
        file.PutCount(0);
        file.PutCount(route->m_pStyle->m_nFileNumber);
        file.PutCount(static_cast<uint32_t>(route->m_nLength));
        file.PutText({});
        // The length in bytes of what follows: 16 for the four 32-bit values, then one for each
        // step. A track of 200,000 points has 199,999 steps and gives 200,015.
        file.PutCount(16 + points.size() - 1);
        file.Put(static_cast<int32_t>(points.front().x));
        // The file's y runs opposite to the one in memory, so it changes sign here and again in
        // PlainReader::GetPoint.
        file.Put(static_cast<int32_t>(-points.front().y));
        file.Put<int32_t>(1);
        file.Put<int32_t>(1);
        for (size_t i = 1; i < points.size(); ++i) {
            // The y difference is taken backwards for the same reason: a move from (0, 0) to (1,
            // 1) becomes the step (1, -1).
            const RouteStep step{static_cast<int>(points[i].x - points[i - 1].x),
                                 static_cast<int>(points[i - 1].y - points[i].y)};
            file.Put(step.ToCode());
        }
    }
    file.BeginSection(kTexts);
    file.PutCount(0);
    file.BeginSection(kAzimuths);
    file.PutCount(0);
    file.BeginSection(kWaypointSection);
    file.PutCount(world.root.m_lstWaypoints.size());
    for (const CKestWaypoint* waypoint : world.root.m_lstWaypoints) {
        file.PutCount(0);
        file.PutCount(0);
        file.PutText(waypoint->GetName());
        file.PutText({});
        file.Put(static_cast<int32_t>(waypoint->GetPosition().x));
        file.Put(static_cast<int32_t>(-waypoint->GetPosition().y));
        file.Put(waypoint->m_nElevation);
        file.PutText(waypoint->m_strComment);
        file.Put(static_cast<int32_t>(waypoint->m_tTime));
    }
    file.BeginSection(kGpsRoutes);
    file.PutCount(0);
    file.Finish();
    // Only a finished and closed file takes the target's name, so the old one stays whole until
    // then.
    Require(std::rename(temporary.c_str(), target.c_str()) == 0, "the file was not renamed");
    // Syncing the folder makes the rename itself last, not just the file's contents.
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

// Reading.

struct PlainWaypoint {
    QString name;
    // Already in the sense used in memory, with y turned back.
    CGeoPoint position;
    int32_t elevation = 0;
    QString comment;
    int32_t time = 0;
};

struct PlainRoute {
    uint32_t length = 0;
    QString name;
    std::vector<CGeoPoint> points;
};

struct PlainDocument {
    std::vector<PlainWaypoint> waypoints;
    std::vector<PlainRoute> routes;
};

// The counterpart of PlainWriter: each getter undoes the matching put, so fields must be read in
// exactly the order in which they were written, unwanted ones included.
class PlainReader {
public:
    explicit PlainReader(const Path& path) : m_file(std::fopen(path.c_str(), "rb")) {
        Require(m_file != nullptr, "the file was not opened");
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    }
    ~PlainReader() { std::fclose(m_file); }
    PlainReader(const PlainReader&) = delete;
    PlainReader& operator=(const PlainReader&) = delete;

    template <typename T>
    T Get() {
        T value{};
        Require(fread_unlocked(&value, sizeof value, 1, m_file) == 1, "the file is short");
        return value;
    }
    uint32_t GetCount() {
        // The first byte is either the count itself or the marker for the wider value behind it.
        const auto first = Get<uint8_t>();
        if (first == 0xFE) return Get<uint16_t>();
        return first == 0xFF ? Get<uint32_t>() : first;
    }
    QString GetText() {
        char bytes[256];
        const uint32_t count = GetCount();
        // The length is checked before the read, so a longer text never reaches the fixed array.
        Require(count <= sizeof bytes && fread_unlocked(bytes, 1, count, m_file) == count,
                "a text is too long");
        return QString::fromLatin1(bytes, count);
    }
    CGeoPoint GetPoint() {
        // Widened to 64 bits before the sign changes, since the lowest 32-bit value has no
        // positive counterpart.
        const int64_t x = Get<int32_t>();
        return {x, -int64_t{Get<int32_t>()}};
    }
    /// Goes to the body of the section with `tag`.
    void FindSection(uint32_t tag) {
        // Starts from the first section every time, so sections can be sought in any order.
        // Reading the tag and the link leaves the stream at the section's body.
        for (long at = kFirstSection; at != 0;) {
            std::fseek(m_file, at, SEEK_SET);
            const auto each = Get<uint32_t>();
            at = Get<uint32_t>();
            if (each == tag) return;
        }
        Require(false, "the section is missing");
    }

private:
    std::vector<char> m_buffer = std::vector<char>(kBufferSize);
    std::FILE* m_file;
};

PlainDocument ReadPlainly(const Path& path) {
    PlainReader file(path);
    PlainDocument document;
    file.FindSection(kRoutes);
    document.routes.resize(file.GetCount());
    for (PlainRoute& route : document.routes) {
        // Two counts that PlainRoute does not keep, read only to move past them.
        file.GetCount();
        file.GetCount();
        route.length = file.GetCount();
        route.name = file.GetText();
        // Takes off the 16 bytes of the start point and the two values after it, leaving one byte
        // for each step.
        const uint32_t codes = file.GetCount() - 16;
        CGeoPoint point = file.GetPoint();
        file.Get<int32_t>();
        file.Get<int32_t>();
        route.points.reserve(codes + 1);
        route.points.push_back(point);
        for (uint32_t i = 0; i < codes; ++i) {
            const RouteStep step = RouteStep::FromCode(file.Get<uint8_t>());
            // Each step is relative to the point before it, so the points can only be rebuilt in
            // order; y is subtracted because the step holds it in the file's sense.
            point = {point.x + step.x, point.y - step.y};
            route.points.push_back(point);
        }
    }
    file.FindSection(kWaypointSection);
    document.waypoints.resize(file.GetCount());
    for (PlainWaypoint& waypoint : document.waypoints) {
        file.GetCount();
        file.GetCount();
        waypoint.name = file.GetText();
        file.GetText();
        waypoint.position = file.GetPoint();
        waypoint.elevation = file.Get<int32_t>();
        waypoint.comment = file.GetText();
        waypoint.time = file.Get<int32_t>();
    }
    return document;
}

// The program saves first because the plain writer copies the opening bytes of that file. The
// checks between the timings make sure that both sides handled the same bytes and objects, without
// which the ratios would mean nothing.
bool Measure() {
    test::WindowlessDocument world;
    Fill(world);
    const Path ours = world.folder / "large.kso";
    const Path plain = world.folder / "plain.kso";

    const double save = MedianSeconds(
        [&] { Require(world.doc.DoSave(ours), "the document was not saved"); }, kRuns);
    const std::optional<Bytes> saved = ReadWholeFile(ours);
    Require(saved.has_value(), "the document was not read back");
    // Everything up to the symbols section, where WritePlainly starts writing sections of its own.
    const ByteSpan before = ByteSpan(*saved).first(FindSection(*saved, kSymbols));
    const double plainSave = MedianSeconds([&] { WritePlainly(world, before, plain); }, kRuns);
    Require(ReadWholeFile(plain) == saved, "the plain program wrote other bytes");

    const double open = MedianSeconds(
        [&] { Require(world.doc.OpenDocumentFile(ours), "the document was not opened"); }, kRuns);
    // Every run opens into the same document, so this also shows that objects do not pile up from
    // one run to the next.
    Require(world.root.m_lstWaypoints.size() == kWaypoints &&
                world.root.m_lstRoutes.front()->GetPointCount() == kRoutePoints,
            "the document came back incomplete");
    // Kept outside the timed call so that the last result can be checked; each later run also
    // frees the result before it.
    PlainDocument read;
    const double plainOpen = MedianSeconds([&] { read = ReadPlainly(plain); }, kRuns);
    Require(read.waypoints.size() == kWaypoints &&
                read.routes.front().points.size() == kRoutePoints &&
                read.routes.front().points == world.root.m_lstRoutes.front()->GetPoints(),
            "the plain program read other objects");

    // Stored first so that both results are reported even when saving is over its limit.
    const bool saveOk = Report("document-save", save, plainSave, kLimit);
    return Report("document-open", open, plainOpen, kLimit) && saveOk;
}

}  // namespace
}  // namespace kest::bench

int main() { return kest::bench::Measure() ? 0 : 1; }
