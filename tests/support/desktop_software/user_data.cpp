/*
 * Answers queries about Palm users from the folders below PalmRoot, with ids that count up from
 * kFirstUserId.
 */
#include "support/desktop_software/stand_in.h"

namespace kest::palmbridge {

int UmGetUserCount() { return ListFolder(PalmRoot()).size(); }

int UmGetUserID(int index, uint32_t* id) {
    *id = kFirstUserId + index;
    return 0;
}

int UmGetUserName(uint32_t id, char* name, int16_t* size) {
    return GiveText(PalmUser(id), name, size);
}

int UmGetRootDirectory(char* path, int16_t* size) { return GiveText(PalmRoot(), path, size); }

int UmGetUserDirectory(uint32_t id, char* path, int16_t* size) {
    // Gives the bare folder name, relative to the path from UmGetRootDirectory.
    return GiveText(PalmUser(id), path, size);
}

}  // namespace kest::palmbridge
