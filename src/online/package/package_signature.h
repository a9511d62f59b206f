#pragma once

namespace kest {

class PackageFile;

/// The publisher's Ed25519 public key, as 64 hexadecimal digits.
inline constexpr char kUpdateKeySetting[] = "Updates/PublicKey";

inline constexpr int kPackageSignatureSize = 64;

/// Whether `file` ends in the publisher's signature of the SHA-256 of all bytes before it.
/// Without a key in the settings nothing passes.
bool HasPublisherSignature(const PackageFile& file);

}  // namespace kest
