/*
 * Runs the export and import wizards from start to end against simulated desktop software and
 * devices, which are folders on disk. The wizard tests queue the dialogs or prompts they expect,
 * then call the blocking export or import function, during which the queued steps run. An
 * expectation must be queued before the press that triggers it. Afterwards the tests compare what
 * reached the device or came back with the source document. One further test feeds damaged files
 * to the list of modified maps.
 */
#include <gmock/gmock.h>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWizard>

#include "handheld/palmbridge/device/viewer_folder.h"
#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/package/map_package.h"
#include "handheld/palmbridge/palmbridge.h"
#include "handheld/palmbridge/sample_document.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/desktop_software/desktop_software_folder.h"
#include "support/ui/dialog_driver.h"
#include "support/ui/wizard_driver.h"

namespace kest::palmbridge {
namespace {

using test::DialogDriver;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

constexpr int kIdName = 5001;
constexpr int kIdColors = 5002;
constexpr int kIdDestinations = 5009;
constexpr int kIdMaps = 5013;
constexpr int kIdShowAll = 5014;

// Writes `document` out anew at each request and records the screen size asked for, so `screens`
// also counts the requests.
struct DocumentSource : CPKExportCallback {
    bool GetMapData(QSize screenSize, QFile** out) override {
        screens.push_back(screenSize);
        // The file may still be open from an earlier request, and an open QFile can't be opened
        // again.
        file.close();
        file.setFileName(FromPath(folder.Write("map.kso", document)));
        *out = &file;
        return file.open(QIODevice::ReadOnly);
    }

    Bytes document = test::SampleDocument(160, 6);
    std::vector<QSize> screens;
    test::TempFolder folder;
    QFile file;
};

using test::WizardDriver;

class WizardTest : public testing::Test {
protected:
    /// `steps` begin on the device page.
    void ExpectWizard(const std::function<void(const WizardDriver&)>& steps) {
        // `steps` is copied, since the dialog opens after this call has returned and the caller's
        // function object may be gone.
        prompts.ExpectDialog(test::Drive([steps](DialogDriver& dialog) {
            const WizardDriver pages(dialog.Window());
            pages.Next();
            steps(pages);
        }));
    }

    bool Export(const std::function<void(const WizardDriver&)>& steps) {
        ExpectWizard(steps);
        return PKExportToDevice(source, nullptr, "Trail");
    }

    /// Empty if nothing was imported.
    Bytes Import(const std::function<void(const WizardDriver&)>& steps) {
        ExpectWizard(steps);
        QFile file;
        QString name;
        const bool imported = PKImportFromDevice(file, name, nullptr);
        EXPECT_EQ(name, imported ? "Trail" : "");
        // A successful import leaves one temporary file, removed below so that the next import
        // counts from zero; a failed or cancelled one must leave none.
        EXPECT_EQ(temporary.Names().size(), imported ? 1u : 0u);
        if (!file.isOpen()) return {};
        const QByteArray content = file.readAll();
        file.remove();
        return ToBytes(BytesOf(content));
    }

    // The expected texts hold English digit grouping, as in "16,384 KB".
    WizardTest() { QLocale::setDefault(QLocale::English); }

    test::TempSettings settings;
    test::DesktopSoftwareFolder desktop;
    DocumentSource source;
    test::TempFolder temporary;
    // Must be declared after `temporary`, whose path it needs when it is built.
    test::ScopedEnvironment temporaryVariable{"TMPDIR", temporary.Root()};
    test::ScriptedPrompts prompts;
};

TEST_F(WizardTest, WithoutDesktopSoftwareThereIsNoWizard) {
    QFile file;
    QString name;
    prompts.Expect("could not detect any handheld devices");
    prompts.Expect("could not detect any handheld devices");
    EXPECT_FALSE(PKExportToDevice(source, nullptr, {}));
    EXPECT_FALSE(PKImportFromDevice(file, name, nullptr));
}

TEST_F(WizardTest, ACallbackWithoutDataCancels) {
    desktop.InstallPocketPC();
    CPKExportCallback none;
    // Leaving the device page asks the callback for the map, so the error comes at this point and
    // not when the wizard opens.
    ExpectWizard([](const WizardDriver& pages) { pages.Next(); });
    prompts.Expect("Programming error!");
    EXPECT_FALSE(PKExportToDevice(none, nullptr, {}));
}

TEST_F(WizardTest, ToAPalmAndBack) {
    const Path viewer = desktop.InstallPalmDesktop();
    desktop.SetPalmScreen(0x1F, 320, 320);
    EXPECT_TRUE(Export([&](const WizardDriver& pages) {
        pages.Next();
        // Going back and on again leaves the device page a second time, so the source is asked
        // twice.
        pages.Press(QWizard::BackButton);
        pages.Next();
        EXPECT_EQ(pages.Page().Text(kIdColors), "256 colors");

        pages.Page().Check(kIdShowAll);
        pages.Page().Choose(kIdColors, "24-bit color");
        // A tile of 160 x 160 pixels takes 76,800 bytes at three bytes each, above the 64 KB limit
        // of a Palm record; at one byte each it takes 25,600. The refusal keeps the wizard open.
        prompts.Expect("too large to fit in a Palm record");
        pages.Finish();

        pages.Page().Check(kIdShowAll, false);
        prompts.Expect("performance issues");
        prompts.Expect("ready to send to the Palm");
        pages.Finish();
    }));
    EXPECT_THAT(source.screens, ElementsAre(QSize(320, 320), QSize(320, 320)));
    // Four bytes of signature, two 32-bit numbers of which the second is the count, then the name
    // padded to 261 bytes. The explicit length 17 keeps the zero bytes, which would otherwise end
    // the text early.
    EXPECT_EQ(test::ReadText(viewer / "modlist.dat"),
              std::string("MMPK\1\0\0\0\1\0\0\0Trail", 17) + std::string(256, '\0'));

    CMapPackage sent;
    CMapPackage back;
    sent.Read(source.document);
    back.Read(Import([&](const WizardDriver& pages) {
        pages.Next();
        pages.Finish();  // Nothing is selected yet.
        EXPECT_EQ(pages.Page().Control<QListWidget>(kIdMaps).count(), 1);
        pages.Page().Choose(kIdMaps, "Trail");
        pages.Finish();
    }));
    // The source tiles are .JPG: tiles are converted on the way to a Palm, while notes come back
    // byte for byte.
    EXPECT_EQ(back.MapData().TileSets().at(0)->type, ".pbm");
    EXPECT_EQ(back.FindRecord(RecordKind::Notes)->data, sent.FindRecord(RecordKind::Notes)->data);
}

TEST(ModifiedMapListTest, ADamagedListIsRefusedAndLeftAsItWas) {
    const std::string listed =
        std::string("MMPK\1\0\0\0\1\0\0\0Trail", 17) + std::string(256, '\0');
    // The last names a count of 0xFFFFFFFF without any entry, which would ask for 4 G names.
    const std::string damages[] = {"XXPK" + listed.substr(4), listed.substr(0, 272),
                                   listed.substr(0, 8) + "\xFF\xFF\xFF\xFF"};
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(damaged.substr(0, 4) + " of " + std::to_string(damaged.size()) + " bytes");
        const test::TempFolder viewer;
        const Path path = viewer.Write("modlist.dat", damaged);
        // A whole list is 273 bytes, so the one of 272 lacks just its last byte. The list has to
        // be checked before anything is written, or the file would change.
        EXPECT_THAT([&] { CModifiedMapList(viewer.Root()).Add("Moor"); },
                    ThrowsMessage<CMiscException>("Unexpected modified map list file format"));
        EXPECT_EQ(test::ReadText(path), damaged);
    }
}

TEST_F(WizardTest, AnUnknownPalmThroughTheOlderLibrary) {
    const Path viewer = desktop.InstallPalmDesktop("Instaide.so");
    source.document = test::SampleDocument();
    EXPECT_THAT(Import([&](const WizardDriver& pages) {
                    prompts.Expect("There are no map files");
                    pages.Next();
                    pages.Cancel();
                }),
                IsEmpty());

    EXPECT_TRUE(Export([&](const WizardDriver& pages) {
        prompts.Expect("Information about the Palm device for this user was not found");
        pages.Next();
        EXPECT_EQ(pages.Page().Control<QComboBox>(kIdColors).count(), 7);
        EXPECT_EQ(pages.Page().Text(kIdColors), "Black and white");
        // 29 letters are one too many; blanks and a path get the same prompt. The wizard stays
        // open after each refusal, so the loop can type the next name.
        for (const QString& name : {QString(29, 'a'), QString("  "), QString("../up")}) {
            pages.Page().Type(kIdName, name);
            prompts.Expect("The name is too long");
            pages.Finish();
        }
        pages.Page().Type(kIdName, QString(28, 'a'));
        prompts.Expect("ready to send to the Palm");
        pages.Finish();
    }));
    EXPECT_THAT(source.screens, ElementsAre(QSize(160, 160)));
    EXPECT_TRUE(FileExists(viewer / (std::string(28, 'a') + ".pkp")));
}

TEST_F(WizardTest, ToAPocketPCAndBack) {
    const Path device = desktop.InstallPocketPC();
    for (const bool again : {false, true}) {
        EXPECT_TRUE(Export([&](const WizardDriver& pages) {
            pages.Next();
            EXPECT_EQ(pages.Page().Text(kIdDestinations), "Main memory (16,384 KB storage free)");
            // The second round finds the file of the first and has to confirm.
            if (again) prompts.Expect("Do you want to overwrite it?", Answer::Yes);
            prompts.Expect("successfully copied");
            pages.Finish();
        }));
    }
    EXPECT_EQ(source.screens.back(), QSize(240, 320));
    EXPECT_EQ(test::ReadFile(device / "My Documents/KEST! Maps/Trail.kso"), source.document);

    // Unlike on the Palm, the document returns unchanged, and Finish needs no choice beforehand.
    EXPECT_EQ(Import([](const WizardDriver& pages) {
                  pages.Next();
                  pages.Finish();
              }),
              source.document);

    // The connection breaks during the transfer. The wizard then stays open until cancelled, and
    // Import checks that no partial temporary file is left.
    desktop.Write("unplug-after", "4096");
    EXPECT_THAT(Import([&](const WizardDriver& pages) {
                    pages.Next();
                    prompts.Expect("(RAPI error 80072746)");
                    pages.Finish();
                    pages.Cancel();
                }),
                IsEmpty());
}

TEST_F(WizardTest, AFullStoreOrCancelLeavesNoPartialFile) {
    const Path device = desktop.InstallPocketPC();
    desktop.Write("free", "4096");
    desktop.MakeFolder("PocketPC/Storage Card");
    EXPECT_FALSE(Export([&](const WizardDriver& pages) {
        pages.Next();
        EXPECT_EQ(pages.Page().Text(kIdDestinations), "Storage Card");
        // Turns down the question that Finish asks, once it shows.
        QTimer refuse;
        // With no interval set the timer fires whenever the event loop is idle, also inside the
        // question's own loop. It ticks until the question is visible and stops before rejecting,
        // so one question is turned down once.
        QObject::connect(&refuse, &QTimer::timeout, [&] {
            auto* question = pages.Page().Window().findChild<QDialog*>();
            if (!question || !question->isVisible()) return;
            refuse.stop();
            question->reject();
        });
        refuse.start();
        pages.Finish();
        // Had no question appeared, the timer would otherwise turn down the one in the second
        // attempt.
        refuse.stop();

        pages.Page().Choose(kIdDestinations, "Main memory (4 KB storage free)");
        prompts.Expect("proceed anyway?", Answer::Yes);
        prompts.Expect("is full");
        pages.Finish();
        pages.Cancel();
    }));
    for (const char* folder : {"My Documents/KEST! Maps", "Storage Card/My Documents/KEST! Maps"}) {
        // is_empty throws for a missing folder, so this also requires that both attempts created
        // theirs.
        EXPECT_TRUE(std::filesystem::is_empty(device / folder));
    }
}

TEST_F(WizardTest, WaitsForAPocketPCUntilCancelled) {
    // The desktop software stays installed but the device folder is gone, so connecting has to
    // wait.
    remove_all(desktop.InstallPocketPC());
    EXPECT_FALSE(Export([&](const WizardDriver& pages) {
        // Cancelling the connection leaves the wizard open, which needs its own cancel.
        prompts.ExpectDialog(test::Drive([](DialogDriver& connecting) { connecting.Cancel(); }));
        pages.Next();
        pages.Cancel();
    }));
    EXPECT_THAT(source.screens, IsEmpty());
}

}  // namespace
}  // namespace kest::palmbridge
