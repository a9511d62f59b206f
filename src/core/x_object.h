#pragma once

#include <cstdint>
#include <string_view>

namespace kest {

class XArchive;
class XObject;

/// The schema of a class that cannot be serialised.
constexpr uint32_t kNoSchema = 0xFFFF;
/// Set in the schema of a class that can load any version of itself.
constexpr uint32_t kVersionableSchema = 0x80000000;

/// What is known about a class at run time. Each class has one, its static member `kClass`.
struct XRuntimeClass {
    const char* className;
    int32_t objectSize;
    uint32_t schema;
    XObject* (*create)();  ///< Null when the class cannot be created from its record.
    const XRuntimeClass* baseClass;
    mutable const XRuntimeClass* nextClass = nullptr;  ///< The link of the class registry.

    /// The record of a class that cannot be serialised.
    template <typename Class>
    static constexpr XRuntimeClass Of(const char* name, const XRuntimeClass* base) {
        return {name, sizeof(Class), kNoSchema, nullptr, base};
    }

    /// The record of a serialisable class. Archives can load it once XClassInit has seen it.
    template <typename Class>
    static constexpr XRuntimeClass Serializable(const char* name, const XRuntimeClass* base,
                                                uint32_t schema = 0) {
        return {name, sizeof(Class), schema, []() -> XObject* { return new Class; }, base};
    }

    bool IsDerivedFrom(const XRuntimeClass* other) const;

    /// A new object that the caller owns; null when there is no creation function or it throws an
    /// XException.
    XObject* CreateObject() const;

    void Store(XArchive& archive) const;
    /// Reads what Store wrote. Null when the record is cut short or names no registered class.
    static const XRuntimeClass* Load(XArchive& archive, uint32_t* schema);
};

/// The root of the core classes.
class XObject {
public:
    static const XRuntimeClass kClass;

    XObject() = default;
    XObject(const XObject&) = delete;
    XObject& operator=(const XObject&) = delete;
    virtual ~XObject() = default;

    virtual const XRuntimeClass* GetRuntimeClass() const { return &kClass; }
    /// Stores or loads the object's data, of which this class has none.
    virtual void Serialize(XArchive&) {}

    bool IsKindOf(const XRuntimeClass* other) const {
        return GetRuntimeClass()->IsDerivedFrom(other);
    }
    bool IsSerializable() const { return GetRuntimeClass()->schema != kNoSchema; }
};

/// `object` when it is of that class or of one derived from it; otherwise null.
XObject* XDynamicDownCast(const XRuntimeClass* wanted, XObject* object);

/// Enters a class into the registry, unless it is there already. Not thread-safe: register classes
/// before archives are used on several threads.
void XClassInit(const XRuntimeClass* record);

/// Registers the library's own serialisable classes, once, and returns true.
bool XInitialize();

/// The registered class of exactly that name, or null.
const XRuntimeClass* XFindClass(std::string_view name);

}  // namespace kest
