/*
 * Turns a GLConfig into lines of key=value text and back. Writer and reader both step through
 * config3d::kKeys and share FormatFields for the numbers in the middle, so a field added to one
 * must be added to the other at the same place, along with its key. The reader searches for each
 * key by name, so the order of the lines in the file does not matter to it.
 */
#include "views/gl/config/config_file.h"

#include <array>

#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"

namespace kest {
namespace {

// Indexed by the value of GLStatus, so the order must follow that enum.
constexpr const char* kStatusTexts[] = {"ATTEMPT", "WORKING", "KEST_WORKING"};

// Gives the text between the first '=' after the key and the end of that line. A missing key makes
// the first search return npos, which carries through the other two and ends as an empty value. A
// last line without a newline reads as empty too. Dropping the '\r' lets both kinds of line ending
// read alike.
std::string_view FindValue(std::string_view text, std::string_view key) {
    const size_t equals = text.find('=', text.find(key));
    const size_t end = text.find('\n', equals);
    if (end == std::string_view::npos) return {};
    std::string_view value = text.substr(equals + 1, end - equals - 1);
    if (value.ends_with('\r')) value.remove_suffix(1);
    return value;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

GLStatus ParseStatus(std::string_view text) {
    // "KEST_WORKING" contains "WORKING", so the plain word is not searched for; it is the answer
    // when neither of the others is found.
    for (const GLStatus status : {GLStatus::kAttempt, GLStatus::kKestWorking}) {
        if (Contains(text, kStatusTexts[static_cast<int>(status)])) return status;
    }
    return GLStatus::kWorking;
}

/// The numbers of the two formats, in file order.
auto FormatFields(auto& formats) {
    auto& [hardware, software] = formats;
    // The pointers lead into the caller's object: to const int when it is const, as in writing,
    // and to int when the reader fills it in. One list thus fixes the order for both.
    return std::array{&hardware.number,
                      &hardware.request.colorBits,
                      &hardware.request.depthBits,
                      &hardware.request.flags,
                      &hardware.request.pixelType,
                      &software.number,
                      &software.request.colorBits,
                      &software.request.depthBits,
                      &software.request.flags,
                      &software.request.pixelType};
}

}  // namespace

void GLConfig::Choose(RendererType type) {
    renderer = type;
    chosenFormat = (type == RendererType::kHardware ? formats.hardware : formats.software).number;
}

bool GLConfig::ChooseBest() {
    Choose(formats.hardware.Exists() ? RendererType::kHardware : RendererType::kSoftware);
    // Software is chosen even when it is missing as well, so the number decides whether there is
    // anything to use.
    return chosenFormat > 0;
}

Path GLConfigPath() { return UserFile(UserConfigFolder(), config3d::kFileName); }

std::string FormatGLConfig(const GLConfig& config, std::string_view lineEnd) {
    std::string text;
    auto key = config3d::kKeys.begin();
    // Each call uses up one key, so the calls below must stay in the order of kKeys.
    const auto add = [&](std::string_view value) {
        text.append(*key++).append("=").append(value).append(lineEnd);
    };
    add(config.fileVersion);
    add(config.cardDescription);
    add(config.driverVersion);
    add(std::to_string(config.chosenFormat));
    add(config.renderer == RendererType::kHardware ? "3D Hardware Accelerated"
                                                   : "3D Software Generic");
    for (const int* field : FormatFields(config.formats)) add(std::to_string(*field));
    add(kStatusTexts[static_cast<int>(config.status)]);
    return text;
}

std::optional<GLConfig> ReadOpenRenderprobe(const Path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) return std::nullopt;

    GLConfig config;
    auto key = config3d::kKeys.begin();
    const auto next = [&] { return FindValue(*text, *key++); };
    // An empty version leaves the default of GLConfig in place, whereas the two texts after it are
    // taken even when empty.
    if (const std::string_view version = next(); !version.empty()) config.fileVersion = version;
    config.cardDescription = next();
    config.driverVersion = next();
    config.chosenFormat = LeadingInt(next());
    // Any other text, or none, leaves the default, hardware.
    if (Contains(next(), "Software")) config.renderer = RendererType::kSoftware;
    for (int* field : FormatFields(config.formats)) *field = LeadingInt(next());
    config.status = ParseStatus(next());
    return config;
}

bool WriteOpenRenderprobe(const Path& path, const GLConfig& config) {
    return SafeReplace(path, FormatGLConfig(config, "\r\n"));
}

}  // namespace kest
