#pragma once

#include <string>
#include <string_view>

namespace kest {

/// What the service or the publisher's web server sent, as UTF-8. It is read as it declares
/// itself: by a UTF-8 byte-order mark (which is dropped), else by the charset of `contentType`,
/// the response's Content-Type header, else by the encoding of an XML declaration at its start.
/// Text that declares nothing is UTF-8 when it is valid UTF-8, and otherwise Windows-1252, as
/// older servers send it. A name other than those of UTF-8 and Windows-1252 counts as nothing
/// declared. Malformed UTF-8 in declared UTF-8 becomes U+FFFD. Character references stay as they
/// are: they are markup, which only the XML reader decodes.
std::string WebTextToUtf8(std::string_view text, std::string_view contentType);

}  // namespace kest
