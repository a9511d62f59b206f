#pragma once

// The vocabulary of the storage interface, shared by all device libraries. These are the forms in
// memory, with real pointers. The stored and transmitted forms have the same fields in the same
// order, 32-bit pointers and the sizes given as `kWireSize`; they are encoded field by field.

#include <cstddef>
#include <cstdint>

#include "platform/base/calendar.h"
#include "platform/base/guid.h"

namespace kest {

using CEGUID = Guid;        ///< Names a mounted volume.
using CEOID = uint32_t;     ///< Names a database or a record; 0 is none.
using CEPROPID = uint32_t;  ///< Field number in the high half, property type in the low half.

/// A session, enumeration, cursor, stream or extractor: an index into its owner's table.
using CeHandle = uint32_t;
inline constexpr CeHandle kInvalidCeHandle = 0xFFFFFFFF;

// Property types.
inline constexpr uint16_t kPropTypeShort = 2;
inline constexpr uint16_t kPropTypeLong = 3;
inline constexpr uint16_t kPropTypeDouble = 5;
inline constexpr uint16_t kPropTypeBool = 11;
inline constexpr uint16_t kPropTypeUShort = 18;
inline constexpr uint16_t kPropTypeULong = 19;
inline constexpr uint16_t kPropTypeString = 31;
inline constexpr uint16_t kPropTypeFileTime = 64;
inline constexpr uint16_t kPropTypeBlob = 65;
inline constexpr uint16_t kPropTypeStream = 100;  ///< A byte block that can be opened as a stream.
inline constexpr uint16_t kPropTypeBin16 = 101;

constexpr CEPROPID MakePropId(uint16_t field, uint16_t type) {
    return uint32_t{field} << 16 | type;
}
constexpr uint16_t PropType(CEPROPID id) { return static_cast<uint16_t>(id); }
constexpr uint16_t PropField(CEPROPID id) { return static_cast<uint16_t>(id >> 16); }

/// Whether values of this type lie in `CEVALUNION::blob`.
constexpr bool IsBlobPropType(uint16_t type) {
    return type == kPropTypeBlob || type == kPropTypeStream || type == kPropTypeBin16;
}

// CEPROPVAL::flags
inline constexpr uint16_t kPropNotFound = 0x100;  ///< In a read: the record lacks the property.
inline constexpr uint16_t kPropDelete = 0x200;    ///< No value; a write removes the property.

struct CEBLOB {
    uint32_t size;
    uint8_t* data;
};

/// The property type says which member holds. Nothing here owns what it points to.
union CEVALUNION {
    CEBLOB blob;  // First and largest, so that `{}` clears every member.
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    uint32_t boolean;  ///< Any value but 0 is true.
    double real;
    FileTime time;
    char16_t* text;  ///< Zero-terminated; may be null.
};

/// One property of a record.
struct CEPROPVAL {
    static constexpr size_t kWireSize = 16;

    CEPROPID propId = 0;
    uint16_t length = 0;
    uint16_t flags = 0;
    CEVALUNION value{};

    constexpr uint16_t Type() const { return PropType(propId); }
    constexpr bool HasValue() const { return (flags & (kPropNotFound | kPropDelete)) == 0; }
};

/// Describes one property of a database.
struct CEPROPSPEC {
    static constexpr size_t kWireSize = 20;

    uint16_t version = 1;
    CEPROPID propId = 0;
    uint32_t flags = 0;
    char16_t* name = nullptr;  ///< Not owned.
    uint32_t nameLength = 0;   ///< In characters; the buffer's capacity when asking for names.
};

inline constexpr size_t kMaxSortProps = 16;
inline constexpr size_t kMaxSortOrders = 16;
inline constexpr size_t kMaxDatabaseName = 128;   ///< Characters, with the terminator.
inline constexpr size_t kMaxVolumePassword = 40;  ///< Characters, without the terminator.

// SORTORDERSPECEX::keyFlags
inline constexpr uint16_t kSortUnique = 0x200;
inline constexpr uint16_t kSortPrimaryKey = 0x1000;
// SORTORDERSPECEX::propFlags
inline constexpr uint32_t kSortDescending = 1;

/// One index of a database.
struct SORTORDERSPECEX {
    static constexpr size_t kWireSize = 136;

    uint16_t version = 0;  ///< 2 in a sort order that is in use.
    uint16_t propCount = 0;
    uint16_t keyFlags = 0;
    uint16_t reserved = 0;
    CEPROPID propIds[kMaxSortProps] = {};
    uint32_t propFlags[kMaxSortProps] = {};

    bool operator==(const SORTORDERSPECEX&) const = default;
};

// CEDBASEINFOEX::flags: which members are given.
inline constexpr uint32_t kDbValidName = 1;
inline constexpr uint32_t kDbValidType = 2;
inline constexpr uint32_t kDbValidSortOrders = 4;

/// Describes a database.
struct CEDBASEINFOEX {
    static constexpr size_t kWireSize = 2460;

    uint16_t version = 0;  ///< Callers set 2.
    uint16_t sortOrderCount = 0;
    uint32_t flags = 0;
    char16_t name[kMaxDatabaseName] = {};
    uint32_t type = 0;
    uint32_t recordCount = 0;
    uint32_t size = 0;
    FileTime lastModified{};
    SORTORDERSPECEX sortOrders[kMaxSortOrders] = {};

    bool operator==(const CEDBASEINFOEX&) const = default;
};

inline constexpr uint16_t kObjectTypeDatabase = 3;
inline constexpr uint16_t kObjectTypeRecord = 4;

/// What an object identifier stands for.
struct CEOIDINFOEX {
    static constexpr size_t kWireSize = 2464;

    uint16_t version = 0;  ///< Callers set 2.
    uint16_t objectType = 0;
    CEDBASEINFOEX database;
};

/// Describes the database behind a cursor.
struct BY_HANDLE_DB_INFORMATION {
    static constexpr size_t kWireSize = 2484;

    uint16_t version = 0;  ///< Callers set 2.
    uint16_t reserved = 0;
    CEGUID volume;
    CEOID oid = 0;
    CEDBASEINFOEX database;
};

// CEVOLUMEOPTIONS::flags: which members are given.
inline constexpr uint32_t kVolumeBufferPool = 1;
inline constexpr uint32_t kVolumeAutoShrink = 2;
inline constexpr uint32_t kVolumeFlushInterval = 4;
inline constexpr uint32_t kVolumePassword = 0x20;

struct CEVOLUMEOPTIONS {
    static constexpr size_t kWireSize = 112;

    uint16_t version = 0;         ///< Callers set 1.
    uint32_t bufferPoolSize = 0;  ///< In bytes.
    uint32_t autoShrinkPercent = 0;
    uint32_t flushInterval = 0;
    uint32_t reserved[2] = {};
    char16_t password[kMaxVolumePassword + 1] = {};
    uint32_t flags = 0;
};

/// A request for change notices. No back end sends any, so only null is ever passed.
struct CENOTIFYREQUEST;

// How a volume or file is opened.
inline constexpr uint32_t kCreateNew = 1;
inline constexpr uint32_t kCreateAlways = 2;
inline constexpr uint32_t kOpenExisting = 3;
inline constexpr uint32_t kOpenAlways = 4;
inline constexpr uint32_t kTruncateExisting = 5;

// Access to a stream or file.
inline constexpr uint32_t kAccessRead = 0x80000000;
inline constexpr uint32_t kAccessWrite = 0x40000000;

// Where a seek in a stream or file counts from.
inline constexpr uint32_t kStreamSeekSet = 0;
inline constexpr uint32_t kStreamSeekCurrent = 1;
inline constexpr uint32_t kStreamSeekEnd = 2;

// Kinds of seek in a database.
inline constexpr uint32_t kSeekOid = 1;
inline constexpr uint32_t kSeekBeginning = 2;
inline constexpr uint32_t kSeekEnd = 4;
inline constexpr uint32_t kSeekCurrent = 8;
inline constexpr uint32_t kSeekValueSmaller = 16;
inline constexpr uint32_t kSeekValueFirstEqual = 32;
inline constexpr uint32_t kSeekValueGreater = 64;
inline constexpr uint32_t kSeekValueNextEqual = 128;
inline constexpr uint32_t kSeekPrefix = 256;  ///< Added to kSeekValueFirstEqual.
inline constexpr uint32_t kSeekValueGreaterOrEqual = 512;
inline constexpr uint32_t kSeekValueSmallerOrEqual = 1024;

}  // namespace kest
