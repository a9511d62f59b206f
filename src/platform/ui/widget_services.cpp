#include "platform/ui/widget_services.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTreeView>
#include <QWindow>

#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

/// The desktop's style, with two changes where they are needed: no pictures on OK and Cancel when
/// there is no icon theme to take them from, and radio buttons and check boxes that stand out on a
/// dark palette, where Qt's own style draws them dark grey on dark grey.
class DesktopStyle final : public QProxyStyle {
public:
    /// Takes `desktop` over.
    DesktopStyle(QStyle* desktop, bool plainButtons)
        : QProxyStyle(desktop),
          m_plainButtons(plainButtons),
          m_ownStyle(IsQtOwnStyle(baseStyle())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons && m_plainButtons) return false;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool indicator =
            element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox;
        if (indicator && m_ownStyle && IsDark(option->palette))
            OutlineIndicator(element == PE_IndicatorRadioButton, *option, *painter);
    }

private:
    static constexpr int kDarkWindow = 128;

    /// Also when a settings tool such as qt6ct wraps it in a proxy style of its own.
    static bool IsQtOwnStyle(QStyle* style) {
        while (const auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
        return style->name() == "fusion";
    }
    static constexpr int kOutlineAlpha = 150;

    static bool IsDark(const QPalette& palette) {
        return palette.color(QPalette::Window).lightness() < kDarkWindow;
    }

    static void OutlineIndicator(bool round, const QStyleOption& option, QPainter& painter) {
        QColor ink = option.palette.color(QPalette::WindowText);
        ink.setAlpha(kOutlineAlpha);
        const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        if (round) {
            painter.drawEllipse(box);
            if (option.state & State_On) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(option.palette.color(QPalette::Text));
                const double inset = box.width() * 0.3;
                painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
            }
        } else {
            painter.drawRoundedRect(box, 1, 1);
        }
        painter.restore();
    }

    bool m_plainButtons;
    bool m_ownStyle;
};

/// "hicolor" is the fallback beneath every theme: it holds programs' own icons, not stock ones,
/// and a search of its many folders would slow every start on a desktop without a theme.
bool HasStockIcons() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != "hicolor" && QIcon::hasThemeIcon("dialog-ok");
}

/// Qt gives the size, type and date columns of its own file dialog the width of short samples,
/// which cuts "19.8 KiB" and most type names short; here each takes what it shows and the name
/// the rest, in a dialog wide enough for all four.
void FitFileColumns(QFileDialog& dialog) {
    const QFontMetrics metrics(dialog.font());
    // A large font, or a small screen, would otherwise put the buttons beyond its edges.
    dialog.winId();  // for the window's frame, as far as it is known before the window shows
    const QMargins margins = dialog.windowHandle()->frameMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    dialog.resize(dialog.size()
                      .expandedTo({metrics.averageCharWidth() * 110, metrics.height() * 28})
                      .boundedTo(dialog.screen()->availableGeometry().size() - frame));
    auto* details = dialog.findChild<QTreeView*>();
    if (!details) return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton BoxButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        break;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

/// The widest that a message box lets itself be before it wraps its text, as Qt's own does: half
/// the screen, and no more than this.
constexpr int kMessageWrapWidth = 500;
/// Lines of the message box's font that its margins and its row of buttons take below the text.
constexpr int kMessageOtherLines = 6;

int MessageBoxWidth(const QScreen& screen) {
    return std::min(screen.availableGeometry().width() / 2, kMessageWrapWidth);
}

/// The width that a message box leaves its text beside the icon once it wraps it.
int MessageTextWidth(const QMessageBox& box) {
    const QStyle* style = box.style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                             style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    const int icon = box.iconPixmap().deviceIndependentSize().toSize().width();
    return MessageBoxWidth(*box.screen()) - icon - margins;
}

/// A message box sizes itself to its whole text, so one of many lines, as an upload's result that
/// names each waypoint it renamed, can be taller than the screen, with its buttons beyond the lower
/// edge.
bool OutgrowsScreen(const QMessageBox& box) {
    if (!box.screen()) return false;
    const QFontMetrics metrics(box.font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, MessageTextWidth(box), 0), Qt::TextWordWrap, box.text());
    return wrapped.height() + (kMessageOtherLines * metrics.height()) >
           box.screen()->availableGeometry().height();
}

/// `box` for a screen that cannot hold it: its text scrolls above its buttons, which answer as the
/// box's own would.
class ScrollingMessage final : public QDialog {
public:
    explicit ScrollingMessage(const QMessageBox& box) {
        setWindowTitle(box.windowTitle());
        auto* icon = new QLabel;
        icon->setPixmap(box.iconPixmap());
        auto* text = new QLabel(box.text());
        text->setTextFormat(box.textFormat());
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* scroller = new QScrollArea;
        scroller->setObjectName("message scroller");
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(text);

        // In the dialog already, so that the default button becomes the dialog's.
        auto* buttons = new QDialogButtonBox(this);
        for (QAbstractButton* each : box.buttons()) {
            const QMessageBox::StandardButton which = box.standardButton(each);
            // The two kinds of standard button share their values.
            QPushButton* button =
                buttons->addButton(static_cast<QDialogButtonBox::StandardButton>(which));
            connect(button, &QPushButton::clicked, this, [this, which] { done(which); });
            if (each == box.defaultButton()) {
                // A button with the focus would be the default instead.
                button->setDefault(true);
                button->setFocus();
            }
            if (each == box.escapeButton()) m_escape = which;
        }

        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(scroller, 1);
        auto* column = new QVBoxLayout(this);
        column->addLayout(row, 1);
        column->addWidget(buttons);

        create();
        const QMargins frame = windowHandle()->frameMargins();
        const QRect room = box.screen()->availableGeometry();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        text->setFixedWidth(MessageTextWidth(box));
        resize(MessageBoxWidth(*box.screen()) + bar, room.height() - frame.top() - frame.bottom());
        // For a window, the place of its frame.
        move(room.left() + ((room.width() - width()) / 2), room.top());
    }

    /// Escape and the window's close button, as in a message box.
    void reject() override { done(m_escape); }

private:
    int m_escape = QMessageBox::Cancel;
};

/// Qt's form of a filter. It is shown without the patterns, which come in both letter cases
/// because some desktops' own dialogs tell them apart.
QStringList NameFilters(const QString& filter) {
    const QStringList fields = filter.split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QString given = fields[i + 1];
        given.replace("*.*", "*").replace(';', ' ');
        QStringList patterns = QStringList{given, given.toLower(), given.toUpper()}.join(' ').split(
            ' ', Qt::SkipEmptyParts);
        patterns.removeDuplicates();
        filters << QString("%1 (%2)").arg(fields[i], patterns.join(' '));
    }
    return filters;
}

/// Counts from 1. Qt's own dialog names the chosen filter without its patterns, others with them.
std::optional<int> FilterIndex(const QStringList& filters, const QString& chosen) {
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen ||
            filters[i].left(filters[i].lastIndexOf('(')).simplified() == chosen.simplified())
            return i + 1;
    return std::nullopt;
}

/// The window that the user is working in: the open dialog, else the active window.
QWidget* ActiveWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

/// Keeps a dialog without parent above the window that the user is working in, and centred on it.
/// A real parent would also come to own the dialog.
void AttachToActiveWindow(QDialog& dialog) {
    const QWidget* owner = ActiveWindow();
    if (dialog.parentWidget() || !owner || owner == &dialog) return;
    dialog.winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
}

/// Where the keyboard goes when `dialog` closes and no window was active when it opened, as
/// happens without a window manager: the dialog's own window, else the first visible main window.
QWidget* MainWindowBeside(const QDialog& dialog) {
    if (dialog.parentWidget()) return dialog.parentWidget()->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find_if(windows, [](const QWidget* window) {
        return window->isVisible() && window->windowType() == Qt::Window;
    });
    return found == windows.end() ? nullptr : *found;
}

/// While it lives, nothing that the user does reaches any window.
class InputSwallower final : public QObject {
public:
    InputSwallower() { qApp->installEventFilter(this); }

    bool SawPress() const { return m_sawPress; }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_sawPress = true;
            return true;
        case QEvent::Close:
        case QEvent::Quit:
            m_sawPress = true;
            event->ignore();
            return true;
        case QEvent::Drop:
            return true;
        default:
            return event->isInputEvent();
        }
    }

private:
    bool m_sawPress = false;
};

}  // namespace

WidgetServices::WidgetServices() {
    QStyle* desktop = QApplication::style();
    if (dynamic_cast<DesktopStyle*>(desktop)) return;
    // Without an icon theme, OK and Cancel would get Qt's dated built-in pictures.
    const bool plainButtons =
        desktop->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) && !HasStockIcons();
    QApplication::setStyle(new DesktopStyle(desktop, plainButtons));
}

Answer WidgetServices::ShowMessage(const MessagePrompt& prompt) {
    // A failure is also told to the terminal, where a program started from one is looked for.
    if (prompt.icon == Icon::Warning || prompt.icon == Icon::Error) {
        std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name,
                     qUtf8Printable(prompt.caption), qUtf8Printable(prompt.text.simplified()));
    }
    const std::vector<Answer> answers = prompt.Answers();
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt.text);
    box.setWindowTitle(prompt.caption);
    box.setIcon(BoxIcon(prompt.icon));
    for (const Answer answer : answers) box.addButton(BoxButton(answer));
    box.setDefaultButton(BoxButton(prompt.defaultAnswer.value_or(answers.front())));
    box.setEscapeButton(BoxButton(answers.back()));

    int pressed = 0;
    if (OutgrowsScreen(box)) {
        ScrollingMessage scrolling(box);
        pressed = RunModal(scrolling);
    } else {
        pressed = RunModal(box);
    }
    const auto answer = std::ranges::find(answers, pressed, BoxButton);
    return answer != answers.end() ? *answer : answers.back();
}

std::optional<FileChoice> WidgetServices::ChooseFile(FileMode mode, const FilePrompt& prompt) {
    const QStringList filters = NameFilters(prompt.filter);
    QFileDialog dialog(nullptr, prompt.title, GetStartFolder(prompt.folder));
    dialog.setAcceptMode(mode == FileMode::Save ? QFileDialog::AcceptSave
                                                : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (mode == FileMode::Open && prompt.allowSeveral)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !prompt.confirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(prompt.defaultExtension);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(prompt.filterIndex - 1, filters.first()));
    }
    dialog.selectFile(prompt.fileName);
    FitFileColumns(dialog);

    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    RememberFolder(prompt.folder, QFileInfo(dialog.selectedFiles().first()).absolutePath());
    FileChoice choice{
        ToPath(dialog.selectedFiles().first()),
        FilterIndex(filters, dialog.selectedNameFilter()).value_or(prompt.filterIndex)};
    for (const QString& file : dialog.selectedFiles().mid(1))
        choice.furtherPaths.push_back(ToPath(file));
    return choice;
}

std::optional<Path> WidgetServices::ChooseFolder(const QString& title, const Path& start) {
    QFileDialog dialog(nullptr, title, GetStartFolder(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FitFileColumns(dialog);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    RememberFolder(start, dialog.selectedFiles().first());
    return ToPath(dialog.selectedFiles().first());
}

// Qt would open in the working folder, which to the user is an arbitrary place.
QString WidgetServices::GetStartFolder(const Path& asked) const {
    if (!asked.empty()) return FromPath(asked);
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()) return m_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void WidgetServices::RememberFolder(const Path& asked, const QString& chosen) {
    if (asked.empty()) m_lastFolder = chosen;
}

bool WidgetServices::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return RunModal(dialog) == QDialog::Accepted;
}

bool WidgetServices::ChoosePageSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer);
    return RunModal(dialog) == QDialog::Accepted;
}

int WidgetServices::RunModal(QDialog& dialog) {
    const ScopeGuard waitAgain([this, depth = m_waitDepth] { SetWaitDepth(depth); });
    SetWaitDepth(0);
    const QPointer<QWidget> owner = ActiveWindow();
    AttachToActiveWindow(dialog);
    const int result = dialog.exec();
    // Not every window manager gives the keyboard back to the window that opened the dialog,
    // and without it the menu shortcuts stop working until the user clicks there.
    QWidget* back = owner ? owner.get() : MainWindowBeside(dialog);
    if (back && back->isVisible() && back != &dialog) back->activateWindow();
    return result;
}

QAction* WidgetServices::RunMenu(QMenu& menu, const QPoint& globalPosition) {
    return menu.exec(globalPosition);
}

bool WidgetServices::TakePendingPress() {
    InputSwallower swallower;
    QApplication::processEvents();
    return swallower.SawPress();
}

void WidgetServices::SetWaitCursor(bool shown) {
    SetWaitDepth(std::max(0, m_waitDepth + (shown ? 1 : -1)));
}

void WidgetServices::SetWaitDepth(int depth) {
    if (m_waitDepth == 0 && depth > 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_waitDepth > 0 && depth == 0) QApplication::restoreOverrideCursor();
    m_waitDepth = depth;
}

}  // namespace kest
