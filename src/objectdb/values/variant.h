#pragma once

#include <optional>

#include "objectdb/values/value_kind.h"
#include "platform/base/ce_types.h"
#include "platform/base/types.h"

namespace kest::orbisdb {

class hlvCSeqStream;

/// Values in the form in which the storage exchanges them.
struct hlvCEdbVarData : CEPROPVAL {};

template <typename Data>
class hlvCStdVariantT;

using Variant = hlvCStdVariantT<hlvCEdbVarData>;

/// One value: a field, a key, a constant or a parameter. It is a CEPROPVAL that owns its text or
/// bytes, so an array of variants goes to the storage as it is.
///
/// The high half of the property id is the ordinal of the field that the value belongs to. Setters,
/// Clear and Copy leave it alone; copy construction and assignment take the source's.
template <>
class hlvCStdVariantT<hlvCEdbVarData> : public hlvCEdbVarData {
public:
    /// Empty.
    hlvCStdVariantT() { SetVarType(stdvtEmpty); }
    explicit hlvCStdVariantT(int32_t number) { SetLong(number); }
    explicit hlvCStdVariantT(double number) { SetDouble(number); }
    explicit hlvCStdVariantT(const char16_t* text) { SetString(text); }
    explicit hlvCStdVariantT(FileTime time) { SetFileTime(time); }
    /// A deep copy, with the source's property id and flags.
    explicit hlvCStdVariantT(const CEPROPVAL& source);
    hlvCStdVariantT(const Variant& source) : Variant(static_cast<const CEPROPVAL&>(source)) {}
    hlvCStdVariantT(Variant&& source) noexcept;
    Variant& operator=(Variant source) noexcept;
    ~hlvCStdVariantT() { Clear(); }

    /// Frees what the value owns and makes it empty.
    void Clear();
    /// Takes the value of `source` but not its ordinal; stdvtOther changes nothing.
    void Copy(const Variant& source);

    bool IsEmpty() const { return !HasValue(); }
    stdvt GetVarType() const { return IsEmpty() ? stdvtEmpty : StdvtFromPropType(propId); }
    uint16_t GetOrdinal() const { return PropField(propId); }
    void SetOrdinal(uint16_t ordinal) { propId = MakePropId(ordinal, Type()); }

    // Every setter frees the text or bytes that the value held before.

    void SetDouble(double number) { Store(stdvtDouble).real = number; }
    void SetFloat(float number) { SetNumber(stdvtFloat, number); }
    void SetULong(uint32_t number) { Store(stdvtULong).u32 = number; }
    void SetUShort(uint16_t number) { Store(stdvtUShort).u16 = number; }
    void SetUChar(uint8_t number) { SetLong(number); }
    void SetLong(int32_t number) { Store(stdvtLong).i32 = number; }
    void SetInt(int32_t number) { SetLong(number); }
    void SetShort(int16_t number) { Store(stdvtShort).i16 = number; }
    void SetChar(int8_t number) { SetLong(number); }

    void SetBool(uint8_t truth);
    void SetFileTime(FileTime time);
    /// These copy their argument, which may lie inside this value. Null gives a string without
    /// text or a block without bytes, and neither is an empty value.
    void SetString(const char16_t* text);
    void SetBlob(uint32_t size, const void* bytes);
    void SetBin16(const Guid& bytes);

    /// A getter answers 0, false, null or nothing for a value of another kind. The signed and
    /// unsigned kinds of one width read each other's bits, and a 16-byte value reads as a block.
    double GetDouble() const { return Holds(stdvtDouble) ? value.real : 0; }
    uint32_t GetULong() const { return Holds(stdvtULong, stdvtLong) ? value.u32 : 0; }
    int32_t GetLong() const { return Holds(stdvtLong, stdvtULong) ? value.i32 : 0; }
    uint16_t GetUShort() const { return Holds(stdvtUShort, stdvtShort) ? value.u16 : 0; }
    int16_t GetShort() const { return Holds(stdvtShort, stdvtUShort) ? value.i16 : 0; }
    bool GetBool() const { return Holds(stdvtBool) && value.boolean != 0; }
    FileTime GetFileTime() const { return Holds(stdvtFileTime) ? value.time : FileTime{}; }
    const char16_t* GetString() const { return Holds(stdvtString) ? value.text : nullptr; }
    ByteSpan GetBlob() const;
    Guid GetBin16() const;
    /// The exact value of any number, and 0 or 1 for a boolean; nothing for other kinds.
    std::optional<double> GetNumber() const;

    /// Converts the value into `target` (null: in place), which gets this value's ordinal. False,
    /// with nothing changed, when there is no such conversion. Narrowing wraps and succeeds. Times,
    /// blocks and 16-byte values do not convert to their own kind, and an empty value never does.
    bool ChangeType(stdvt kind, Variant* target = nullptr);
    /// Makes the value fit the field `fieldPropId`: converts it unless it is empty or already of
    /// that kind, and gives it that property id. False, with nothing changed, when it cannot.
    bool FitToField(CEPROPID fieldPropId);

    /// Numbers compare across kinds, and with texts that read as numbers. Empty values and blocks
    /// compare with nothing. A boolean compares with a number only as the left side.
    hlvCompareResult Compare(const Variant& other) const;
    bool IsLessOrEqual(const Variant& other) const;
    /// Like Compare, except that a text is never read as a number.
    hlvCompareResult CompareWithLong(int32_t number) const;
    /// Whether the whole text matches `pattern`, in which "%" is any run of characters and "?" is
    /// one. Case counts. An empty pattern, or a value that is no text, never matches.
    bool Like(const char16_t* pattern) const;

    // The operators answer false, with the value unchanged, for operands that they are not
    // defined on.

    /// '*', '/', '+' or '-' in the wider of the two types; integers wrap. '+' joins a text on the
    /// left with a text or number, and a text on the right of a number is read as one.
    bool BinaryOp(char operation, const Variant& right);
    /// '&' or '|' on numbers and booleans. The value itself does not change.
    bool LogicOp(char operation, bool& result, const Variant& right) const;
    /// '-' or '!'.
    bool UnaryOp(char operation);

    /// The stream form: the kind as a 32-bit number, then the data. A failed load changes nothing.
    bool Save(hlvCSeqStream& stream) const;
    bool Load(hlvCSeqStream& stream);

private:
    template <typename... Kinds>
    bool Holds(Kinds... kinds) const {
        const stdvt kind = GetVarType();
        return ((kind == kinds) || ...);
    }
    /// Relabels the value without converting or freeing it. Private, for a text relabelled as a
    /// number would leak, and a number relabelled as a text would be freed.
    void SetVarType(stdvt kind);
    /// Frees what the value owns and gives it `kind`, with its union cleared for the caller.
    CEVALUNION& Store(stdvt kind);
    /// Stores `number` as the numeric kind given, cut towards zero and wrapped to fit.
    void SetNumber(stdvt kind, double number);
    bool Coerce(stdvt kind, Variant& result) const;
    bool CoerceText(stdvt kind, Variant& result) const;
    bool CoerceNumber(stdvt kind, Variant& result) const;
    bool AppendText(const Variant& right);
};

static_assert(sizeof(Variant) == sizeof(CEPROPVAL));

}  // namespace kest::orbisdb
