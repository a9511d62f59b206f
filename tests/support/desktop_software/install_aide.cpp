/*
 * Answers queries about Palm users from the folders below PalmRoot, whose position in the listing
 * gives each user's id.
 */
#include "support/desktop_software/stand_in.h"

namespace kest::palmbridge {

int PltGetUserCount() { return ListFolder(PalmRoot()).size(); }

int PltGetUser(uint16_t index, char* name, int16_t* size) {
    return GiveText(PalmUser(kFirstUserId + index), name, size);
}

int PlmGetUserIDFromName(const char* name, uint32_t* id) {
    // Ids run without gaps, so the first empty name marks the end of the users.
    for (*id = kFirstUserId; !PalmUser(*id).empty(); ++*id) {
        if (PalmUser(*id) == name) return 0;
    }
    return -1;
}

int PlmGetUserNameFromID(uint32_t id, char* name, int16_t* size) {
    return GiveText(PalmUser(id), name, size);
}

int PltGetPath(uint16_t, char* path, int16_t* size) { return GiveText(PalmRoot(), path, size); }

int PltGetUserDirectory(const char* name, char* path, int16_t* size) {
    return GiveText(PalmRoot().native() + '\\' + name, path, size);
}

}  // namespace kest::palmbridge
