#pragma once

#include <concepts>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/x_object.h"
#include "core/x_string.h"
#include "platform/base/byte_order.h"

namespace kest {

class XFile;
class XTime;
class XTimeSpan;

/// A buffered binary stream of values, strings and object graphs over a file, in one direction,
/// which is not checked. docs/formats/archive.md gives the bytes. Bad data throws an
/// XArchiveException pointer; the file's own exceptions pass through.
class XArchive {
public:
    enum Mode : uint32_t { kStore = 0, kLoad = 1, kNoFlushOnDelete = 2 };
    static constexpr uint32_t kUnknownSchema = 0xFFFFFFFF;

    /// `file` and `buffer` stay the caller's. The buffer size is at least 128; a smaller `buffer`
    /// is ignored. Without one, a memory file's own memory is used.
    XArchive(XFile* file, uint32_t mode, int bufferSize = 4096, void* buffer = nullptr);
    XArchive(const XArchive&) = delete;
    XArchive& operator=(const XArchive&) = delete;
    /// Flushes silently. Call Close to learn whether the last bytes reached the file.
    ~XArchive();

    bool IsLoading() const { return m_mode & kLoad; }
    bool IsStoring() const { return !IsLoading(); }

    /// Brings the file's position to the archive's.
    void Flush();
    /// These let go of the file, with and without flushing. They do not close it.
    void Close();
    void Abort();

    /// Fewer bytes than asked for only at the end of the file.
    size_t Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);

    /// The characters alone.
    void WriteString(const char* text);
    /// One line, ended by LF, CR or CR LF, of at most |size| characters; `buffer` needs room for
    /// one more. A negative size keeps the last byte of the line end. Null at the end of the file.
    char* ReadString(char* buffer, int size);
    /// One line of any length without its line end. False at the end of the file.
    bool ReadString(XString& line);

    template <std::integral Value>
    requires(sizeof(Value) <= 4) XArchive& operator<<(Value value) {
        uint8_t bytes[sizeof value];
        StoreLittle(bytes, value);
        Write(bytes, sizeof bytes);
        return *this;
    }

    template <std::integral Value>
    requires(sizeof(Value) <= 4) XArchive& operator>>(Value& value) {
        uint8_t bytes[sizeof value];
        ReadExactly(bytes, sizeof bytes);
        value = LoadLittle<Value>(bytes);
        return *this;
    }

    XArchive& operator<<(const XString& text);
    XArchive& operator>>(XString& text);
    XArchive& operator<<(XTime time);
    XArchive& operator>>(XTime& time);
    XArchive& operator<<(XTimeSpan span);
    XArchive& operator>>(XTimeSpan& span);

    void WriteCount(uint32_t count);
    uint32_t ReadCount();
    /// A count that is safe to allocate for: one beyond the bytes left throws "end of file".
    int ReadElementCount();

    /// An object is written once; further writes refer to it, and read back as the same pointer.
    void WriteObject(const XObject* object);
    /// The caller owns each new object. One whose Serialize throws is deleted.
    XObject* ReadObject(const XRuntimeClass* requested);

    XArchive& operator<<(const XObject* object) {
        WriteObject(object);
        return *this;
    }

    /// Accepts null and objects of `Class`, which must have a record of its own.
    template <std::derived_from<XObject> Class>
    XArchive& operator>>(Class*& object) {
        object = static_cast<Class*>(
            ReadObject(std::same_as<Class, XObject> ? nullptr : &Class::kClass));
        return *this;
    }

    void WriteClass(const XRuntimeClass* record);
    /// Without `schema` the schema read goes to GetObjectSchema. When the reference is to an object
    /// the result is null and `tag` receives its index; without `tag` that is an error.
    const XRuntimeClass* ReadClass(const XRuntimeClass* requested = nullptr,
                                   uint32_t* schema = nullptr, uint32_t* tag = nullptr);
    void SerializeClass(const XRuntimeClass* record);
    /// The stored schema of the object being loaded, once; then kUnknownSchema.
    uint32_t GetObjectSchema();
    /// Gives an object an index without writing it. Both directions must do so at the same point.
    void MapObject(const XObject* object);

    void* m_document = nullptr;  ///< For the caller's use.

private:
    /// What an index stands for when loading: a class, or else an object.
    struct Loaded {
        const XRuntimeClass* record = nullptr;
        uint32_t schema = 0;
        XObject* object = nullptr;
    };

    XFile& File() const;
    size_t Buffered() const { return m_end - m_current; }
    void NextWindow();
    void ReadExactly(void* buffer, size_t count);
    void RequireBytes(uint64_t count);
    int PeekByte();
    int ReadLineByte();

    void WriteReference(uint32_t tag);
    uint32_t ReadReference();
    void Remember(const void* stored);
    void Remember(Loaded loaded);
    Loaded Recall(uint32_t index, bool isClass) const;
    Loaded ReadNewClass();
    XObject* ReadNewObject(const XRuntimeClass& record, uint32_t schema);

    XFile* m_file;
    XString m_fileName;
    uint32_t m_mode;

    size_t m_bufferSize;
    std::vector<uint8_t> m_ownBuffer;
    uint8_t* m_buffer = nullptr;  ///< Null when the file lends its memory.
    // The window in use: bytes to read, or room to write. Empty after a flush.
    uint8_t* m_start = nullptr;
    uint8_t* m_current = nullptr;
    uint8_t* m_end = nullptr;

    // Index 0 is the null object.
    uint32_t m_mapCount = 1;
    std::unordered_map<const void*, uint32_t> m_stored{{nullptr, 0}};
    std::vector<Loaded> m_loaded;
    uint32_t m_objectSchema = kUnknownSchema;
    int m_depth = 0;
};

}  // namespace kest
