/*
 * Lays the functions of a table out in one header and runs them over it. The constructor parses
 * the specification, adds the functions that are present in each table and then fixes the offsets.
 * After that the object stays constant, and the caller passes in the header bytes of the partition
 * concerned, which Init must have filled before the other calls use them.
 */
#include "storage/filevault/statistics.h"

#include "platform/base/ascii.h"
#include "platform/base/ce_codec.h"
#include "storage/common/failure.h"
#include "storage/filevault/slots.h"

namespace kest::filevault {

using storage::ProcessWide;

size_t Statistics::Slot::Size() const {
    // One slot more than there are values, for the flag in slot 0: two values take 48 bytes.
    return function ? (function->GetValueCount() + 1) * kSlotSize : 0;
}

Statistics::Statistics(std::u16string_view specification) {
    ParseColumnFunctions(specification, *this);
    Add(ProcessWide<hlvCStgCount>());
    Add(ProcessWide<hlvCStgTimeMark>());
    // The rows start behind a four-byte field. An empty slot takes no room, so without a bbox the
    // count lies at 4 and the time mark at 4 + 48 = 52.
    size_t offset = sizeof(uint32_t);
    for (Slot& slot : m_slots) {
        slot.offset = offset;
        offset += slot.Size();
    }
}

bool Statistics::OnFunction(std::u16string_view name, std::span<const uint16_t> columns) {
    if (EqualsNoCase(name, u"bbox")) Add(ProcessWide<hlvCStgBBOX>(), columns);
    if (EqualsNoCase(name, u"distance")) Add(ProcessWide<hlvCStgLength>(), columns);
    // A name that matches neither function adds nothing and is still accepted.
    return true;
}

void Statistics::Add(const IStgFunction& function, std::span<const uint16_t> columns) {
    // The function decides its slot, so naming one twice keeps the columns of the later mention.
    m_slots[function.GetSlot()] = {&function, {columns.begin(), columns.end()}};
}

void Statistics::Init(std::span<uint8_t> header, uint32_t key) const {
    for (const Slot& slot : m_slots) {
        if (!slot.function) break;
        StgArea area = slot.AreaIn(header);
        area.Set(1, static_cast<int32_t>(key));
        slot.function->Init(area);
    }
}

bool Statistics::Update(std::span<uint8_t> header, ByteSpan record, bool isNew) const {
    std::vector<double> arguments;
    for (const Slot& slot : m_slots) {
        if (!slot.function) break;
        arguments.clear();
        for (const uint16_t column : slot.columns)
            arguments.push_back(PropNumber(GetSlot(record, column)));
        if (!slot.function->Update(isNew, arguments, slot.AreaIn(header))) return false;
    }
    return true;
}

std::vector<CEPROPVAL> Statistics::GetValues(std::span<uint8_t> header, size_t index) const {
    // An index of 16 or more throws std::out_of_range, while an empty slot or a pending area gives
    // an empty list.
    const Slot& slot = m_slots.at(index);
    if (!slot.function || slot.AreaIn(header).IsPending()) return {};
    std::vector<CEPROPVAL> values;
    for (uint16_t number = 1; number <= slot.function->GetValueCount(); ++number)
        values.push_back(slot.AreaIn(header).Get(number));
    return values;
}

void Statistics::SetValue(std::span<uint8_t> header, size_t index, const CEPROPVAL& value) const {
    const Slot& slot = m_slots.at(index);
    if (slot.function) slot.function->Set(value, slot.AreaIn(header));
}

}  // namespace kest::filevault
