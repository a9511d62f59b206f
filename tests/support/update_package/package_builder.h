#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest::test {

/// Puts the public half of the tests' throw-away key into the current settings.
void TrustTestPublisher();

/// `content` followed by that key's signature.
Bytes SignAsTestPublisher(ByteSpan content);

/// Builds a signed update package. `elements` are further tags, written out.
class PackageBuilder {
public:
    enum class Packing { Stored, Compressed };

    explicit PackageBuilder(
        std::string headerElements = "<attemptInKestDataDir></attemptInKestDataDir>")
        : m_headerElements(std::move(headerElements)) {}

    PackageBuilder& File(const std::string& name, std::string_view content,
                         const std::string& elements = {}, Packing packing = Packing::Compressed);
    PackageBuilder& BeginFolder(const std::string& name);
    PackageBuilder& EndFolder();

    Bytes Build() const;

private:
    std::string m_headerElements;
    std::string m_list;
    std::string m_contents;
    int m_files = 0;
    int m_folders = 0;
};

}  // namespace kest::test
