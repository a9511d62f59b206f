/*
 * Holds the application's four style lists and its symbol pictures, and moves them to and from
 * documents and preferences. Construction loads the picture strips, lists the built-in styles and
 * registers with the preferences, whose values reach the table through ReadPrefs as the default
 * styles. Saving purges the lists first and then numbers the styles while writing them, so objects
 * that store a style by number must be written afterwards. Loading takes the symbol library before
 * the symbol styles, because their picture numbers count from where that library begins.
 */
#include "document/styles/kest_style_table.h"

#include "document/format/kest_archive.h"
#include "document/kest_doc.h"
#include "imaging/image_codec.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0x800000 is dark blue.
constexpr ColorRef kBlack = 0;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kGreen = 0x008000;
constexpr ColorRef kDarkBlue = 0x800000;

// The order matters: the picture indexes below count through the strips in this sequence.
constexpr const char* kBuiltInStrips[] = {"shapes", "arrows", "recreation"};
constexpr int kPicturesPerStrip = 16;
// Indexes run on from strip to strip, 16 to each. 33 is 2 * 16 + 1, the second picture of
// "recreation", while 14 still lies in "shapes".
enum BuiltInSymbol { kDiamond = 7, kFlag = 14, kCampsite = 33, kTrailhead = 41 };

/// The order of the default styles in the preferences.
enum DefaultKind { kRoute, kAzimuth, kSymbol, kText };

/// A strip that is missing or misshapen is blank, so that the later ones keep their indexes.
RasterImage LoadStrip(const QString& folder, const QString& name) {
    constexpr int kWidth = kPicturesPerStrip * CSymbolImageList::kCellSize;
    Path file = ResolveStoredPath(folder + name + ".bmp");
    // A data folder that was moved need not hold what is installed with the program.
    if (!FileExists(file)) file = ProgramFolder() / file.filename();
    RasterImage strip;
    // A picture of the wrong size is treated like one that failed to load, since a strip of
    // another width would shift the indexes of the strips after it.
    if (LoadImageFile(file, strip) != ImageError::None || strip.Width() != kWidth ||
        strip.Height() != CSymbolImageList::kStripHeight) {
        std::ignore = strip.Allocate(kWidth, CSymbolImageList::kStripHeight, 1);
    }
    return strip;
}

template <typename Style>
void WriteStyleList(CKestArchive& archive, KsoSection section, const CStyleList<Style>& list) {
    archive.BeginSection(section);
    archive.WriteCount(list.size());
    int number = 0;
    for (Style* style : list) {
        style->Write(archive);
        // Numbers start at 1 and follow the list order, so they hold only until the list is next
        // changed.
        style->m_nFileNumber = ++number;
    }
}

template <typename Style>
void ReadStyleList(CKestArchive& archive, KsoSection section, CStyleList<Style>& list) {
    // A document without this section leaves the list as it was.
    if (!archive.FindSection(section)) return;
    for (size_t left = archive.ReadRecordCount(); left > 0; --left) {
        Style style;
        // Records follow one another without a gap, so Read must consume exactly what Write
        // produced for the next one to start in the right place.
        style.Read(archive);
        list.AddFileStyle(style);
    }
}

template <typename Style>
void Repoint(StyleRef<Style>& reference, Style* merged, Style* kept) {
    // The assignment builds a temporary StyleRef, so `kept` gains its reference before `merged`
    // loses one.
    if (reference == merged) reference = kept;
}

template <typename List, typename Style>
void RepointAll(const List& objects, Style* merged, Style* kept) {
    // Works for objects whose reference is called m_pStyle; waypoints name theirs differently and
    // are handled by the caller.
    for (auto* object : objects) Repoint(object->m_pStyle, merged, kept);
}

DefaultStylePrefs ToPrefs(const CKestStyle& style, int value, uint8_t flags, ColorRef color) {
    // The mask is stored as a signed number: kAllLevels, 0xFFFF, becomes -1 and turns back into
    // 0xFFFF when ReadPrefs passes it on as a LevelMask.
    return {style.m_strName, value, flags, color, static_cast<int16_t>(style.m_wLevelMask)};
}

// Serves route and azimuth styles alike, as both are line styles: the width goes into the number
// and the line flags into the byte.
DefaultStylePrefs ToPrefs(const CKestLineStyle& style) {
    return ToPrefs(style, style.m_nWidth, style.m_nLineFlags, style.m_crColor);
}

}  // namespace

// A table must exist by now, as the newest instance is dereferenced directly.
CKestStyleTable& GetStyleTable() { return *CKestStyleTable::Newest(); }

CKestStyleTable::CKestStyleTable(CKestPrefs& prefs, const QString& dataFolder) : m_prefs(prefs) {
    // Comparing symbol styles looks up their pictures in m_imgSymbols, so the strips are added
    // before the styles are listed.
    for (const char* name : kBuiltInStrips)
        m_imgSymbols.AddStrip(LoadStrip(dataFolder, name), name);
    AddBuiltInStyles();
    // Registering comes last, so that the lists are filled before preferences can arrive.
    m_prefs.AddListener(this);
}

// The preferences hold a plain pointer to this table, which must be withdrawn before the table is
// gone.
CKestStyleTable::~CKestStyleTable() { m_prefs.RemoveListener(this); }

void CKestStyleTable::AddBuiltInStyles() {
    constexpr uint8_t kDotted = CKestLineStyle::kDotted;
    constexpr uint8_t kArrow = CKestLineStyle::kArrowheads;
    AddRouteStyle(kAllLevels, kRed, 2, 0, "Mountain Biking");
    AddRouteStyle(kAllLevels, kRed, 2, kDotted, "Hiking Trail");
    AddRouteStyle(kAllLevels, kBlack, 2, kDotted, "Black Dashed");
    AddRouteStyle(kAllLevels, kDarkBlue, 3, 0, "Blue Medium");
    AddRouteStyle(kAllLevels, kRed, 3, 0, "Red Medium");

    AddAzimuthStyle(kAllLevels, kRed, 2, 0, "Red Without Arrow");
    AddAzimuthStyle(kAllLevels, kBlack, 1, kArrow, "Black Hairline");
    AddAzimuthStyle(kAllLevels, kBlack, 2, kDotted | kArrow, "Black Dashed");
    AddAzimuthStyle(kAllLevels, kDarkBlue, 2, kArrow, "Blue Thin");
    AddAzimuthStyle(kAllLevels, kRed, 2, kArrow, "Red Thin");

    // The colour stands in the fourth place, index 3, which is kFillLayer; the other layers stay
    // black.
    AddSymbolStyle(kAllLevels, {0, 0, 0, kYellow}, kTrailhead, "Trailhead");
    AddSymbolStyle(kAllLevels, {0, 0, 0, kGreen}, kCampsite, "Campsite");
    AddSymbolStyle(kAllLevels, {0, 0, 0, kRed}, kFlag, "Red Flag");
    AddSymbolStyle(kAllLevels, {0, 0, 0, kRed}, kDiamond, "Red Diamond");
    AddSymbolStyle(kAllLevels, {0, 0, 0, kYellow}, kDiamond, "Yellow Diamond");

    constexpr uint8_t kBold = CKestTextStyle::kBold;
    const QString times = "Times New Roman";
    // Negative heights are character heights in pixels, so -11 asks for characters of 11 pixels.
    AddTextStyle(kAllLevels, kRed, 0, -11, "Arial Black", "Trail Names");
    AddTextStyle(kAllLevels, kDarkBlue, kBold, -24, "Verdana", "Large Blue");
    AddTextStyle(kAllLevels, kRed, kBold, -16, times, "Bold Red");
    AddTextStyle(kAllLevels, kDarkBlue, kBold, -16, times, "Bold Blue");
    AddTextStyle(kAllLevels, kBlack, CKestTextStyle::kBackdrop, -12, times, "Standard Backdrop");
}

CKestRouteStyle* CKestStyleTable::AddRouteStyle(LevelMask levels, ColorRef color, uint8_t width,
                                                uint8_t lineFlags, const QString& name) {
    return m_lstRouteStyles.Add({levels, color, width, lineFlags, name});
}

CKestAzimuthStyle* CKestStyleTable::AddAzimuthStyle(LevelMask levels, ColorRef color, uint8_t width,
                                                    uint8_t lineFlags, const QString& name) {
    return m_lstAzimuthStyles.Add({levels, color, width, lineFlags, name});
}

CKestSymbolStyle* CKestStyleTable::AddSymbolStyle(LevelMask levels, const LayerColors& colors,
                                                  int symbolIndex, const QString& name) {
    return m_lstSymbolStyles.Add({levels, colors, symbolIndex, name});
}

CKestSymbolStyle* CKestStyleTable::NamedSymbolStyle(const QString& name) {
    for (CKestSymbolStyle* style : m_lstSymbolStyles) {
        // The first match in list order wins when names differ only in letter case.
        if (style->m_strName.compare(name, Qt::CaseInsensitive) == 0) return style;
    }
    const CKestSymbolStyle* standard = GetDefaultSymbolStyle();
    if (!standard) return nullptr;
    // If the default shows a red flag and the name "Spring" is unknown, this lists a red flag
    // called "Spring", and a later request for "SPRING" finds that same style.
    return AddSymbolStyle(standard->m_wLevelMask, standard->m_crLayer, standard->m_nSymbolIndex,
                          name);
}

CKestTextStyle* CKestStyleTable::AddTextStyle(LevelMask levels, ColorRef color, uint8_t flags,
                                              int height, const QString& face,
                                              const QString& name) {
    return m_lstTextStyles.Add({levels, color, flags, height, face, name});
}

void CKestStyleTable::PurgeStyles(bool all) {
    m_lstRouteStyles.DropUnused(all);
    m_lstTextStyles.DropUnused(all);
    m_lstSymbolStyles.DropUnused(all);
    m_lstAzimuthStyles.DropUnused(all);
    // Merging is skipped here, so with `all` no object is moved to another style.
    if (all) return;
    const CKestGroup noObjects;
    CKestDoc* document = GetActiveDocument();
    // Without a document the empty group stands in, so the lists are still merged and the street
    // label style still follows.
    MergeEqualStyles(document ? document->m_rootGroup : noObjects);
}

// Each callback has to move the references that the lists cannot see. An object left on a merged
// style would point to one that is no longer listed, and so has no valid number in a file.
void CKestStyleTable::MergeEqualStyles(const CKestGroup& objects) {
    m_lstRouteStyles.MergeEqual(
        [&](auto* merged, auto* kept) { RepointAll(objects.m_lstRoutes, merged, kept); });
    m_lstTextStyles.MergeEqual([&](auto* merged, auto* kept) {
        RepointAll(objects.m_lstTexts, merged, kept);
        // The table itself holds this reference, so no walk over the document's objects would
        // reach it.
        Repoint(m_pStreetLabelStyle, merged, kept);
    });
    m_lstSymbolStyles.MergeEqual([&](auto* merged, auto* kept) {
        RepointAll(objects.m_lstSymbols, merged, kept);
        for (auto* waypoint : objects.m_lstWaypoints)
            Repoint(waypoint->m_pSymbolStyle, merged, kept);
    });
    m_lstAzimuthStyles.MergeEqual([&](auto* merged, auto* kept) {
        RepointAll(objects.m_lstAzimuths, merged, kept);
        // GPS routes take their look from the azimuth styles, not from the route styles.
        RepointAll(objects.m_lstGpsRoutes, merged, kept);
    });
}

void CKestStyleTable::WriteKso(CKestArchive& archive) {
    // Purging has to come before the numbering, because dropping or merging a style moves those
    // behind it to other places.
    PurgeStyles();
    archive.BeginSection(KsoSection::SymbolLibrary);
    m_imgSymbols.Serialize(archive);
    WriteStyleList(archive, KsoSection::SymbolStyles, m_lstSymbolStyles);
    WriteStyleList(archive, KsoSection::RouteStyles, m_lstRouteStyles);
    WriteStyleList(archive, KsoSection::TextStyles, m_lstTextStyles);
    WriteStyleList(archive, KsoSection::AzimuthStyles, m_lstAzimuthStyles);
}

void CKestStyleTable::ReadKso(CKestArchive& archive) {
    // The base must be set before the symbol styles are read, since their Read adds it to each
    // nonzero picture number. Without a library it is reset to 0, so that an earlier document's
    // base does not linger.
    m_nSymbolBase =
        archive.FindSection(KsoSection::SymbolLibrary) ? m_imgSymbols.ReadLibrary(archive) : 0;
    ReadStyleList(archive, KsoSection::SymbolStyles, m_lstSymbolStyles);
    ReadStyleList(archive, KsoSection::RouteStyles, m_lstRouteStyles);
    ReadStyleList(archive, KsoSection::TextStyles, m_lstTextStyles);
    ReadStyleList(archive, KsoSection::AzimuthStyles, m_lstAzimuthStyles);
}

void CKestStyleTable::ClearFileStyles() {
    m_lstSymbolStyles.ClearFileStyles();
    m_lstRouteStyles.ClearFileStyles();
    m_lstTextStyles.ClearFileStyles();
    m_lstAzimuthStyles.ClearFileStyles();
}

void CKestStyleTable::ReadPrefs(CKestPrefs* prefs) {
    // The names bind by position and must keep the order of DefaultKind, which WritePrefs uses as
    // indexes.
    const auto& [route, azimuth, symbol, text] = prefs->DefaultStyle;
    // Adding returns the listed style when an equal one exists, so reading unchanged preferences
    // again adds no duplicate.
    m_lstRouteStyles.SetDefault(
        AddRouteStyle(route.Vis, route.Color, route.StyleInt, route.StyleByte, route.Name));
    m_lstAzimuthStyles.SetDefault(AddAzimuthStyle(azimuth.Vis, azimuth.Color, azimuth.StyleInt,
                                                  azimuth.StyleByte, azimuth.Name));
    m_lstSymbolStyles.SetDefault(
        AddSymbolStyle(symbol.Vis, {0, 0, 0, symbol.Color}, symbol.StyleInt, symbol.Name));
    m_lstTextStyles.SetDefault(AddTextStyle(text.Vis, text.Color, text.StyleByte, text.StyleInt,
                                            prefs->TextFace, text.Name));
    // Holding this style through a StyleRef counts as a use, which matters when unused styles are
    // dropped.
    m_pStreetLabelStyle =
        AddTextStyle(prefs->PopStreetVis, prefs->PopStreetColor, prefs->PopStreetByte,
                     prefs->PopStreetHeight, prefs->PopStreetFaceName, prefs->PopStreetStyleName);
}

void CKestStyleTable::WritePrefs(CKestPrefs* prefs) {
    auto& stored = prefs->DefaultStyle;
    // A list without a default leaves its stored entry as it was, here and below.
    if (const auto* style = GetDefaultRouteStyle()) stored[kRoute] = ToPrefs(*style);
    if (const auto* style = GetDefaultAzimuthStyle()) stored[kAzimuth] = ToPrefs(*style);
    if (const auto* style = GetDefaultSymbolStyle()) {
        stored[kSymbol] = ToPrefs(*style, m_imgSymbols.GetSymbolId(style->m_nSymbolIndex), 0,
                                  style->m_crLayer[CKestSymbolStyle::kFillLayer]);
    }
    if (const auto* style = GetDefaultTextStyle()) {
        stored[kText] = ToPrefs(*style, style->m_nHeight, style->m_nFlags, style->m_crColor);
        // The face has its own preference, because the entry shared by the four kinds has no field
        // for it.
        prefs->TextFace = style->m_strFace;
    }
    if (const auto* style = GetStreetLabelStyle()) {
        prefs->PopStreetStyleName = style->m_strName;
        prefs->PopStreetHeight = style->m_nHeight;
        prefs->PopStreetByte = style->m_nFlags;
        prefs->PopStreetColor = style->m_crColor;
        prefs->PopStreetVis = static_cast<int16_t>(style->m_wLevelMask);
        prefs->PopStreetFaceName = style->m_strFace;
    }
}

}  // namespace kest
