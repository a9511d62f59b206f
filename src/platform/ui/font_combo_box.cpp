/*
 * Lists the installed font families in a flat combo box and previews them in the drop-down list.
 * Init() fills the list and voids the column widths, showPopup() measures them when the list is
 * first wanted, and the entry painter reads them to line up names and samples. Font height and
 * preview style are shared by measuring and painting through PreviewFont() and m_style, so the two
 * have to stay in step. A new style needs a case in DrawTexts() and a width in showPopup().
 */
#include "platform/ui/font_combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace kest {
namespace {

constexpr char kSampleText[] = "abcdeABCDE";
constexpr int kMaxSampleWidth = 120;
constexpr int kMarkLeft = 5;
constexpr int kMarkWidth = 15;
constexpr int kTextLeft = kMarkWidth + 10;
constexpr int kColumnGap = 20;
constexpr int kClosedCharacters = 14;

/// Two overlapping letters mark a face that scales to any size.
void DrawScalableMark(QPainter& painter, const QRect& entry, const QColor& ink) {
    // Each letter is 8 by 9 pixels and the second is shifted by 5 and 4, so the mark is 13 pixels
    // high; starting 6 above the centre puts it in the middle of the entry.
    const QPoint corner(entry.left() + kMarkLeft, entry.center().y() - 6);
    QColor pale = ink;
    pale.setAlphaF(0.45f);
    const auto drawLetter = [&](QPoint at, const QColor& colour) {
        painter.fillRect(at.x(), at.y(), 8, 2, colour);
        painter.fillRect(at.x() + 3, at.y() + 2, 2, 7, colour);
    };
    // The pale letter goes first so that the full one lies over it.
    drawLetter(corner, pale);
    drawLetter(corner + QPoint(5, 4), ink);
}

}  // namespace

class CFontComboBox::EntryPainter : public QAbstractItemDelegate {
public:
    explicit EntryPainter(CFontComboBox& combo) : QAbstractItemDelegate(&combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Only the height matters here, as showPopup() sets the width of the list. An entry is
        // never lower than a line of the list's own font, however small the preview.
        return {kTextLeft, std::max(m_combo.m_fontHeight, option.fontMetrics.height())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString face = index.data().toString();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QColor ink =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setClipRect(option.rect);
        // The base delegate draws nothing, so the background, including that of a selected entry,
        // has to be filled here.
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        if (QFontDatabase::isSmoothlyScalable(face)) DrawScalableMark(*painter, option.rect, ink);
        painter->setPen(ink);
        DrawTexts(*painter, option, face);
        painter->restore();
    }

private:
    void DrawTexts(QPainter& painter, const QStyleOptionViewItem& option,
                   const QString& face) const {
        const QFont own = m_combo.PreviewFont(face);
        // A preview that the list is too narrow for ends in an ellipsis rather than mid-letter.
        const auto draw = [&](const QString& text, const QFont& font, int indent = 0) {
            // Only the left edge moves, so a larger indent leaves less room before the text is
            // shortened.
            const QRect room = option.rect.adjusted(kTextLeft + indent, 0, 0, 0);
            painter.setFont(font);
            painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                             QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()));
        };
        switch (m_combo.m_style) {
        case FontPreviewStyle::NameInOwnFace:
            return draw(face, own);
        case FontPreviewStyle::NameOnly:
            return draw(face, option.font);
        case FontPreviewStyle::NameThenSample:
            draw(face, option.font);
            // The sample starts after the widest name of all, which puts the samples of all
            // entries in one column.
            return draw(kSampleText, own, m_combo.m_nameWidth + kColumnGap);
        case FontPreviewStyle::SampleThenName:
            draw(kSampleText, own);
            return draw(face, option.font, m_combo.m_sampleWidth + kColumnGap);
        case FontPreviewStyle::SampleOnly:
            return draw(kSampleText, own);
        case FontPreviewStyle::NameThenNameInOwnFace:
            draw(face, option.font);
            // This style has no common column: the second name follows the first directly. A name
            // 80 pixels wide puts it at 25 + 80 + 20 = 125 pixels from the left of the entry.
            return draw(face, own, option.fontMetrics.horizontalAdvance(face) + kColumnGap);
        }
    }

    const CFontComboBox& m_combo;
};

CFontComboBox::CFontComboBox(QWidget* parent) : CFlatComboBox(parent) {
    setItemDelegate(new EntryPainter(*this));
    // The closed box takes its width from a fixed number of characters, not from the longest
    // family name.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kClosedCharacters);
}

void CFontComboBox::Init() {
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    clear();
    addItems(faces);
    setCurrentIndex(0);
    // A name width of zero tells showPopup() to measure again.
    m_nameWidth = m_sampleWidth = 0;
}

void CFontComboBox::SetFontHeight(int height, bool refill) {
    // The new height is stored in any case; the list is refilled only if it differs from the old
    // one. Passing false for refill lets a caller change several settings before a single Init(),
    // which also moves the choice back to the first face.
    if (std::exchange(m_fontHeight, height) != height && refill) Init();
}

void CFontComboBox::SetPreviewStyle(FontPreviewStyle style, bool refill) {
    if (std::exchange(m_style, style) != style && refill) Init();
}

void CFontComboBox::SetFaceName(const QString& name) {
    // The first entry that begins with the name wins, regardless of case. Without one, findText()
    // gives -1 and the first face is taken.
    setCurrentIndex(std::max(findText(name, Qt::MatchStartsWith), 0));
}

QFont CFontComboBox::PreviewFont(const QString& face) const {
    // The height is that of a line, of which the letters take about three quarters.
    QFont preview(face);
    // A height of 16 gives letters of 12 pixels. Heights of 0 and 1 would come to 0, which Qt does
    // not accept as a pixel size, hence the minimum of 1.
    preview.setPixelSize(std::max(m_fontHeight * 3 / 4, 1));
    return preview;
}

void CFontComboBox::MeasureColumns() {
    for (int i = 0; i < count(); ++i) {
        const QString face = itemText(i);
        m_nameWidth = std::max(m_nameWidth, fontMetrics().horizontalAdvance(face));
        // Once the sample column has reached its limit no further face can widen it, so the costly
        // loading of fonts stops while the names are still measured.
        if (m_style == FontPreviewStyle::NameOnly || m_sampleWidth == kMaxSampleWidth) continue;
        // The width so far is the lower bound, so the column only grows: after 90, a sample of 75
        // leaves 90, and one of 150 gives 120.
        m_sampleWidth = std::clamp(QFontMetrics(PreviewFont(face)).horizontalAdvance(kSampleText),
                                   m_sampleWidth, kMaxSampleWidth);
    }
}

void CFontComboBox::showPopup() {
    // Measuring loads every face, so it waits until the list is wanted.
    if (m_nameWidth == 0) MeasureColumns();
    // The sum suits the styles with two columns; those with a single one replace it below.
    int textWidth = m_nameWidth + kColumnGap + m_sampleWidth;
    if (m_style == FontPreviewStyle::SampleOnly) textWidth = m_sampleWidth;
    if (m_style == FontPreviewStyle::NameOnly || m_style == FontPreviewStyle::NameInOwnFace)
        textWidth = m_nameWidth;
    // The width must be set before the base class opens the list. It counts the scroll bar and the
    // space for the mark as well as the text, so names of 110 and samples of 90 need 25 + 220
    // pixels plus the bar.
    view()->setMinimumWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kTextLeft +
                            textWidth);
    CFlatComboBox::showPopup();
}

}  // namespace kest
