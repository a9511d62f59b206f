/*
 * Opens the SQLite file behind a volume in two steps. LockVolumeFile creates or opens the file and
 * takes the lock; LoadVolumeHeader then works through a connection, lays out a blank file if
 * permitted, and reads the single row of volume data. The password is kept only as a salted hash,
 * which Accepts computes again from the stored salt to compare.
 */
#include "storage/engine/volume_file.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/file.h>

#include "platform/base/byte_reader.h"
#include "platform/base/ce_types.h"
#include "storage/common/failure.h"
#include "storage/engine/sql_connection.h"

namespace kest::localstore {
namespace {

using storage::Require;

constexpr int64_t kApplicationId = 0x4B535631;  // "KSV1"
// The script leaves its transaction open on purpose: Format adds the volume row and only then
// commits, so tables and row appear together or not at all. The journal mode comes before BEGIN
// because SQLite cannot switch to WAL inside a transaction.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    BEGIN;
    PRAGMA application_id = 0x4B535631;
    CREATE TABLE volume(guid BLOB, next_id INTEGER, salt BLOB, password_hash BLOB);
    CREATE TABLE tables(id INTEGER PRIMARY KEY, definition BLOB);
    CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB);
    CREATE TABLE keys(key BLOB PRIMARY KEY) WITHOUT ROWID;
)";

constexpr size_t kSaltSize = 16;
constexpr int kHashSize = 32;
constexpr int kHashRounds = 100'000;

Bytes HashPassword(std::u16string_view password, ByteSpan salt) {
    // No password gives an empty hash, not the hash of an empty text.
    if (password.empty()) return {};
    Bytes hash(kHashSize);
    // The hash covers the UTF-16 units as they lie in memory, and the length is in bytes: four
    // units count as 8.
    Require(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                              static_cast<int>(password.size() * sizeof(char16_t)), salt.data(),
                              static_cast<int>(salt.size()), kHashRounds, EVP_sha256(), kHashSize,
                              hash.data()) == 1,
            kErrorGenFailure);
    return hash;
}

int64_t ReadInteger(SqlConnection& sql, const char* statement) {
    SqlQuery query = sql.Query(statement);
    return query.Step() ? query.Integer(0) : 0;
}

void Format(SqlConnection& sql, std::u16string_view password) {
    Bytes salt(kSaltSize);
    FillRandom(salt);
    sql.SetDurable(false);
    sql.RunScript(kSchema);
    sql.Run("INSERT INTO volume VALUES(?, 1, ?, ?)", Guid::Create().bytes, salt,
            HashPassword(password, salt));
    sql.Run("COMMIT");
}

// Reads errno, so nothing that may change it can stand between the failed call and this one.
// ENOENT while creating means that a directory of the path is missing, otherwise the file itself.
[[noreturn]] void FailToOpen(bool creating) {
    if (errno == EEXIST) storage::Fail(kErrorAlreadyExists);
    storage::Fail(errno == ENOENT && creating ? kErrorPathNotFound : ErrorFromErrno(errno));
}

}  // namespace

UniqueFd LockVolumeFile(const Path& path, uint32_t mode) {
    const bool creating = mode != kOpenExisting;
    // O_TRUNC is not used for kCreateAlways: the file may be emptied only once the lock is held,
    // or a volume open elsewhere would lose its contents.
    const int flags = (creating ? O_CREAT : 0) | (mode == kCreateNew ? O_EXCL : 0);
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CLOEXEC | flags, 0666));
    if (!file) FailToOpen(creating);
    Require(::flock(file.Get(), LOCK_EX | LOCK_NB) == 0, kErrorSharingViolation);
    // SQLite discards a write-ahead log that it finds beside an empty file.
    if (mode == kCreateAlways && ::ftruncate(file.Get(), 0) != 0) FailToOpen(creating);
    return file;
}

bool VolumeHeader::Accepts(std::u16string_view password) const {
    const Bytes hash = HashPassword(password, salt);
    // The lengths differ, 0 against 32, when just one side has a password.
    return hash.size() == passwordHash.size() &&
           CRYPTO_memcmp(hash.data(), passwordHash.data(), hash.size()) == 0;
}

VolumeHeader LoadVolumeHeader(SqlConnection& sql, bool mayFormat, std::u16string_view password) {
    // A database with tables of its own is not formatted and must pass the application id check
    // below.
    if (mayFormat && ReadInteger(sql, "SELECT count(*) FROM sqlite_master") == 0)
        Format(sql, password);
    Require(ReadInteger(sql, "SELECT * FROM pragma_application_id") == kApplicationId,
            kErrorFileCorrupt);

    SqlQuery row = sql.Query("SELECT guid, next_id, salt, password_hash FROM volume");
    Require(row.Step(), kErrorFileCorrupt);
    VolumeHeader header{ByteReader(row.Blob(0)).ReadGuid(), static_cast<uint32_t>(row.Integer(1)),
                        ToBytes(row.Blob(2)), ToBytes(row.Blob(3))};
    Require(!header.guid.IsNull() && header.nextId != 0, kErrorFileCorrupt);
    return header;
}

}  // namespace kest::localstore
