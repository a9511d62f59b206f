// Filevault's files, as Storebridge mounts a volume whose points it keeps: the list of tables, the
// index of parents, and the points of one parent. The first byte of an input says which of the
// three it replaces in a sound volume; the rest is that file.

#include "fuzz/fuzz_input.h"
#include "storage/places.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;
using namespace kest::test;

constexpr CEPROPID kSegment = MakePropId(1, kPropTypeLong);
constexpr uint16_t kDistance = 4;
const char* const kFiles[] = {"v.vol", "v.Points.dat", "v.Points_00000001.db"};

TableSchema Points() {
    return {u"Points",
            {kSegment, MakePropId(2, kPropTypeDouble), MakePropId(3, kPropTypeDouble)},
            {SortBy({kSegment})}};
}

/// The files of a volume with six points under two parents, as Filevault wrote them.
std::vector<Bytes> SoundFiles(const Path& path) {
    const char16_t* functions = u"bbox(2,3);distance(2,3)";
    const char16_t* table = u"Points";
    storebridge::UdaActivateStorage(u"\\Windows\\Filevault.dll", &functions, &table, 1);
    storebridge::UdaSetDependentDatabase(u"Points", u"Places");
    {
        TestVolume volume(path);
        volume.Create(Places());
        volume.Create(Points());
        const TestCursor points = volume.Open(u"Points");
        for (int i = 0; i < 6; ++i)
            points.Add({LongValue(1, 1 + i % 2), DoubleValue(2, i), DoubleValue(3, -i)});
    }
    std::vector<Bytes> files;
    for (const char* name : kFiles) files.push_back(ReadFile(fuzz::InputFolder() / name));
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path path = fuzz::InputFolder() / "v";
    static const std::vector<Bytes> sound = SoundFiles(path);
    if (size == 0) return 0;
    for (size_t i = 0; i < sound.size(); ++i) fuzz::WriteInput(sound[i], kFiles[i]);
    fuzz::WriteInput({data + 1, size - 1}, kFiles[data[0] % sound.size()]);

    std::optional<TestVolume> volume;
    try {
        volume.emplace(path);
    } catch (const std::runtime_error&) {
        return 0;  // The mount was refused.
    }
    const TestCursor points = volume->Open(u"Points");
    for (const CEOID oid : points.Scan()) {
        if (points.Seek(kSeekOid, oid)) points.Read();
    }
    const TestCursor statistic = volume->Open(u"Points", SortBy({kSegment}, 0xFF00 | kDistance));
    statistic.Find(kSeekValueFirstEqual, {LongValue(1, 1)});
    statistic.Read();
    return 0;
}
