#include "gpxexchange/typed/context.h"

#include <functional>
#include <vector>

#include "gpxexchange/typed/objects.h"
#include "objectdb/orbisdb.h"

namespace kest::tracklane {

void hlvCRuzContext::Open(const OpenParameters& parameters, const hlvstring_t& baseFolder) {
    hlvCOdbInit init;
    init.m_strFolder = baseFolder;
    init.m_strVolume = parameters.volumePath;
    init.m_strLayout = parameters.layoutPath;
    init.m_lBufferPoolKB = parameters.bufferPoolKb;
    init.m_lFlags = parameters.contextFlags;
    if (parameters.password.length() > 0) init.m_strPassword = parameters.password;
    if (parameters.remote) {
        init.m_bRemote = true;
        init.m_strConnectArg = parameters.connectArgument;
        init.m_strLinkName = parameters.linkName;
    }

    hlvCOdbContextPtr opened;
    Check(RUZOpen(&init, &opened));
    Require(opened != nullptr);
    m_context = opened;
}

void hlvCRuzContext::Release() {
    if (m_context) m_context->PrintLeaks();
    m_context.Release();
}

Status hlvCRuzContext::Close() const { return m_context ? m_context->Close() : kOk; }

Status hlvCRuzContext::Clone(hlvCRuzContext& clone) const {
    hlvCOdbContextPtr cloned;
    ORBISDB_RETURN_IF_FAILED(Forward(&hlvCOdbContext::Clone, &cloned));
    clone.Attach(cloned);
    return kOk;
}

void hlvCRuzContext::RegisterNotificationSink(hlvCOdbNotificationSink* sink) const {
    if (m_context) m_context->RegisterNotificationSink(sink);
}

void hlvCRuzContext::RevokeNotificationSink(hlvCOdbNotificationSink* sink) const {
    if (m_context) m_context->RevokeNotificationSink(sink);
}

hlvCRuzQuery hlvCRuzContext::IndexQuery(const char16_t* indexName, hlvSeekType seekType,
                                        std::initializer_list<Variant> keys) {
    const hlvCRuzQueryPivot pivot(seekType, indexName);
    pivot.GetIndexPoints()->Values() = keys;
    hlvCRuzQuery query;
    query.SetQueryPivot(pivot);
    return query;
}

hlvCRuzCollectionRO<hlvCRuzRoot> hlvCRuzContext::Search(const hlvstring_t& text,
                                                        const hlvCRuzObjectTypes& types) const {
    return hlvCRuzCollectionRO<hlvCRuzRoot>(
        hlvBCRuzCollectionRW::OverNames(m_context, text, types.Get()));
}

Status hlvCRuzContext::CreateTableExtractor(int32_t table, const hlvCRuzColumnList& columns,
                                            hlvCRuzExtractor& extractor) const {
    const std::vector<int32_t>& list = columns.GetColumns();
    hlvCOdbObjectPtr<hlvCOdbExtractor> created;
    ORBISDB_RETURN_IF_FAILED(Forward(&hlvCOdbContext::CreateTableExtractor, table,
                                     columns.GetFormat(), list.data(),
                                     static_cast<int32_t>(list.size()), &created));
    extractor = hlvCRuzExtractor(created);
    return kOk;
}

Status hlvCRuzContext::SuppressDummies(int32_t kinds) const {
    if (kinds & kDummyGeoPoints) {
        const hlvSuppressExcl ownFix{hlvSuppressExcl::kAlways, hlvCRuzGpsFix::kTypeId};
        ORBISDB_RETURN_IF_FAILED(SuppressDummyObjects(
            hlvCRuzGeoPoint::kTypeId, kSuppressIgnoreOwners | kSuppressScanKeys, &ownFix, 1));
    }
    return kinds & kDummyRoots ? SuppressDummyObjects(kRootTable, 0, nullptr, 0) : kOk;
}

std::optional<int32_t> hlvCRuzContext::LookUpOid(Status (hlvCOdbContext::*lookUp)(int32_t,
                                                                                  int32_t*),
                                                 int32_t oid) const {
    int32_t other = 0;
    const Status status = Forward(lookUp, oid, &other);
    if (status == kErrNotAnObject) return std::nullopt;
    Check(status);
    return other;
}

std::optional<hlvstring_t> hlvCRuzContext::GetSystemVariable(const char16_t* name) const {
    hlvstring_t value;
    if (Check(Forward(&hlvCOdbContext::GetSystemVariable, name, std::ref(value))) != kOk)
        return std::nullopt;
    return value;
}

}  // namespace kest::tracklane
