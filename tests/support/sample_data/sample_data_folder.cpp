/*
 * Fills Root() with a copy of the pristine sample data in which .ksq files are only links. Writing
 * through a link would change the pristine file, so Detach has to come before a test changes one.
 */
#include "support/sample_data/sample_data_folder.h"

#include "support/build_tree.h"

namespace kest::test {

namespace fs = std::filesystem;

Path PristineSampleData() { return BuildDir() / "sample-data"; }

SampleDataFolder::SampleDataFolder() {
    const Path pristine = PristineSampleData();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pristine)) {
        const Path target = Root() / entry.path().lexically_relative(pristine);
        if (entry.is_directory()) {
            fs::create_directory(target);
        } else if (target.extension() == ".ksq") {
            fs::create_symlink(entry.path(), target);
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
}

Path SampleDataFolder::Detach(const Path& relative) const {
    const Path target = Root() / relative;
    // This removes the link itself, not its target, and copy_file refuses a target that exists.
    fs::remove(target);
    fs::copy_file(PristineSampleData() / relative, target);
    return target;
}

}  // namespace kest::test
