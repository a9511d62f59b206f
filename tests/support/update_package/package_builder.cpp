/*
 * Builds signed update packages in memory. File and the folder calls append to an XML-like list
 * and to the packed contents; Build puts a header of fixed size in front, the compressed list
 * behind the contents, and a signature at the end. TrustTestPublisher stores the public half of
 * the key that signs, so it has to be called with the settings in force that the verifying code
 * will read.
 */
#include "support/update_package/package_builder.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <memory>

#include "online/package/package_signature.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest::test {
namespace {

constexpr size_t kHeaderBytes = 2048;  // Padded, so that offsets are known before it is written.

EVP_PKEY* Key() {
    // Made on first use and kept for the life of the process, so that the stored public key and
    // all signatures match. Another process gets another key.
    static const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    return key.get();
}

std::string Deflate(std::string_view text) {
    // compressBound gives the worst case; compress then sets size to the bytes really used, and
    // the rest is cut off.
    Bytes packed(compressBound(text.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, AsBytes(text).data(), text.size());
    return std::string(AsText(ByteSpan(packed).first(size)));
}

std::string Tag(const std::string& name, const std::string& text) {
    // The text goes in unescaped, which lets elements nest; names must therefore hold no markup
    // characters.
    return '<' + name + '>' + text + "</" + name + '>';
}

std::string Tag(const std::string& name, size_t number) {
    return Tag(name, std::to_string(number));
}

}  // namespace

void TrustTestPublisher() {
    // A raw Ed25519 public key is 32 bytes long.
    Bytes raw(32);
    size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(Key(), raw.data(), &size);
    WriteSetting(kUpdateKeySetting, ToHex(raw));
}

Bytes SignAsTestPublisher(ByteSpan content) {
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(content.data(), content.size(), digest);

    Bytes result = ToBytes(content);
    // On input to EVP_DigestSign this is the room available, on output the length of the
    // signature.
    size_t size = kPackageSignatureSize;
    result.resize(content.size() + size);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, hence the null. The message it signs is the SHA-256 digest
    // of the content, not the content itself.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, Key());
    EVP_DigestSign(context.get(), &result[content.size()], &size, digest, sizeof digest);
    return result;
}

PackageBuilder& PackageBuilder::File(const std::string& name, std::string_view content,
                                     const std::string& elements, Packing packing) {
    const bool compressed = packing == Packing::Compressed;
    const std::string stored = compressed ? Deflate(content) : std::string(content);
    m_list += '\n' + Tag("file", elements + Tag("name", name) +
                                     Tag("srcByteOffset", kHeaderBytes + m_contents.size()) +
                                     Tag("srcBytes", stored.size()) +
                                     Tag("dstBytes", compressed ? content.size() : 0));
    m_contents += stored;
    ++m_files;
    return *this;
}

PackageBuilder& PackageBuilder::BeginFolder(const std::string& name) {
    // Entries added until the matching EndFolder land inside this element; the calls must be
    // paired, as Build does not check.
    m_list += "\n<dir>" + Tag("name", name);
    ++m_folders;
    return *this;
}

PackageBuilder& PackageBuilder::EndFolder() {
    m_list += "\n</dir>";
    return *this;
}

Bytes PackageBuilder::Build() const {
    const std::string root = Deflate(m_list);
    const size_t rootOffset = kHeaderBytes + m_contents.size();
    // Counts the signature too, though it is appended last. With 100 bytes of contents and a
    // packed list of 50, the list starts at 2148 and the total is 2198 plus the signature.
    const size_t total = rootOffset + root.size() + kPackageSignatureSize;
    const std::string closing = "</kestUpdate>\r\n";

    // The caller's elements come first, and the first of two equal ones counts.
    std::string header =
        "<kestUpdate>" +
        Tag("checkBytes", std::to_string(kHeaderBytes) + '.' + std::to_string(total)) +
        m_headerElements + Tag("numFiles", m_files) + Tag("numFolders", m_folders) +
        Tag("rootByteOffset", rootOffset) + Tag("rootSrcBytes", root.size()) +
        Tag("rootDstBytes", m_list.size());
    // The closing tag and line end take 15 bytes, so the header is padded to 2033. It has to fit
    // in that, as resize would cut a longer one.
    header.resize(kHeaderBytes - closing.size(), ' ');
    return SignAsTestPublisher(AsBytes(header + closing + m_contents + root));
}

}  // namespace kest::test
