/*
 * Defines filevault's error numbers, written as negative decimals and held unsigned.
 */
#pragma once

#include <cstdint>

namespace kest::filevault {

// Filevault's own last errors.
inline constexpr auto kVaultAlreadyOpen = static_cast<uint32_t>(-200002);
// The cast wraps modulo 2^32: -200005 is held as 4294767291.
inline constexpr auto kVaultNotOpen = static_cast<uint32_t>(-200005);
inline constexpr auto kVaultInvalidArgument = static_cast<uint32_t>(-200006);
inline constexpr auto kVaultFileError = static_cast<uint32_t>(-200008);
// Cursors also report this when their partition or record has gone since the seek.
inline constexpr auto kVaultNotFound = static_cast<uint32_t>(-200010);
inline constexpr auto kVaultBadData = static_cast<uint32_t>(-200011);
inline constexpr auto kVaultTablesOpen = static_cast<uint32_t>(-200012);
inline constexpr auto kVaultRecordRefused = static_cast<uint32_t>(-200013);
inline constexpr auto kVaultReadTooShort = static_cast<uint32_t>(-200015);
inline constexpr auto kVaultRecoveryFailed = static_cast<uint32_t>(-200018);
// A parent table could not be opened, or not listed to its end.
inline constexpr auto kVaultDependentMissing = static_cast<uint32_t>(-200019);

}  // namespace kest::filevault
