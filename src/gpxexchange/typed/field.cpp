#include "gpxexchange/typed/field.h"

namespace kest::tracklane {

Variant ColumnCodec<bool>::Store(bool value) {
    Variant stored;
    stored.SetBool(value);
    return stored;
}

Variant ColumnCodec<Guid>::Store(const Guid& value) {
    Variant stored;
    stored.SetBin16(value);
    return stored;
}

hlvstring_t LongTextCodec::Load(const Variant& stored) {
    return hlvstring_t(TextFromBytes(stored.GetBlob().data(), stored.GetBlob().size()));
}

Variant LongTextCodec::Store(const hlvstring_t& value) {
    Variant stored;
    stored.SetBlob((value.length() + 1) * sizeof(char16_t), value.c_str() ? value.c_str() : u"");
    return stored;
}

bool hlvBCRuzFieldRW::IsNull() const {
    const Variant* stored = m_record ? m_record->GetField(m_column) : nullptr;
    return !stored || stored->IsEmpty();
}

Status hlvBCRuzFieldRW::FetchStored(stdvt kind, const Variant*& stored) const {
    if (!m_record) return kErrNotAnObject;
    stored = m_record->GetField(m_column);
    if (!stored) return kErrNoSuchOrdinal;
    if (stored->IsEmpty()) return kErrNullValue;
    const bool loadable =
        stored->GetVarType() == kind && (kind != stdvtBlob || stored->GetBlob().data());
    return loadable ? kOk : kErrCatastrophic;
}

Status hlvBCRuzFieldRW::SetNull() const {
    if (!m_record) return kErrNotAnObject;
    return StoreValue(Variant()) ? kOk : kErrInternal;
}

}  // namespace kest::tracklane
