/*
 * Computes the statistics in a partition's header: a bounding box, a count, a time mark and a path
 * length. The function objects hold no state of their own. Their values live in the StgArea passed
 * in, where the pending flag tells whether earlier values may be used, so Init has to prepare an
 * area before the first Update.
 */
#include "storage/filevault/stg_function.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/geodesic.h"
#include "storage/filevault/slots.h"

namespace kest::filevault {
namespace {

// Value numbers within an area, after the key in value 1. The box adds the axis to the first two:
// 2 and 3 are the minima, 4 and 5 the maxima.
constexpr uint16_t kMinimum = 2;
constexpr uint16_t kMaximum = 4;
constexpr uint16_t kCount = 2;
constexpr uint16_t kLength = 2;
constexpr uint16_t kLastLatitude = 3;
constexpr uint16_t kLastLongitude = 4;

FileTime LocalTimeNow() {
    const FileTime now = FileTimeNow();
    // The offset is in seconds and has to be scaled to ticks first; 3600 moves the mark on by one
    // hour.
    return FileTime::FromTicks(now.Ticks() +
                               LocalUtcOffset(UnixFromFileTime(now)) * FileTime::kTicksPerSecond);
}

}  // namespace

CEPROPVAL StgArea::Get(uint16_t number) const { return GetSlot(m_row, number); }

void StgArea::Set(uint16_t number, int32_t value) {
    SetSlot(m_row, number, {.propId = MakePropId(number, kPropTypeLong), .value = {.i32 = value}});
}

void StgArea::Set(uint16_t number, double value) {
    SetSlot(m_row, number,
            {.propId = MakePropId(number, kPropTypeDouble), .value = {.real = value}});
}

void StgArea::Set(uint16_t number, FileTime value) {
    SetSlot(m_row, number,
            {.propId = MakePropId(number, kPropTypeFileTime), .value = {.time = value}});
}

bool hlvCStgBBOX::Update(bool, std::span<const double> columns, StgArea area) const {
    if (columns.size() != 2) return false;
    for (uint16_t axis = 0; axis < 2; ++axis) {
        const double value = columns[axis];
        // While the area is pending its bounds are not read, so a first record (5, 7) gives minima
        // 5, 7 and maxima 5, 7. The flag is cleared after the loop because the second axis still
        // needs it.
        if (area.IsPending() || value < area.Get(kMinimum + axis).value.real)
            area.Set(kMinimum + axis, value);
        if (area.IsPending() || value > area.Get(kMaximum + axis).value.real)
            area.Set(kMaximum + axis, value);
    }
    area.SetPending(false);
    return true;
}

void hlvCStgCount::Init(StgArea area) const {
    area.Set(kCount, 0);
    area.SetPending(false);
}

bool hlvCStgCount::Update(bool isNew, std::span<const double>, StgArea area) const {
    // Writing an existing record again leaves the count alone.
    if (isNew) area.Set(kCount, static_cast<int32_t>(area.Get(kCount).value.u32 + 1));
    return true;
}

void hlvCStgTimeMark::Init(StgArea area) const {
    area.Set(kTimeValue, LocalTimeNow());
    area.SetPending(false);
}

bool hlvCStgTimeMark::Update(bool, std::span<const double>, StgArea area) const {
    area.Set(kTimeValue, LocalTimeNow());
    return true;
}

bool hlvCStgTimeMark::Set(const CEPROPVAL& value, StgArea area) const {
    // A value of another type is refused and the mark stays as it was.
    if (value.Type() != kPropTypeFileTime) return false;
    area.Set(kTimeValue, value.value.time);
    return true;
}

void hlvCStgLength::Init(StgArea area) const {
    for (const uint16_t number : {kLength, kLastLatitude, kLastLongitude}) area.Set(number, 0.0);
    area.SetPending(true);
}

bool hlvCStgLength::Update(bool, std::span<const double> columns, StgArea area) const {
    if (columns.size() < 2) return false;
    // The first point has no predecessor and adds no length. Points A, B and C give AB + BC.
    if (!area.IsPending()) {
        const GeodesicLine leg = GeodesicSolver::Krassovsky1940().Inverse(
            area.Get(kLastLatitude).value.real, area.Get(kLastLongitude).value.real, columns[0],
            columns[1]);
        area.Set(kLength, area.Get(kLength).value.real + leg.meters);
    }
    // This has to follow the sum, which still needs the previous point.
    area.Set(kLastLatitude, columns[0]);
    area.Set(kLastLongitude, columns[1]);
    area.SetPending(false);
    return true;
}

}  // namespace kest::filevault
