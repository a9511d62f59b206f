/*
 * Builds the editors for the styles of routes, direction lines, symbols and text labels. A
 * constructor loads the style into plain fields, makes the controls of its look and passes them to
 * SetLook, which adds the name, the apply-to-all box and the levels; PreviewOnChange then connects
 * the look's own controls. On a change the entries go into the fields and the sample is redrawn
 * from them. GetResult starts from a copy of the first style and overwrites what the controls
 * cover, so the rest is kept and the caller decides whether to store it.
 */
#include "document/ui/style_dlgs.h"

#include <algorithm>
#include <iterator>

#include <QFontDatabase>

#include "document/styles/kest_style_table.h"
#include "document/ui/style_preview.h"
#include "document/ui/symbol_picker.h"

namespace kest {
namespace {

enum Id {
    kIdLibrary = 1208,
    kIdColor = 1209,
    kIdName = 1210,
    kIdApplyToAll = 1211,
    kIdLineStyle = 1212,
    kIdSize = 1214,
    kIdFace = 1215,
    kIdBold = 1216,
    kIdItalic = 1217,
    kIdBackdrop = 1218,
    kIdArrowhead = 1227,
    kIdDisplayGroup = 1261,
};

constexpr int kMaxNameChars = 255;
constexpr int kFaceColumns = 22;

// `color` has red in its lowest byte: Red is 0x0000FF and Blue 0x800000. The position in the table
// is also the index in the drop list.
struct ColorEntry {
    const char* name;
    ColorRef color;
};
/// The last also stands for any other colour.
constexpr ColorEntry kColors[] = {{"Red", 0x0000FF},  {"Yellow", 0x00FFFF}, {"Green", 0x008000},
                                  {"Blue", 0x800000}, {"Purple", 0x800080}, {"Black", 0x000000},
                                  {"White", 0xFFFFFF}};

struct PenEntry {
    const char* name;
    uint8_t width;
    bool dashed;
};
constexpr PenEntry kPens[] = {{"Hairline", 1, false},       {"Thin", 2, false},
                              {"Medium", 3, false},         {"Thick", 4, false},
                              {"Hairline Dashed", 1, true}, {"Thin Dashed", 2, true}};
constexpr int kMediumPen = 2;

const QStringList kLibraries{"KEST! Shapes", "KEST! Arrows", "KEST! Recreational"};
const QStringList kSizes{"4",  "6",  "8",  "9",  "10", "11", "12", "14", "16",
                         "18", "20", "22", "24", "26", "28", "36", "48", "72"};

QStringList NamesOf(const auto& entries) {
    QStringList names;
    for (const auto& entry : entries) names.append(entry.name);
    return names;
}

int IndexOfColor(ColorRef color) {
    const auto* found = std::ranges::find(kColors, color, &ColorEntry::color);
    // An unlisted colour makes find return the end, 7, which min pulls back to 6, White; Blue
    // gives 3 and passes unchanged.
    return static_cast<int>(std::min(found, std::end(kColors) - 1) - kColors);
}

int IndexOfPen(int width, bool dashed) {
    const auto* found = std::ranges::find_if(
        kPens, [&](const PenEntry& pen) { return pen.width == width && pen.dashed == dashed; });
    // Width 2 dashed gives 5, Thin Dashed; width 3 dashed matches no entry and becomes 2, Medium.
    return found == std::end(kPens) ? kMediumPen : static_cast<int>(found - kPens);
}

QStringList Including(QStringList entries, const QString& entry) {
    if (!entries.contains(entry)) entries.append(entry);
    return entries;
}

QStringList ListFaces(const QString& current) {
    // The style's own font may not be installed or may lack Latin letters, and the list could not
    // show it otherwise.
    QStringList faces = Including(QFontDatabase::families(QFontDatabase::Latin), current);
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

QString SizeText(const CKestTextStyle& style) {
    // Widened before abs, as the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign is dropped: heights 12 and -12 both read "12".
    return QString::number(std::abs(int64_t{style.m_nHeight}));
}

/// The controls of a look beside its sample.
template <typename Editor>
QGroupBox* WithSample(const Editor& editor, const LayoutItem& controls) {
    // The sample asks the editor for its current result through a reference, so it must not be
    // used after the editor is gone.
    CPreview* sample = MakeStylePreview([&editor] { return editor.GetResult(); });
    return WithId(
        kIdDisplayGroup,
        Group("Display Properties", Row({Grow(controls), Space{}, Column({sample, kStretch})})));
}

}  // namespace

// The box starts ticked just for a named style that is being modified. For street labels the name
// is fixed and no levels are offered.
CStyleDlg::CStyleDlg(const QString& caption, const CKestStyle& style, ColorRef color, StyleUse use)
    : Dialog(caption),
      m_bApplyToAll(use == StyleUse::Modify && !style.m_strName.isEmpty()),
      m_strOldName(style.m_strName),
      m_use(use),
      m_strName(use == StyleUse::StreetLabels ? "Street Labels" : style.m_strName),
      m_nColor(IndexOfColor(color)),
      m_levels(use == StyleUse::StreetLabels ? LevelChoice() : LevelChoice(style.m_wLevelMask)) {}

void CStyleDlg::SetLook(const QString& objects, const LayoutItem& look) {
    SetContent(Column(
        {Fields({{"Style &Name:", TextEdit(kIdName, m_strName, kMaxNameChars)}}),
         CheckBox(kIdApplyToAll, "&Apply changes to all " + objects + " currently using this style",
                  m_bApplyToAll),
         look, m_levels.MakeGroup(*this), kStretch}));
    EnableControls({kIdApplyToAll}, m_use == StyleUse::Modify);
    if (m_use == StyleUse::StreetLabels) {
        EnableControls({kIdName}, false);
        ShowControls({kIdApplyToAll}, false);
    }
    OnChange({kIdApplyToAll}, [this] { OnApplyToAllClicked(); });
    PreviewOnChange({kIdColor});
}

QComboBox* CStyleDlg::MakeColorList() { return DropList(kIdColor, NamesOf(kColors), m_nColor); }

void CStyleDlg::PreviewOnChange(const std::vector<int>& ids) {
    OnChange(ids, [this] {
        if (UpdateFields()) ShowLook();
    });
}

void CStyleDlg::ShowLook() { Control(kIdStylePreview)->update(); }

ColorRef CStyleDlg::GetColor() const { return kColors[m_nColor].color; }

void CStyleDlg::ApplyNameAndLevels(CKestStyle& style) const {
    // The shown name "Street Labels" is not to be stored, and the empty level choice would turn
    // the mask into 0.
    if (m_use == StyleUse::StreetLabels) return;
    style.m_strName = m_strName;
    style.m_wLevelMask = m_levels.ToMask();
}

/// A style that is split off from a shared one does not keep its name.
void CStyleDlg::OnApplyToAllClicked() {
    const bool shared = IsChecked(kIdApplyToAll);
    // With the old name "Trail", unticking empties the field and ticking brings "Trail" back; a
    // name typed in between, say "Path", survives both.
    if (!shared && GetText(kIdName) == m_strOldName) SetText(kIdName, {});
    if (shared && GetText(kIdName).isEmpty()) SetText(kIdName, m_strOldName);
}

CLineStyleDlg::CLineStyleDlg(const QString& caption, const CKestLineStyle& style, bool dashed,
                             StyleUse use)
    : CStyleDlg(caption, style, style.m_crColor, use),
      m_nLineStyle(IndexOfPen(style.m_nWidth, dashed)) {}

QFormLayout* CLineStyleDlg::MakePenFields() {
    return Fields({{"Line &Color:", MakeColorList()},
                   {"Line &Style:", DropList(kIdLineStyle, NamesOf(kPens), m_nLineStyle)}});
}

void CLineStyleDlg::ApplyPen(CKestLineStyle& style) const {
    ApplyNameAndLevels(style);
    style.m_crColor = GetColor();
    style.m_nWidth = kPens[m_nLineStyle].width;
    // Replaces the flags as a whole, so further flags, such as the arrowhead, must be added after
    // this call.
    style.m_nLineFlags = kPens[m_nLineStyle].dashed ? CKestLineStyle::kDotted : 0;
}

// For a route any flag counts as dashed; direction lines test kDotted by itself, because their
// flags hold the arrowhead too.
CRouteStyleDlg::CRouteStyleDlg(const Style& style, StyleUse use)
    : CLineStyleDlg("Route Style Editor", style, style.m_nLineFlags != 0, use), m_style(style) {
    SetLook("routes", WithSample(*this, MakePenFields()));
    PreviewOnChange({kIdLineStyle});
}

CKestRouteStyle CRouteStyleDlg::GetResult() const {
    Style style = m_style;
    ApplyPen(style);
    return style;
}

CAzimuthStyleDlg::CAzimuthStyleDlg(const Style& style, StyleUse use)
    : CLineStyleDlg("Direction Line Style Editor", style, style.m_nLineFlags & Style::kDotted, use),
      m_style(style),
      m_bArrowhead(style.m_nLineFlags & Style::kArrowheads) {
    SetLook("direction lines",
            WithSample(*this, Column({MakePenFields(),
                                      CheckBox(kIdArrowhead, "Arrowhea&d", m_bArrowhead)})));
    PreviewOnChange({kIdLineStyle, kIdArrowhead});
}

CKestAzimuthStyle CAzimuthStyleDlg::GetResult() const {
    Style style = m_style;
    ApplyPen(style);
    if (m_bArrowhead) style.m_nLineFlags |= Style::kArrowheads;
    return style;
}

CSymbolStyleDlg::CSymbolStyleDlg(const Style& style, StyleUse use)
    : CStyleDlg("Symbol Style Editor", style, style.m_crLayer[Style::kFillLayer], use),
      m_style(style) {
    // A picture that came with a document lies beyond the last library, and stays until another
    // is picked.
    const int id = GetStyleTable().m_imgSymbols.GetSymbolId(style.m_nSymbolIndex);
    // Ids count from 1. If a library held 50 symbols, id 50 would be library 0, cell 50, and id 51
    // library 1, cell 1. With three libraries, id 160 would give 3, cut to 2, and cell 60, past
    // the library's end.
    m_nLibrary = std::min<int>((id - 1) / CSymbolPicker::kLibrarySize, kLibraries.size() - 1);
    m_nSymbolCell = id - m_nLibrary * CSymbolPicker::kLibrarySize;

    // The picker is its own sample, so it takes the id under which ShowLook finds one.
    auto* picker = WithId(kIdStylePreview, new CSymbolPicker(m_nSymbolCell));
    SetLook(
        "symbols",
        Group("Icon", Column({Row({"&Library:", Grow(DropList(kIdLibrary, kLibraries, m_nLibrary)),
                                   Space{}, "&Color:", MakeColorList()}),
                              Row({kStretch, picker, kStretch})})));
    PreviewOnChange({kIdLibrary});
    // Gives the picker its first library and colour.
    ShowLook();
}

void CSymbolStyleDlg::ShowLook() {
    Control<CSymbolPicker>(kIdStylePreview)->ShowLibrary(m_nLibrary, GetColor());
}

CKestSymbolStyle CSymbolStyleDlg::GetResult() const {
    Style style = m_style;
    ApplyNameAndLevels(style);
    style.m_crLayer[Style::kFillLayer] = GetColor();
    // Reverses the constructor's split: with 50 symbols to a library, library 2 and cell 60 make
    // id 160 again.
    style.m_nSymbolIndex = GetStyleTable().m_imgSymbols.FindSymbol(
        m_nLibrary * CSymbolPicker::kLibrarySize + m_nSymbolCell);
    return style;
}

CTextStyleDlg::CTextStyleDlg(const Style& style, StyleUse use)
    : CStyleDlg("Text Style Editor", style, style.m_crColor, use),
      m_style(style),
      m_strFace(style.m_strFace),
      m_strSize(SizeText(style)),
      m_bBold(style.m_nFlags & Style::kBold),
      m_bItalic(style.m_nFlags & Style::kItalic),
      m_bBackdrop(style.m_nFlags & Style::kBackdrop) {
    QComboBox* faces = DropList(kIdFace, ListFaces(m_strFace), m_strFace);
    // Takes the width from a count of characters, so that one long font name does not widen the
    // dialog.
    faces->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    faces->setMinimumContentsLength(kFaceColumns);
    QLayout* font =
        Fields({{"&Font:", faces},
                {"&Size:", Row({DropList(kIdSize, Including(kSizes, m_strSize), m_strSize), Space{},
                                "&Color:", Grow(MakeColorList())})}});
    QLayout* options =
        Row({CheckBox(kIdBold, "&Bold", m_bBold), CheckBox(kIdItalic, "&Italics", m_bItalic),
             CheckBox(kIdBackdrop, "Bac&kdrop", m_bBackdrop), kStretch});
    SetLook("text labels", WithSample(*this, Column({font, options})));
    PreviewOnChange({kIdFace, kIdSize, kIdBold, kIdItalic, kIdBackdrop});
}

CKestTextStyle CTextStyleDlg::GetResult() const {
    Style style = m_style;
    ApplyNameAndLevels(style);
    style.m_crColor = GetColor();
    style.m_strFace = m_strFace;
    // An unchanged size keeps the stored height with its sign. From height 12, leaving "12" keeps
    // 12, while choosing "14" gives -14.
    if (m_strSize != SizeText(m_style)) style.m_nHeight = -m_strSize.toInt();
    style.m_nFlags = (m_bBold ? Style::kBold : 0) | (m_bItalic ? Style::kItalic : 0) |
                     (m_bBackdrop ? Style::kBackdrop : 0);
    return style;
}

}  // namespace kest
