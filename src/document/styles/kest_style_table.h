#pragma once

#include "document/styles/kest_symbol_style.h"
#include "document/styles/kest_text_style.h"
#include "document/styles/line_styles.h"
#include "document/styles/style_list.h"
#include "platform/base/newest_instance.h"
#include "prefs/prefs_listener.h"

namespace kest {

class CKestGroup;

/// The application's styles, their defaults and the symbol pictures. There is one at a time,
/// reached through GetStyleTable(); it must outlive the document.
///
/// Returned pointers carry no reference: put them into a StyleRef to keep them. Objects may
/// point only to listed styles, since a document stores a style as its place in the list.
class CKestStyleTable final : public CPrefsListener, public NewestInstance<CKestStyleTable> {
public:
    /// Lists the built-in styles, reads the symbol strips from `dataFolder` (one that is missing
    /// adds blank pictures) and listens to `prefs`, from which the defaults come.
    CKestStyleTable(CKestPrefs& prefs, const QString& dataFolder);
    ~CKestStyleTable();

    /// Each returns the listed style with these values, listing a new one when there is none.
    CKestRouteStyle* AddRouteStyle(LevelMask levels, ColorRef color, uint8_t width,
                                   uint8_t lineFlags, const QString& name = {});
    CKestAzimuthStyle* AddAzimuthStyle(LevelMask levels, ColorRef color, uint8_t width,
                                       uint8_t lineFlags, const QString& name = {});
    CKestSymbolStyle* AddSymbolStyle(LevelMask levels, const LayerColors& colors, int symbolIndex,
                                     const QString& name = {});
    CKestTextStyle* AddTextStyle(LevelMask levels, ColorRef color, uint8_t flags, int height,
                                 const QString& face, const QString& name = {});
    /// The symbol style of that name, in any letter case. A name that no style has gets a style
    /// of the default picture, which keeps the name for the next file or receiver. Null only
    /// without a default.
    CKestSymbolStyle* NamedSymbolStyle(const QString& name);

    CKestRouteStyle* GetDefaultRouteStyle() const { return m_lstRouteStyles.GetDefault(); }
    CKestAzimuthStyle* GetDefaultAzimuthStyle() const { return m_lstAzimuthStyles.GetDefault(); }
    CKestSymbolStyle* GetDefaultSymbolStyle() const { return m_lstSymbolStyles.GetDefault(); }
    CKestTextStyle* GetDefaultTextStyle() const { return m_lstTextStyles.GetDefault(); }
    CKestTextStyle* GetStreetLabelStyle() const { return m_pStreetLabelStyle; }

    /// Drops the unnamed styles that nothing uses and merges equal ones into the oldest, moving
    /// the document's objects and the defaults along. With `all`, only drops every unused style.
    void PurgeStyles(bool all = false);

    /// Purges, then writes the symbol library and the four lists, which numbers the styles.
    void WriteKso(CKestArchive& archive);
    /// Takes in the library and the styles of a document. Until ClearFileStyles, each list
    /// resolves that document's style numbers.
    void ReadKso(CKestArchive& archive);
    void ClearFileStyles();
    /// The index of the first picture in the library of the last document read, or 0.
    int GetSymbolBase() const { return m_nSymbolBase; }

    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

    CStyleList<CKestSymbolStyle> m_lstSymbolStyles;
    CStyleList<CKestRouteStyle> m_lstRouteStyles;
    CStyleList<CKestTextStyle> m_lstTextStyles;
    CStyleList<CKestAzimuthStyle> m_lstAzimuthStyles;
    CSymbolImageList m_imgSymbols;

private:
    void AddBuiltInStyles();
    void MergeEqualStyles(const CKestGroup& objects);

    CKestPrefs& m_prefs;
    StyleRef<CKestTextStyle> m_pStreetLabelStyle;
    int m_nSymbolBase = 0;
};

/// The style table that exists now.
CKestStyleTable& GetStyleTable();

}  // namespace kest
