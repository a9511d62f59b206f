#pragma once

// The file in which the two programs tell each other, and their next run, how OpenGL fared.
// See docs/formats/3d-configuration.md.

#include <optional>
#include <string>
#include <string_view>

#include "core/text_constants.h"
#include "platform/base/types.h"
#include "views/gl/config/pixel_formats.h"

namespace kest {

enum class RendererType { kHardware = 1, kSoftware = 2 };

enum class GLStatus {
    kAttempt,      ///< A context is being tried; found at a start, that attempt never ended.
    kWorking,      ///< A context could be created.
    kKestWorking,  ///< The map program has drawn with it.
};

struct GLConfig {
    /// Chooses the format of that kind.
    void Choose(RendererType type);
    /// Chooses hardware if there is any, else software. False with neither.
    bool ChooseBest();
    bool operator==(const GLConfig&) const = default;

    std::string fileVersion = config3d::kFileVersion;
    std::string cardDescription;
    std::string driverVersion;
    int chosenFormat = 0;
    RendererType renderer = RendererType::kHardware;
    FoundFormats formats;
    GLStatus status = GLStatus::kAttempt;
};

/// In the user's configuration folder, which exists after the call: each user's graphics may
/// differ.
Path GLConfigPath();

/// The sixteen lines, each ended by `lineEnd`.
std::string FormatGLConfig(const GLConfig& config, std::string_view lineEnd);

/// Empty only when the file cannot be read. Missing numbers are 0, a missing status is kWorking.
std::optional<GLConfig> ReadOpenRenderprobe(const Path& path);
/// Replaces the file all at once, and returns when it is on the disk.
bool WriteOpenRenderprobe(const Path& path, const GLConfig& config);

}  // namespace kest
