#include "support/desktop_software/stand_in.h"

namespace kest::palmbridge {

int CmGetHotSyncExecPath(char* path, int* size) {
    return GiveText(StandInFolder().native() + "\\HotSync", path, size);
}

}  // namespace kest::palmbridge
