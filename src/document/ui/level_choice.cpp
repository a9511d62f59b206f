/*
 * Turns a level mask into check boxes and back. The constructor reads the active document for the
 * captions, MakeGroup ties the boxes to the flags, and ToMask gathers the flags again.
 */
#include "document/ui/level_choice.h"

#include <algorithm>

#include "document/kest_doc.h"
#include "platform/ui/form.h"

namespace kest {
namespace {

constexpr int kIdFirstLevel = 1195;
constexpr int kIdLevelGroup = 1205;
constexpr LevelMask kEditableLevels = 0x07FE;

}  // namespace

LevelChoice::LevelChoice(LevelMask mask) : m_otherBits(mask & ~kEditableLevels) {
    const CKestDoc* doc = GetActiveDocument();
    for (int level = 1; doc && level <= std::min(doc->m_nLevels, kMaxLevels); ++level) {
        // A single ampersand in a caption would mark a shortcut key in Qt.
        m_captions.append(doc->FormatLevelName(level).replace("&", "&&"));
        m_bLevel[level - 1] = mask & LevelBit(level);
    }
}

QGroupBox* LevelChoice::MakeGroup(Form& form) {
    LayoutItems boxes;
    for (int i = 0; i < m_captions.size(); ++i)
        boxes.emplace_back(form.CheckBox(kIdFirstLevel + i, m_captions[i], m_bLevel[i]));
    QGroupBox* group = WithId(kIdLevelGroup, Group("Displayed On", Column(boxes)));
    if (!IsOffered()) group->hide();
    return group;
}

LevelMask LevelChoice::ToMask() const {
    LevelMask mask = 0;
    for (int level = 1; level <= kMaxLevels; ++level) {
        if (m_bLevel[level - 1]) mask |= LevelBit(level);
    }
    // The other bits alone must not make a mask: from 0x0801 with no box checked the result is 0,
    // not 0x0801.
    return mask == 0 ? mask : mask | m_otherBits;
}

}  // namespace kest
