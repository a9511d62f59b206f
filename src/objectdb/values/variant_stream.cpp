/*
 * Saves a variant as a 32-bit kind followed by its data, and loads it again. Text and blobs carry
 * a count of bytes in front, while the other kinds have a fixed size. Load builds a separate
 * variant and replaces the current one only when everything was read; the ordinal is not in the
 * stream and stays as it was. Both functions must agree on the form of each kind.
 */
#include "objectdb/base/stream_io.h"

#include <utility>
#include "objectdb/base/wide_string.h"
#include "objectdb/values/variant.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

bool WriteSized(hlvCSeqStream& stream, ByteSpan bytes) {
    const auto size = static_cast<uint32_t>(bytes.size());
    return WriteNumbers(stream, size) && WriteExactly(stream, bytes.data(), size);
}

bool ReadSized(hlvCSeqStream& stream, Bytes& bytes) {
    int32_t size = 0;
    return ReadNumbers(stream, size) && ReadCounted(stream, size, bytes);
}

/// The text with its terminator; no bytes for null.
ByteSpan TextBytes(const char16_t* text) {
    // The count tells null from empty text: null gives 0 bytes, an empty text 2 and "ab" 6.
    return AsBytes(text, text ? (ViewOrEmpty(text).size() + 1) * sizeof(char16_t) : 0);
}

// T is deduced from the setter, so the choice of setter also fixes the type that is read from the
// stream.
template <typename T>
bool LoadNumber(hlvCSeqStream& stream, Variant& value, void (Variant::*setter)(T)) {
    T number{};
    if (!ReadNumbers(stream, number)) return false;
    (value.*setter)(number);
    return true;
}

/// Fills the empty `value`; what it holds after a failure means nothing.
bool LoadData(hlvCSeqStream& stream, stdvt kind, Variant& value) {
    Bytes bytes;
    switch (kind) {
    case stdvtEmpty:
        return true;
    case stdvtString:
        if (!ReadSized(stream, bytes)) return false;
        // No bytes at all stand for a null text, as TextBytes writes it.
        value.SetString(bytes.empty() ? nullptr
                                      : TextFromBytes(bytes.data(), bytes.size()).c_str());
        return true;
    case stdvtDouble:
        return LoadNumber(stream, value, &Variant::SetDouble);
    case stdvtFloat:
        return LoadNumber(stream, value, &Variant::SetFloat);
    case stdvtULong:
        return LoadNumber(stream, value, &Variant::SetULong);
    case stdvtUShort:
        return LoadNumber(stream, value, &Variant::SetUShort);
    case stdvtUChar:
        return LoadNumber(stream, value, &Variant::SetUChar);
    case stdvtLong:
        return LoadNumber(stream, value, &Variant::SetLong);
    case stdvtShort:
        return LoadNumber(stream, value, &Variant::SetShort);
    case stdvtChar:
        return LoadNumber(stream, value, &Variant::SetChar);
    case stdvtBool:
        // The byte is first held as a number, and the change of kind then turns any value but 0
        // into true.
        return LoadNumber(stream, value, &Variant::SetUChar) && value.ChangeType(stdvtBool);
    case stdvtFileTime:
        // This sets the kind; the two halves are then read straight into the value.
        value.SetFileTime({});
        return ReadNumbers(stream, value.value.time.low, value.value.time.high);
    case stdvtBlob:
        if (!ReadSized(stream, bytes)) return false;
        value.SetBlob(bytes.size(), bytes.data());
        return true;
    case stdvtBin16:
        // The value must have its block before the bytes can be read into it.
        value.SetBin16({});
        return ReadExactly(stream, value.value.blob.data, value.value.blob.size);
    // The kind comes from the stream as a plain integer, so an unknown one has to be refused here.
    default:
        return false;
    }
}

}  // namespace

bool Variant::Save(hlvCSeqStream& stream) const {
    // The kind goes out before the data is looked at, so a false result can leave a partial record
    // in the stream.
    if (!WriteNumbers(stream, int32_t{GetVarType()})) return false;
    switch (GetVarType()) {
    case stdvtEmpty:
        return true;
    case stdvtString:
        return WriteSized(stream, TextBytes(GetString()));
    case stdvtDouble:
        return WriteNumbers(stream, GetDouble());
    case stdvtULong:
    case stdvtLong:
        // Both kinds share one 32-bit form. The saved kind selects the setter on loading, which
        // brings the sign back: a long -1 is written as 4294967295 and read as -1.
        return WriteNumbers(stream, GetULong());
    case stdvtUShort:
    case stdvtShort:
        return WriteNumbers(stream, GetUShort());
    case stdvtBool:
        return WriteNumbers(stream, uint8_t{GetBool()});
    case stdvtFileTime:
        return WriteNumbers(stream, GetFileTime().low, GetFileTime().high);
    case stdvtBlob:
        return WriteSized(stream, GetBlob());
    case stdvtBin16:
        return WriteExactly(stream, GetBin16().bytes.data(), sizeof(Guid::bytes));
    default:
        return false;
    }
}

bool Variant::Load(hlvCSeqStream& stream) {
    int32_t kind = 0;
    Variant loaded;
    if (!ReadNumbers(stream, kind) || !LoadData(stream, static_cast<stdvt>(kind), loaded)) {
        return false;
    }
    loaded.SetOrdinal(GetOrdinal());
    *this = std::move(loaded);
    return true;
}

}  // namespace kest::orbisdb
