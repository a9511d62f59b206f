/*
 * Drives the real Qt dialogs behind the prompt functions and checks what a user would see and what
 * the caller gets. A prompt blocks in an event loop of its own, so a test first queues its steps
 * with WhenShown and then calls Ask, ChooseFileToOpen or the like. The steps run inside that loop,
 * look at the dialog and press a key, or leave it to be cancelled. The last tests measure buttons
 * in grabbed pictures and post events to the window for the input check.
 */
#include "platform/ui/widget_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/base/scope_guard.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "support/temp_folder.h"
#include "support/ui/dialog_driver.h"

namespace kest {
namespace {

/// Runs `steps` on the next modal dialog, inside its own event loop.
template <class Box>
void WhenShown(std::function<void(Box&)> steps) {
    // The timer fires in the next event loop to run, which is the prompt's, so this must be called
    // before the prompt and not after it. The steps are copied, because this function has returned
    // by then.
    QTimer::singleShot(0, [steps] {
        // The cast to a reference throws if the dialog is of another kind than the test expects.
        auto& box = dynamic_cast<Box&>(*QApplication::activeModalWidget());
        steps(box);
        // Steps that pressed no closing key, or that a failed ASSERT ended early, would leave the
        // prompt waiting for ever. Rejecting it gives the caller a cancelled prompt.
        if (box.isVisible()) static_cast<QDialog&>(box).reject();
    });
}

// Keeps the services and a shown window for a whole test. The wait matters because prompts are
// placed above the active window, and a window is not yet active when show() returns.
struct Widgets : testing::Test {
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
    }

    WidgetServices services;
    QLineEdit window;
};

TEST_F(Widgets, AMessageBoxShowsPlainTextAboveTheActiveWindowWithoutTheWaitCursor) {
    {
        // Both wait cursors must be lifted while the box is open, be back after it, and be gone
        // only when both objects have ended.
        const WaitCursor outer;
        const WaitCursor inner;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            // As plain text, the tags around CAMP are shown as typed and do not turn it bold.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.windowHandle()->transientParent(), window.windowHandle());
            EXPECT_FALSE(QApplication::overrideCursor());
            EXPECT_TRUE(IsPromptOpen());
            test::SaveScreenshot(box, "message_box");
            // Return presses the default button, here No.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        EXPECT_EQ(Ask({"Replace <b>CAMP</b>?", kWarningCaption, Buttons::YesNoCancel, Icon::Warning,
                       Answer::No}),
                  Answer::No);
        EXPECT_TRUE(QApplication::overrideCursor());
    }
    EXPECT_FALSE(QApplication::overrideCursor() || IsPromptOpen());

    // The question offers no Cancel button, but Escape must still close it and count as a no.
    WhenShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(AskYesNo("Delete everything?", kWarningCaption));
}

/// What this process writes to its standard error while it lives.
class CapturedErrors {
public:
    // Keeps a second descriptor of the real standard error for the destructor. The file's own
    // descriptor may close at the end, since dup2 has made the standard error another reference to
    // the same open file.
    CapturedErrors() : m_saved(::dup(STDERR_FILENO)) {
        const UniqueFd file(::open((m_folder / "errors").c_str(), O_WRONLY | O_CREAT, 0600));
        ::dup2(file.Get(), STDERR_FILENO);
    }
    // Runs before the members are destroyed, so the standard error has left the file when its
    // folder goes.
    ~CapturedErrors() { ::dup2(m_saved.Get(), STDERR_FILENO); }
    std::string Text() const { return test::ReadText(m_folder / "errors"); }

private:
    test::TempFolder m_folder;
    UniqueFd m_saved;
};

// Mends a program started from a terminal that told its failures only in windows.
TEST_F(Widgets, AWarningOrAnErrorIsAlsoToldOnTheStandardError) {
    const CapturedErrors errors;
    // Four boxes are shown, but the text below is just two lines: the information and the box
    // without an icon write nothing.
    for (const Icon icon : {Icon::Warning, Icon::Error, Icon::Information, Icon::None}) {
        WhenShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        Ask({"Access to\n\n  /x.kso\n\nis denied.", "Open", Buttons::Ok, icon});
    }
    // The blank lines and the indent of the message shrink to single spaces, so that one message
    // stays on one line.
    const std::string line =
        std::string(program_invocation_short_name) + ": Open: Access to /x.kso is denied.\n";
    EXPECT_EQ(errors.Text(), line + line);
}

// A long closing message, as an upload's that names each waypoint that it renamed, was taller than
// the screen at 200 %, with its buttons beyond the lower edge.
TEST_F(Widgets, AMessageTallerThanTheScreenScrollsItsTextAboveTheButtons) {
    QStringList lines;
    // Replaces both marks with the same number, since arg() fills each place of the lowest mark.
    for (int i = 1; i <= 200; ++i) lines << QString("Summit Lookout %1 as SUMM-%1,").arg(i);
    const QString text = lines.join(' ');
    const auto check = [&](Qt::Key key) {
        // The key is copied because check has returned when these steps run; the text lives in the
        // test and can be referred to.
        WhenShown<QDialog>([&, key](QDialog& box) {
            EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()));
            const auto* scroller = box.findChild<QScrollArea*>("message scroller");
            ASSERT_NE(scroller, nullptr);
            EXPECT_EQ(qobject_cast<const QLabel*>(scroller->widget())->text(), text);
            // Makes sure that the text really is taller than its view, without which the test
            // would prove nothing about scrolling.
            EXPECT_GT(scroller->widget()->height(), scroller->viewport()->height());
            for (const auto which : {QDialogButtonBox::Yes, QDialogButtonBox::No}) {
                const QWidget* button = box.findChild<QDialogButtonBox*>()->button(which);
                ASSERT_NE(button, nullptr);
                // The button sits inside other widgets, so its corner is translated to the box's
                // coordinates before the two are compared.
                EXPECT_TRUE(
                    box.rect().contains(QRect(button->mapTo(&box, QPoint()), button->size())));
            }
            test::SaveScreenshot(box, "scrolling_message");
            QTest::keyClick(&box, key);
        });
    };
    check(Qt::Key_Return);
    EXPECT_EQ(Ask({text, kWarningCaption, Buttons::YesNoCancel, Icon::Warning, Answer::No}),
              Answer::No);
    // The default is Yes this time, so Escape giving Cancel cannot be confused with the default
    // button.
    check(Qt::Key_Escape);
    EXPECT_EQ(Ask({text, kWarningCaption, Buttons::YesNoCancel, Icon::Warning, Answer::Yes}),
              Answer::Cancel);
}

TEST_F(Widgets, TheSaveDialogTellsFiltersOfOnePatternApartAndAddsTheExtension) {
    const test::TempFolder folder;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        // The filter index counts from 1, so 2 selects the second pair of name and pattern.
        EXPECT_EQ(types->currentText(), "JPEG Good (*.jpg)");
        test::SaveScreenshot(dialog, "save_dialog");
        // Moves on to JPEG Best, which has the same pattern as JPEG Good. The index 3 expected
        // below can therefore not be found from the pattern alone.
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    const auto choice =
        ChooseFileToSave({.title = "Save this map as:",
                          .filter = "Any|*.*|JPEG Good (*.jpg)|*.jpg|JPEG Best (*.jpg)|*.jpg||",
                          .folder = folder.Root(),
                          .fileName = "map",
                          .defaultExtension = "jpg",
                          .filterIndex = 2});
    ASSERT_TRUE(choice);
    // The name was given as map, and the default extension was added to it.
    EXPECT_EQ(choice->path, folder / "map.jpg");
    EXPECT_EQ(choice->filterIndex, 3);
}

// Qt's own choice, the working folder, is usually the program's folder or a source tree.
TEST_F(Widgets, AFileDialogWithoutAFolderOpensInTheDocumentsAndThenWhereTheLastFileWasChosen) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder need not exist yet for the user who runs the tests, and the dialog
    // could not open in it then.
    ASSERT_TRUE(QDir().mkpath(documents));
    const test::TempFolder folder;
    const Path photo = folder / "summit.jpg";
    std::ofstream(photo) << "picture";

    // Queues the check for the next file dialog: it must open in the expected folder, and then a
    // file is chosen or, with an empty second text, the dialog is cancelled. Both texts are copied
    // because the steps run after this has returned.
    const auto openIn = [](const QString& expected, const QString& choose) {
        WhenShown<QFileDialog>([=](QFileDialog& dialog) {
            // Compares canonical paths, so that a symbolic link on the way does not make one
            // folder look like two.
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(expected).canonicalPath());
            if (!choose.isEmpty()) {
                auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                name->setText(choose);
                QTest::keyClick(name, Qt::Key_Return);
            }
        });
    };
    openIn(documents, FromPath(photo));
    ASSERT_TRUE(ChooseFileToOpen({.title = "Choose a photo or image to load:"}));
    // The photo was chosen in this folder, so the next dialog without a folder starts there and no
    // longer in the documents.
    openIn(FromPath(folder.Root()), {});
    EXPECT_FALSE(ChooseFileToOpen({.title = "Choose a file to link to:"}));

    const test::TempFolder named;
    // A folder named by the caller goes before the remembered one.
    openIn(FromPath(named.Root()), {});
    EXPECT_FALSE(ChooseFileToOpen({.title = "Open", .folder = named.Root()}));
}

// A large font, or a desktop at 200 %, made the file dialogs wider and taller than the screen, with
// the Save and Cancel buttons beyond its edges.
TEST_F(Widgets, AFileDialogIsNoLargerThanItsScreen) {
    const QFont before = QApplication::font();
    // The font belongs to the whole application, and later tests would get the large one if it
    // were not put back.
    const ScopeGuard restore([&] { QApplication::setFont(before); });
    QFont large = before;
    large.setPixelSize(20);
    QApplication::setFont(large);
    for (const bool saving : {true, false}) {
        // The steps press no key, so WhenShown cancels the dialog, and each call below returns
        // nothing.
        WhenShown<QFileDialog>([](QFileDialog& dialog) {
            const QRect screen = dialog.screen()->availableGeometry();
            EXPECT_LE(dialog.frameGeometry().width(), screen.width());
            EXPECT_LE(dialog.frameGeometry().height(), screen.height());
        });
        if (saving)
            EXPECT_FALSE(ChooseFileToSave({.title = "Save this map as:", .fileName = "map"}));
        else
            EXPECT_FALSE(ChooseFolder("Choose a folder:", {}));
    }
}

/// How far the brightest mark inside a button's indicator stands from the window behind it.
int IndicatorContrast(QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    // Takes over the button's size, state and palette, from which the style works out where the
    // indicator lies.
    option.initFrom(&button);
    const QRect indicator = button.style()->subElementRect(element, &option, &button);
    const QImage picture = button.grab().toImage();
    // Both colours are compared as greys from 0 to 255. The difference counts without its sign, so
    // a mark darker than the window would count as well.
    const int window = qGray(button.palette().color(QPalette::Window).rgb());
    int contrast = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            contrast = std::max(contrast, std::abs(qGray(picture.pixel(x, y)) - window));
    return contrast;
}

TEST_F(Widgets, RadioButtonsAndCheckBoxesStandOutOnADarkPalette) {
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, QColor(0x35, 0x37, 0x3a));
    dark.setColor(QPalette::Base, QColor(0x24, 0x25, 0x27));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xe8, 0xe8, 0xe8));

    // The window colour has a grey of 54, so a mark has to reach 134 to pass. The text colour,
    // 232, would stand 178 away.
    constexpr int kLegible = 80;
    const auto expectLegible = [&](const char* style) {
        for (const bool checked : {false, true}) {
            QRadioButton radio("Metres");
            QCheckBox box("Known");
            for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&radio, &box}) {
                button->setPalette(dark);
                button->setChecked(checked);
                // The button is in no layout and is never shown, so it needs a size before it can
                // be drawn.
                button->resize(button->sizeHint());
            }
            EXPECT_GE(IndicatorContrast(radio, QStyle::SE_RadioButtonIndicator), kLegible)
                << style << checked;
            EXPECT_GE(IndicatorContrast(box, QStyle::SE_CheckBoxIndicator), kLegible)
                << style << checked;
        }
    };
    expectLegible("Qt's own");
    // A settings tool such as qt6ct gives the application Qt's own style inside a proxy of its
    // own, and the indicators stayed dark grey on dark grey there.
    QApplication::setStyle(new QProxyStyle(QStyleFactory::create("fusion")));
    // Built after the new style is in place, so this is the case of a program that starts with
    // such a style.
    const WidgetServices again;
    expectLegible("Qt's own in a proxy");
}

TEST_F(Widgets, TheInputCheckNotesPressesAndLetsNothingThrough) {
    // Posted events wait in the queue until the input check handles them, and Qt deletes them
    // afterwards.
    const auto post = [&](QEvent* event) { QApplication::postEvent(window.windowHandle(), event); };
    bool heldInTimer = false;
    // The timer fires while the check handles events, which shows that background work is held at
    // that moment; after the check it is free again.
    QTimer::singleShot(0, [&] { heldInTimer = IsBackgroundWorkHeld(); });
    // A mouse that just moves is no press and must not count as input.
    post(new QMouseEvent(QEvent::MouseMove, {1, 1}, {1, 1}, Qt::NoButton, {}, {}));
    EXPECT_FALSE(CheckForUserInput());
    EXPECT_TRUE(heldInTimer);
    EXPECT_FALSE(IsBackgroundWorkHeld());

    post(new QKeyEvent(QEvent::KeyPress, Qt::Key_X, {}, "x"));
    EXPECT_TRUE(CheckForUserInput());
    // The key press was noted, but it must not reach the line edit, or an X would stand there.
    EXPECT_EQ(window.text(), "");

    // A request to close counts as input too, yet the window stays open. The last check then finds
    // nothing, so input is reported once.
    post(new QCloseEvent);
    EXPECT_TRUE(CheckForUserInput());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(CheckForUserInput());
}

}  // namespace
}  // namespace kest
