#pragma once

#include "gpxexchange/typed/coded_value.h"
#include "objectdb/records/record.h"

namespace kest::tracklane {

/// How values of a type lie in a column: `kKind` is what Load may be given.
template <class T>
struct ColumnCodec;

template <class T, stdvt Kind, T (Variant::*Getter)() const>
struct PlainCodec {
    static constexpr stdvt kKind = Kind;
    static T Load(const Variant& stored) { return (stored.*Getter)(); }
    static Variant Store(T value) { return Variant(value); }
};

template <>
struct ColumnCodec<int32_t> : PlainCodec<int32_t, stdvtLong, &Variant::GetLong> {};
template <>
struct ColumnCodec<double> : PlainCodec<double, stdvtDouble, &Variant::GetDouble> {};
template <>
struct ColumnCodec<FileTime> : PlainCodec<FileTime, stdvtFileTime, &Variant::GetFileTime> {};

template <>
struct ColumnCodec<bool> {
    static constexpr stdvt kKind = stdvtBool;
    static bool Load(const Variant& stored) { return stored.GetBool(); }
    static Variant Store(bool value);
};

template <>
struct ColumnCodec<Guid> {
    static constexpr stdvt kKind = stdvtBin16;
    static Guid Load(const Variant& stored) { return stored.GetBin16(); }
    static Variant Store(const Guid& value);
};

/// A string without text is stored as an empty text, not as NULL.
template <>
struct ColumnCodec<hlvstring_t> {
    static constexpr stdvt kKind = stdvtString;
    static hlvstring_t Load(const Variant& stored) {
        return hlvstring_t(ViewOrEmpty(stored.GetString()));
    }
    static Variant Store(const hlvstring_t& value) {
        return Variant(value.c_str() ? value.c_str() : u"");
    }
};

/// Text of any length, as a block of UTF-16 with its terminator.
struct LongTextCodec {
    static constexpr stdvt kKind = stdvtBlob;
    static hlvstring_t Load(const Variant& stored);
    static Variant Store(const hlvstring_t& value);
};

template <const auto& Words>
struct ColumnCodec<CodedValue<Words>> {
    static constexpr stdvt kKind = stdvtLong;
    static CodedValue<Words> Load(const Variant& stored) {
        return CodedValue<Words>(stored.GetLong());
    }
    static Variant Store(CodedValue<Words> value) { return value.ToVariant(); }
};

/// One column, counted from 1, of a record that may be null.
class hlvBCRuzFieldRW {
public:
    hlvBCRuzFieldRW(hlvCOdbRecord* record, uint16_t column) : m_record(record), m_column(column) {}
    hlvBCRuzFieldRW(const hlvBCRuzFieldRW&) = default;
    /// It would point the accessor elsewhere where a copy of the value is meant.
    hlvBCRuzFieldRW& operator=(const hlvBCRuzFieldRW&) = delete;

    /// Also true without a record or such a column.
    bool IsNull() const;

protected:
    /// Fails with kErrNotAnObject, kErrNoSuchOrdinal, kErrNullValue or, for a value of another
    /// kind, kErrCatastrophic.
    Status FetchStored(stdvt kind, const Variant*& stored) const;
    bool StoreValue(const Variant& value) const {
        return m_record && m_record->SetField(m_column, value);
    }
    Status SetNull() const;

private:
    hlvCOdbRecordPtr m_record;
    uint16_t m_column;
};

template <class T, class Codec = ColumnCodec<T>>
class hlvCRuzFieldRO : public hlvBCRuzFieldRW {
public:
    using hlvBCRuzFieldRW::hlvBCRuzFieldRW;

    Status Fetch(T& value) const {
        const Variant* stored = nullptr;
        ORBISDB_RETURN_IF_FAILED(FetchStored(Codec::kKind, stored));
        value = Codec::Load(*stored);
        return kOk;
    }
    /// Throws for NULL too.
    T Get() const {
        T value{};
        Check(Fetch(value));
        return value;
    }
};

template <class T, class Codec = ColumnCodec<T>>
class hlvCRuzFieldRW : public hlvCRuzFieldRO<T, Codec> {
public:
    using hlvCRuzFieldRO<T, Codec>::hlvCRuzFieldRO;
    using hlvBCRuzFieldRW::SetNull;

    /// Changes the record in memory.
    bool Set(const T& value) const { return this->StoreValue(Codec::Store(value)); }
    const hlvCRuzFieldRW& operator=(const T& value) const {
        Require(Set(value), kErrNoSuchOrdinal);
        return *this;
    }
};

using hlvCRuzTextRW = hlvCRuzFieldRW<hlvstring_t, LongTextCodec>;

}  // namespace kest::tracklane
