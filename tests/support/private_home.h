#pragma once

#include <filesystem>

namespace kest::test {

/// Points HOME and the XDG folders at a fresh temporary folder, removed on destruction, so that
/// neither this process nor its children can touch the user's own files. Their temporary files go
/// in there too, and the homes lie in a folder of their own. The program lists every folder above a
/// file that it cannot find, to look for it under another spelling, and a listing of the machine's
/// temporary folder while tests that run side by side keep adding and removing theirs there is
/// slow.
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
