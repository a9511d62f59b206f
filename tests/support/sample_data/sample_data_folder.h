#pragma once

#include "support/temp_folder.h"

namespace kest::test {

/// The sample data as the build made it. Never write there.
Path PristineSampleData();

/// A writable data folder with the sample data in it, which is DataFolder() while it lives. It is
/// cheap because the quads are symbolic links: remove or rename them at will, but Detach() one
/// before changing its bytes.
class SampleDataFolder : public TempDataFolder {
public:
    SampleDataFolder();

    /// Replaces a quad's link by a copy and returns its full path.
    Path Detach(const Path& relative) const;
};

}  // namespace kest::test
