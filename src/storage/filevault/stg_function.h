#pragma once

#include <span>

#include "platform/base/ce_types.h"
#include "platform/base/types.h"

namespace kest::filevault {

/// The row of a partition's header in which one function keeps its values. Value 1 is the
/// partition's key.
class StgArea {
public:
    explicit StgArea(std::span<uint8_t> row) : m_row(row) {}

    /// Whether the values mean nothing yet, for want of a first record.
    bool IsPending() const { return m_row[0] != 0; }
    void SetPending(bool pending) { m_row[0] = pending; }

    CEPROPVAL Get(uint16_t number) const;
    void Set(uint16_t number, int32_t value);
    void Set(uint16_t number, double value);
    void Set(uint16_t number, FileTime value);

private:
    std::span<uint8_t> m_row;
};

/// A statistic that is kept up to date as the records of a partition are written.
class IStgFunction {
public:
    virtual ~IStgFunction() = default;

    /// Writes the initial values behind the key.
    virtual void Init(StgArea area) const = 0;
    /// `columns` are the values of the function's arguments. False refuses the record.
    virtual bool Update(bool isNew, std::span<const double> columns, StgArea area) const = 0;
    /// Takes a value from outside, where that makes sense.
    virtual bool Set(const CEPROPVAL&, StgArea) const { return false; }

    virtual uint16_t GetSlot() const = 0;
    virtual uint16_t GetValueCount() const = 0;
};

/// The minima of two columns, then their maxima.
class hlvCStgBBOX final : public IStgFunction {
public:
    void Init(StgArea area) const override { area.SetPending(true); }
    bool Update(bool isNew, std::span<const double> columns, StgArea area) const override;
    uint16_t GetSlot() const override { return 0; }
    uint16_t GetValueCount() const override { return 5; }
};

/// The number of records ever added.
class hlvCStgCount final : public IStgFunction {
public:
    void Init(StgArea area) const override;
    bool Update(bool isNew, std::span<const double> columns, StgArea area) const override;
    bool Set(const CEPROPVAL&, StgArea) const override { return true; }
    uint16_t GetSlot() const override { return 1; }
    uint16_t GetValueCount() const override { return 2; }
};

/// The local time of the latest write.
class hlvCStgTimeMark final : public IStgFunction {
public:
    static constexpr uint16_t kSlot = 2;
    static constexpr uint16_t kTimeValue = 2;

    void Init(StgArea area) const override;
    bool Update(bool isNew, std::span<const double> columns, StgArea area) const override;
    bool Set(const CEPROPVAL& value, StgArea area) const override;
    uint16_t GetSlot() const override { return kSlot; }
    uint16_t GetValueCount() const override { return 2; }
};

/// Metres along the points in the order of writing, then the last latitude and longitude.
class hlvCStgLength final : public IStgFunction {
public:
    void Init(StgArea area) const override;
    bool Update(bool isNew, std::span<const double> columns, StgArea area) const override;
    uint16_t GetSlot() const override { return 3; }
    uint16_t GetValueCount() const override { return 4; }
};

}  // namespace kest::filevault
