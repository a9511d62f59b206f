// XArchive: references to objects and classes.

#include <cstdint>
#include <memory>
#include <utility>

#include "core/x_archive.h"
#include "core/x_archive_tag.h"
#include "core/x_exception.h"
#include "platform/base/scope_guard.h"

namespace kest {
namespace {

using namespace archive_tag;

constexpr uint32_t kNewClassTag = 0xFFFFFFFF;
constexpr uint32_t kLastIndex = 0x3FFFFFFD;

// Deeper nesting is taken for damage, before it exhausts the stack.
constexpr int kMaximumDepth = 1000;

}  // namespace

void XArchive::WriteReference(uint32_t tag) {
    const uint32_t index = tag & ~kClassBit;
    if (index >= kBigIndexMarker) {
        *this << kBigIndexMarker << tag;
    } else {
        *this << static_cast<uint16_t>(tag & kClassBit ? index | kShortClassBit : index);
    }
}

uint32_t XArchive::ReadReference() {
    uint16_t shortTag = 0;
    *this >> shortTag;
    if (shortTag == kNewClassMarker) return kNewClassTag;
    return Widen(shortTag, [this] {
        uint32_t tag = 0;
        *this >> tag;
        return tag;
    });
}

void XArchive::Remember(const void* stored) {
    if (m_mapCount > kLastIndex) XThrowArchiveException(XArchiveException::kBadIndex, m_fileName);
    m_stored[stored] = m_mapCount++;
}

void XArchive::Remember(Loaded loaded) {
    if (m_loaded.size() > kLastIndex)
        XThrowArchiveException(XArchiveException::kBadIndex, m_fileName);
    m_loaded.push_back(loaded);
}

XArchive::Loaded XArchive::Recall(uint32_t index, bool isClass) const {
    if (index >= m_loaded.size() || (m_loaded[index].record != nullptr) != isClass) {
        XThrowArchiveException(XArchiveException::kBadIndex, m_fileName);
    }
    return m_loaded[index];
}

void XArchive::MapObject(const XObject* object) {
    if (!object) return;
    if (IsStoring()) {
        Remember(object);
    } else {
        Remember(Loaded{.object = const_cast<XObject*>(object)});
    }
}

void XArchive::WriteClass(const XRuntimeClass* record) {
    if (record->schema == kNoSchema) XThrowNotSupportedException();
    if (const auto known = m_stored.find(record); known != m_stored.end()) {
        return WriteReference(kClassBit | known->second);
    }
    *this << kNewClassMarker;
    record->Store(*this);
    Remember(record);
}

void XArchive::WriteObject(const XObject* object) {
    if (const auto known = m_stored.find(object); known != m_stored.end())
        return WriteReference(known->second);
    WriteClass(object->GetRuntimeClass());
    Remember(object);
    // Serialize serves both directions, so it cannot be const; storing changes nothing.
    const_cast<XObject*>(object)->Serialize(*this);
}

XArchive::Loaded XArchive::ReadNewClass() {
    Loaded loaded;
    loaded.record = XRuntimeClass::Load(*this, &loaded.schema);
    if (!loaded.record) XThrowArchiveException(XArchiveException::kBadClass, m_fileName);
    if (loaded.schema != loaded.record->schema && !(loaded.record->schema & kVersionableSchema)) {
        XThrowArchiveException(XArchiveException::kBadSchema, m_fileName);
    }
    Remember(loaded);
    return loaded;
}

const XRuntimeClass* XArchive::ReadClass(const XRuntimeClass* requested, uint32_t* schema,
                                         uint32_t* tag) {
    if (requested && requested->schema == kNoSchema) XThrowNotSupportedException();
    const uint32_t reference = ReadReference();
    if (tag) *tag = reference;
    if (!(reference & kClassBit)) {
        if (!tag) XThrowArchiveException(XArchiveException::kBadIndex, m_fileName);
        return nullptr;
    }

    const Loaded loaded =
        reference == kNewClassTag ? ReadNewClass() : Recall(reference & ~kClassBit, true);
    if (requested && !loaded.record->IsDerivedFrom(requested)) {
        XThrowArchiveException(XArchiveException::kBadClass, m_fileName);
    }
    (schema ? *schema : m_objectSchema) = loaded.schema;
    return loaded.record;
}

XObject* XArchive::ReadNewObject(const XRuntimeClass& record, uint32_t schema) {
    if (m_depth >= kMaximumDepth) XThrowArchiveException(XArchiveException::kBadIndex, m_fileName);
    std::unique_ptr<XObject> object(record.CreateObject());
    if (!object) XThrowMemoryException();

    const size_t index = m_loaded.size();
    MapObject(object.get());
    ScopeGuard forget([&] { m_loaded[index].object = nullptr; });
    const ScopedValue depth(m_depth, m_depth + 1);
    const ScopedValue objectSchema(m_objectSchema, schema);
    object->Serialize(*this);
    forget.Dismiss();
    return object.release();
}

XObject* XArchive::ReadObject(const XRuntimeClass* requested) {
    uint32_t schema = 0;
    uint32_t tag = 0;
    if (const auto* record = ReadClass(requested, &schema, &tag))
        return ReadNewObject(*record, schema);

    XObject* object = Recall(tag, false).object;
    if (object && requested && !object->IsKindOf(requested)) {
        XThrowArchiveException(XArchiveException::kBadClass, m_fileName);
    }
    return object;
}

void XArchive::SerializeClass(const XRuntimeClass* record) {
    if (IsStoring()) {
        WriteClass(record);
    } else {
        ReadClass(record);
    }
}

uint32_t XArchive::GetObjectSchema() { return std::exchange(m_objectSchema, kUnknownSchema); }

}  // namespace kest
