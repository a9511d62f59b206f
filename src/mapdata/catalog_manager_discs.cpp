// Following the drives, and asking for the discs that are not in them.

#include "mapdata/catalog_manager.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "mapdata/folder_walk.h"
#include "platform/services/input_check.h"

namespace kest {
namespace {

constexpr int kFirstDetailedLevel = 4;

/// Clears the request of a disc that has become available, and tells whether it had one.
bool TakeRequest(CCatalogDisc& disc) {
    return std::exchange(disc.RequestLevel, CCatalogDisc::kNotRequested) !=
           CCatalogDisc::kNotRequested;
}

// A disc without a catalog has no Branch, so nothing is known of its area and it is not counted as
// covering anything.
bool IsAbsentAndCovers(const CCatalogDisc& disc, const CGeoRect& area, int level) {
    return disc.Branch && !disc.Mounted &&
           CCatalogTree::FindLeafInRect(*disc.Branch, area, LevelFlag(level));
}

}  // namespace

// Works in two passes: each disc that is not on the hard disk is first taken out of its drive,
// then the ones found in the drives are mounted again. Without the first pass, a disc that was
// removed would keep its old drive letter. The result is true only when a disc that had a request
// has become available; any other new disc is mounted but gives false.
bool CCatalogManager::RefreshMountedDiscs() {
    bool found = false;
    ForEachDisc([&](const DiscName&, CCatalogDisc& disc) {
        if (disc.OnHardDisk) {
            found |= TakeRequest(disc);
        } else {
            disc.Mounted = false;
            CCatalogTree::SetDriveLetter(disc.Branch, CCatalogTree::kNoDrive);
        }
    });
    for (const DiscFolder& folder : ListInsertedDiscs()) {
        // Disc numbers start at 1 and the entries at 0, so disc 1 is entry 0.
        CCatalogDisc* const disc = GetDiscEntry(folder.name.code, folder.name.number - 1);
        // A copy on the hard disk stays in use; mounting the inserted disc would turn its branch
        // to the other drive.
        if (!disc || disc->OnHardDisk) continue;
        MountDisc(*disc, folder);
        found |= TakeRequest(*disc);
    }
    return found;
}

void CCatalogManager::MountDisc(CCatalogDisc& disc, const DiscFolder& folder) {
    disc.Mounted = true;
    disc.Path = FolderText(folder.path);
    CCatalogTree::SetDriveLetter(disc.Branch, folder.drive);
    // The layout is tested at the first mount, and later mounts keep that result while
    // LayoutTested stays set.
    if (!std::exchange(disc.LayoutTested, true)) disc.LayoutOk = CheckDiscLayout(folder.path);
    m_modTimes.AddDataFolder(folder.path);
}

std::vector<CCatalogDisc*> CCatalogManager::GetDiscsForArea(int level, const CGeoRect& area,
                                                            bool packRule) {
    // With the pack rule, byway discs are matched at a coarser level at most: level 5 becomes 3 in
    // region AK1 and 4 elsewhere, while level 2 stays 2.
    const int packLevel = std::min(level, m_host.GetRegionCode() == "AK1" ? 3 : 4);
    std::vector<CCatalogDisc*> discs;
    ForEachDisc([&](const DiscName& name, CCatalogDisc& disc) {
        if (disc.Declined || disc.NeverAsk) return;
        const bool isPack = packRule && name.code == kBywayRover;
        if (IsAbsentAndCovers(disc, area, isPack ? packLevel : level)) discs.push_back(&disc);
    });
    return discs;
}

// Replaces whatever request level a disc had, so when two lists share a disc, the later call
// decides in which round PromptForDiscs names it.
int CCatalogManager::MarkDiscsNeeded(const std::vector<CCatalogDisc*>& discs, int requestLevel) {
    for (CCatalogDisc* const disc : discs) disc->RequestLevel = requestLevel;
    return static_cast<int>(discs.size());
}

// Expects the requests to be marked beforehand; with none marked it shows no prompt and returns
// false. True means that a requested disc has arrived, so the caller can look for its maps again.
bool CCatalogManager::PromptForDiscs(int level, const CGeoRect* viewArea) {
    const auto hasDiscArrived = [&] {
        const WaitCursor waitCursor;
        return RefreshMountedDiscs();
    };
    if (hasDiscArrived()) return true;

    const bool detailed = level >= kFirstDetailedLevel;
    const QString prompt = detailed ? "Detailed topographic maps for this area can be found on:"
                                    : "Maps for this area can be found on:";
    // The discs needed most come first. The second list is shown only after the first was empty or
    // has been declined.
    for (const int requestLevel : {CCatalogDisc::kNeededMost, CCatalogDisc::kAlsoNeeded}) {
        const QString discList = DescribeRequestedDiscs(requestLevel);
        if (discList.isEmpty()) continue;
        if (requestLevel == CCatalogDisc::kNeededMost && detailed && viewArea) {
            m_host.CacheMapsToTemp(viewArea->CenterPoint(), level);
        }
        DiscAnswer answer = m_host.AskForOtherDisc(prompt, discList);
        // A retry with no requested disc in the drives shows the same list again. A "never ask"
        // answer ends the loop even when retry is set too.
        while (answer.retry && !answer.neverAsk) {
            if (hasDiscArrived()) return true;
            answer = m_host.AskForOtherDisc(prompt, discList);
        }
        DeclineRequestedDiscs(requestLevel, answer.neverAsk);
    }
    return false;
}

// Names the numbers of one product together: with discs 1 and 3 requested, the line is the product
// name followed by " Data Disc 1 or 3". Products are joined by a line break and "or ". The result
// is empty when no disc qualifies, which makes PromptForDiscs skip the round.
QString CCatalogManager::DescribeRequestedDiscs(int requestLevel) const {
    QStringList products;
    for (const auto& [code, discs] : m_products) {
        QString text;
        for (int number = 1; number <= kMaxDiscs; ++number) {
            const CCatalogDisc& disc = discs[number - 1];
            if (disc.RequestLevel != requestLevel || disc.Declined || disc.NeverAsk) continue;
            if (!text.isEmpty()) {
                text += " or " + QString::number(number);
            } else if (code == kInstallerDisc) {
                text = GetProductName(code) + " Disc";
            } else {
                text = GetProductName(code) + " Data Disc " + QString::number(number);
            }
        }
        if (!text.isEmpty()) products += text;
    }
    return products.isEmpty() ? QString() : "   " + products.join("\nor ");
}

void CCatalogManager::DeclineRequestedDiscs(int requestLevel, bool neverAsk) {
    ForEachDisc([&](const DiscName&, CCatalogDisc& disc) {
        if (disc.RequestLevel != requestLevel) return;
        disc.RequestLevel = CCatalogDisc::kNotRequested;
        disc.Declined = true;
        // An earlier "never ask" survives a later plain refusal.
        disc.NeverAsk |= neverAsk;
        // The disc counts as absent until RefreshMountedDiscs finds it in a drive again.
        disc.Mounted = false;
    });
}

// Makes declined discs eligible for prompts again. NeverAsk is left alone, so those discs stay out
// of GetDiscsForArea.
void CCatalogManager::ClearDiscRequests() {
    ForEachDisc([](const DiscName&, CCatalogDisc& disc) {
        if (disc.OnHardDisk) return;
        disc.RequestLevel = CCatalogDisc::kNotRequested;
        disc.Declined = false;
    });
    RefreshMountedDiscs();
}

void CCatalogManager::PromptForUnseenDiscs(const CGeoRect& area) {
    ForEachDisc([&](const DiscName& name, CCatalogDisc& disc) {
        const int finestLevel = name.code == "AK" ? 4 : 5;
        if (!IsStateProduct(name.code) || !IsAbsentAndCovers(disc, area, finestLevel)) return;
        if (m_modTimes.HasRecord(name.ToString())) return;
        const QString discName =
            GetProductName(name.code) + " Disc " + QString::number(name.number);
        // The refresh comes inside the loop so that discs inserted for this question count as
        // mounted when their own turn comes, and are not asked for.
        if (m_host.AskForUnseenDisc(discName)) RefreshMountedDiscs();
    });
}

// Looks at the drives directly and not at the disc entries. Two discs of one product give two
// results, and a disc whose edition can't be estimated gives none.
std::vector<InstalledProduct> CCatalogManager::DetectDiscProducts() {
    std::vector<InstalledProduct> products;
    for (const DiscFolder& disc : ListInsertedDiscs()) {
        if (const auto edition = EstimateDiscEdition(disc)) {
            products.push_back({.code = disc.name.code, .edition = *edition});
        }
    }
    return products;
}

}  // namespace kest
