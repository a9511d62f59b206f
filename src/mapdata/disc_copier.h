#pragma once

#include <vector>

#include "mapdata/disc_folder.h"

namespace kest {

class CCatalogManager;

/// One run of CCatalogManager::CopyDataDiscsToHardDrive.
class CDiscCopier {
public:
    CDiscCopier(CCatalogManager& catalogs, Path dataFolder);

    /// False when the user chose no folder for the discs.
    bool Run();

private:
    /// False ends the run at once.
    bool Offer(const DiscFolder& disc);
    void Copy(const DiscFolder& disc, const QString& title);
    bool ChooseDataDiscFolder();
    bool AskForAnotherPass() const;
    void NoteCopiedDiscs(const Path& folder);

    CCatalogManager& m_catalogs;
    Path m_dataFolder;
    Path m_target;
    std::vector<DiscName> m_copied;
    bool m_asked = false;
    bool m_cancelled = false;
};

}  // namespace kest
