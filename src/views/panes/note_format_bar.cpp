/*
 * Shows the character format for notes and lets the user change it one property at a time. A
 * choice in a control is written to Prefs() first, then OnChosen takes that property out of
 * GetFormat and hands it to m_apply, so the order of these two steps matters. The other way round,
 * SetFormat stores a given format in the preferences and ShowFormat brings the controls into line
 * with them, without going through OnChosen.
 */
#include "views/panes/note_format_bar.h"

#include <algorithm>
#include <utility>

#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include "document/color_ref.h"
#include "platform/base/number_text.h"
#include "platform/services/prompts.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/font_combo_box.h"
#include "platform/ui/layouts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kLargestSize = 72;
constexpr int kPreviewHeight = 24;

}  // namespace

CNoteFormatBar::CNoteFormatBar(std::function<void(const QTextCharFormat&)> apply)
    : m_apply(std::move(apply)),
      m_face(WithId(kIdFontName, new CFontComboBox)),
      m_size(WithId(kIdFontSize, new CFlatComboBox)),
      m_colour(WithId(kIdColour, new CColourPicker)),
      m_bold(MakeEffectButton(kIdBold, "Bold", QTextFormat::FontWeight)),
      m_italic(MakeEffectButton(kIdItalic, "Italic", QTextFormat::FontItalic)),
      m_underline(MakeEffectButton(kIdUnderline, "Underline", QTextFormat::TextUnderlineStyle)) {
    m_face->SetPreviewStyle(FontPreviewStyle::NameThenNameInOwnFace, false);
    m_face->SetFontHeight(kPreviewHeight, false);
    m_face->Init();
    m_face->setToolTip("Font");
    // activated fires only when the user picks an entry, so ShowFormat can set the box without
    // setting off a change to the text.
    connect(m_face, &QComboBox::activated, this, [this] {
        Prefs().NoteFont = m_face->GetFaceName();
        OnChosen(QTextFormat::FontFamilies);
    });

    for (const int size : kSizes) m_size->addItem(QString::number(size));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    // The default completer would fill in a listed size while the user types, turning a 1 into 10,
    // for example.
    m_size->setCompleter(nullptr);
    m_size->setToolTip("Font size");
    connect(m_size, &QComboBox::activated, this, &CNoteFormatBar::OnFontSize);
    // Under NoInsert a typed size that is not in the list, such as 13, raises no activated signal,
    // so Enter is handled as well.
    connect(m_size->lineEdit(), &QLineEdit::returnPressed, this, &CNoteFormatBar::OnFontSize);

    m_colour->setToolTip("Text color");
    m_colour->m_onColourChosen = [this] {
        Prefs().NoteFontColor = static_cast<int>(RefFromColor(m_colour->GetColour()));
        OnChosen(QTextFormat::ForegroundBrush);
    };

    SetLayout(this, Row({m_face, m_size, m_colour, m_bold, m_italic, m_underline, kStretch}));
    layout()->setContentsMargins({});
    ShowFormat();
}

// Called from the initializer list, before all three buttons exist; the click handler reads them
// only later, when the bar is complete.
QAbstractButton* CNoteFormatBar::MakeEffectButton(Id id, const QString& name,
                                                  QTextFormat::Property property) {
    auto* button = WithId(id, new QToolButton);
    button->setText(name.left(1));
    button->setToolTip(name);
    button->setCheckable(true);
    QFont look = button->font();
    look.setBold(id == kIdBold);
    look.setItalic(id == kIdItalic);
    look.setUnderline(id == kIdUnderline);
    button->setFont(look);
    // All three states are stored, but only this button's property goes to the text, so a click on
    // Bold leaves mixed italics in a selection alone.
    connect(button, &QToolButton::clicked, this, [this, property] {
        Prefs().NoteFontBold = m_bold->isChecked();
        Prefs().NoteFontItalic = m_italic->isChecked();
        Prefs().NoteFontUnderline = m_underline->isChecked();
        OnChosen(property);
    });
    return button;
}

void CNoteFormatBar::AddEffectKeys(QWidget& text) {
    const std::pair<QKeySequence::StandardKey, QAbstractButton*> keys[] = {
        {QKeySequence::Bold, m_bold},
        {QKeySequence::Underline, m_underline},
    };
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(key, &text, button, &QAbstractButton::click);
        shortcut->setContext(Qt::WidgetShortcut);
        button->setToolTip(button->toolTip() + " (" +
                           shortcut->key().toString(QKeySequence::NativeText) + ')');
    }
}

QTextCharFormat CNoteFormatBar::GetFormat() {
    const CKestPrefs& prefs = Prefs();
    QTextCharFormat format;
    format.setFontFamilies({prefs.NoteFont});
    // A stored size outside the range is held to it: 0 gives 1, and 100 gives 72.
    format.setFontPointSize(std::clamp(prefs.NoteFontSize, 1, kLargestSize));
    format.setForeground(ColorFromRef(static_cast<ColorRef>(prefs.NoteFontColor)));
    // Set for off as well as on, so that OnChosen has an explicit Normal to pass on when bold is
    // switched off.
    format.setFontWeight(prefs.NoteFontBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(prefs.NoteFontItalic);
    format.setFontUnderline(prefs.NoteFontUnderline);
    return format;
}

void CNoteFormatBar::SetFormat(const QTextCharFormat& format) {
    CKestPrefs& prefs = Prefs();
    const QFont font = format.font();
    prefs.NoteFont = font.family();
    // pointSizeF is -1 for a font sized in pixels, and the stored size then stays. Fractions are
    // cut off: 10.5 becomes 10.
    if (font.pointSizeF() >= 1) prefs.NoteFontSize = static_cast<int>(font.pointSizeF());
    prefs.NoteFontColor = static_cast<int>(RefFromColor(format.foreground().color()));
    prefs.NoteFontBold = font.bold();
    prefs.NoteFontItalic = font.italic();
    prefs.NoteFontUnderline = font.underline();
    ShowFormat();
}

void CNoteFormatBar::ShowFormat() {
    const CKestPrefs& prefs = Prefs();
    // A face that is not installed here keeps its name, for the machines that have it.
    if (m_face->findText(prefs.NoteFont) < 0) m_face->insertItem(0, prefs.NoteFont);
    m_face->setCurrentText(prefs.NoteFont);
    const QString size = QString::number(prefs.NoteFontSize);
    // For a size that is not listed findText gives -1, which clears the box, so the text has to be
    // set after the index.
    m_size->setCurrentIndex(m_size->findText(size));
    m_size->setEditText(size);
    m_colour->SetColour(GetFormat().foreground().color());
    m_bold->setChecked(prefs.NoteFontBold);
    m_italic->setChecked(prefs.NoteFontItalic);
    m_underline->setChecked(prefs.NoteFontUnderline);
}

void CNoteFormatBar::OnFontSize() {
    const int size = LeadingInt(m_size->currentText().toStdString());
    if (size >= 1 && size <= kLargestSize) {
        Prefs().NoteFontSize = size;
        return OnChosen(QTextFormat::FontPointSize);
    }
    // The box goes back to the stored size before the message appears.
    ShowFormat();
    ShowMessage("Please enter a number between 1 and 72.", "Bad font size");
    m_size->setFocus();
}

void CNoteFormatBar::OnChosen(QTextFormat::Property property) {
    QTextCharFormat change;
    // Copying this one property keeps the others out of `change`, so merging it into text of
    // several colours does not make them one.
    change.setProperty(property, GetFormat().property(property));
    m_apply(change);
}

}  // namespace kest
