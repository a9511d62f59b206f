#pragma once

#include <QString>
#include <cstdint>
#include <utility>

namespace kest {

class CKestArchive;

/// Bit n is set when something shows on map level n. Bit 0 is no level.
using LevelMask = uint16_t;
constexpr LevelMask kAllLevels = 0xFFFF;
/// Levels 1 to 5, the only ones that the built-in regions have.
constexpr LevelMask kStandardLevels = 0x003E;

/// The mask of one level; empty for a level that a mask cannot hold.
constexpr LevelMask LevelBit(int level) {
    return level >= 0 && level < 16 ? static_cast<LevelMask>(1u << level) : LevelMask{0};
}

/// The look that many map objects share: editing a style changes all of them.
///
/// Styles live on the heap and are counted; hold one through a StyleRef. Copying a style copies
/// its look and its name, never its count or its file number.
class CKestStyle {
public:
    /// The count of a style that is never freed.
    static constexpr int kPermanent = -1;

    virtual ~CKestStyle() = default;

    virtual void Write(CKestArchive& archive) = 0;
    virtual void Read(CKestArchive& archive) = 0;

    /// 0 when `other`, which must be of the same kind, is equal. Of the level masks only
    /// kStandardLevels count.
    virtual int Compare(const CKestStyle& other) const;

    void AddRef();
    /// Deletes the style when this was its last reference.
    void Release();
    bool IsUnshared() const { return m_nRefCount == 1; }

    bool IsShownOnLevel(int level) const { return m_wLevelMask & LevelBit(level); }
    /// The name, or "Untitled".
    QString GetDisplayName() const;

    /// The 1-based place of the style in its list when that was last written.
    int m_nFileNumber = 0;
    QString m_strName;
    LevelMask m_wLevelMask = kAllLevels;
    int m_nRefCount = 0;

protected:
    CKestStyle() = default;
    CKestStyle(const CKestStyle& other);
    CKestStyle& operator=(const CKestStyle& other);

    /// Compare for a kind whose own fields `key` gives as a tuple.
    template <typename Style, typename Key>
    static int CompareBy(const Style& self, const CKestStyle& other, Key key) {
        if (const int order = self.CKestStyle::Compare(other)) return order;
        const auto mine = key(self);
        const auto theirs = key(static_cast<const Style&>(other));
        return (theirs < mine) - (mine < theirs);
    }
};

/// One counted reference to a style, or none. Converts to and from a plain pointer.
template <typename Style>
class StyleRef {
public:
    StyleRef(Style* style = nullptr) : m_style(style) {
        if (m_style) m_style->AddRef();
    }
    StyleRef(const StyleRef& other) : StyleRef(other.m_style) {}
    StyleRef(StyleRef&& other) noexcept : m_style(std::exchange(other.m_style, nullptr)) {}
    StyleRef& operator=(StyleRef other) noexcept {
        std::swap(m_style, other.m_style);
        return *this;
    }
    ~StyleRef() {
        if (m_style) m_style->Release();
    }

    Style* Get() const { return m_style; }
    Style* operator->() const { return m_style; }
    operator Style*() const { return m_style; }

private:
    Style* m_style;
};

/// A new, unlisted style with the look and the name of `source`.
template <typename Style>
StyleRef<Style> CopyOf(const Style& source) {
    return new Style(source);
}

}  // namespace kest
