#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "storage/filevault/function_parser.h"
#include "storage/filevault/stg_function.h"

namespace kest::filevault {

/// The functions of one table, and where their values lie in the header of each partition. The
/// count and the time mark are always there, but functions run only up to the first empty slot.
class Statistics : private IParseCallback {
public:
    explicit Statistics(std::u16string_view specification);
    virtual ~Statistics() = default;

    void Init(std::span<uint8_t> header, uint32_t key) const;
    /// False when a function refuses the record.
    bool Update(std::span<uint8_t> header, ByteSpan record, bool isNew) const;

    /// Empty unless that slot has a function whose values are ready.
    std::vector<CEPROPVAL> GetValues(std::span<uint8_t> header, size_t slot) const;
    void SetValue(std::span<uint8_t> header, size_t slot, const CEPROPVAL& value) const;

private:
    struct Slot {
        const IStgFunction* function = nullptr;
        std::vector<uint16_t> columns;
        size_t offset = 0;

        size_t Size() const;
        StgArea AreaIn(std::span<uint8_t> header) const {
            return StgArea(header.subspan(offset, Size()));
        }
    };

    bool OnFunction(std::u16string_view name, std::span<const uint16_t> columns) override;
    void Add(const IStgFunction& function, std::span<const uint16_t> columns = {});

    std::array<Slot, 16> m_slots;
};

}  // namespace kest::filevault
