#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "document/styles/kest_style.h"

namespace kest {

/// The styles of one kind, newest first, and the one that new objects of that kind get.
template <typename Style>
class CStyleList {
public:
    auto begin() const { return m_styles.begin(); }
    auto end() const { return m_styles.end(); }
    size_t size() const { return m_styles.size(); }

    Style* FindEqualStyle(const Style& wanted) const {
        const auto found = std::ranges::find_if(
            m_styles, [&](const auto& style) { return wanted.Compare(*style) == 0; });
        return found == m_styles.end() ? nullptr : found->Get();
    }

    /// Lists `style` itself, even when an equal one is listed.
    void InsertStyle(Style* style) { m_styles.emplace(m_styles.begin(), style); }

    /// The listed style that equals `wanted`; a copy is listed when there is none.
    Style* Add(const Style& wanted) {
        if (Style* listed = FindEqualStyle(wanted)) return listed;
        InsertStyle(CopyOf(wanted));
        return m_styles.front();
    }

    Style* GetDefault() const { return m_default; }
    /// Ignores null.
    void SetDefault(Style* style) {
        if (style) m_default = style;
    }

    /// The style with a 1-based number in the document being read, else the default.
    Style* GetFileStyle(uint32_t number) const {
        return number >= 1 && number <= m_fileStyles.size() ? m_fileStyles[number - 1] : m_default;
    }
    void AddFileStyle(const Style& read) { m_fileStyles.emplace_back(Add(read)); }
    void ClearFileStyles() { m_fileStyles.clear(); }

    /// Drops the styles that nothing else holds: the unnamed ones or, with `all`, every one.
    void DropUnused(bool all) {
        std::erase_if(m_styles, [all](const auto& style) {
            return style->IsUnshared() && (all || style->m_strName.isEmpty());
        });
    }

    /// Of equal styles keeps the oldest. `repoint` moves the users of a merged style over to it.
    void MergeEqual(const std::function<void(Style* merged, Style* kept)>& repoint) {
        for (size_t kept = m_styles.size(); kept-- > 0;) {
            for (size_t newer = kept; newer-- > 0;) {
                if (m_styles[kept]->Compare(*m_styles[newer]) != 0) continue;
                repoint(m_styles[newer], m_styles[kept]);
                if (m_default == m_styles[newer]) m_default = m_styles[kept];
                m_styles.erase(m_styles.begin() + newer);
                --kept;
            }
        }
    }

private:
    std::vector<StyleRef<Style>> m_styles;
    std::vector<StyleRef<Style>> m_fileStyles;
    StyleRef<Style> m_default;
};

}  // namespace kest
