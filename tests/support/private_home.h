#pragma once

#include <filesystem>

namespace kest::test {

/// Points HOME and the XDG folders at a fresh temporary folder, removed on destruction, so that
/// neither this process nor its children can touch the user's own files.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::filesystem::path m_folder;
};

}  // namespace kest::test
