/*
 * Checks the receiver and connection preference pages together, and the connection test they
 * offer. The pages take their values from the stored preferences when they are made, and edits
 * stay in their controls until Ok validates and writes them back. Tests therefore set the
 * preferences first, then build Pages, change controls and compare what was stored. The last tests
 * skip the pages and run the connection test straight from the preferences against simulated
 * receivers.
 */
#include <QApplication>

#include "gps/link/gps_link.h"
#include "platform/base/safe_file.h"
#include "support/build_tree.h"
#include "support/document/document_fixture.h"
#include "support/gps/attached_receiver.h"
#include "support/temp_folder.h"
#include "support/ui/dialog_driver.h"
#include "transfer/receiver/receiver_models.h"
#include "transfer/ui/pref_page_gps_connection.h"
#include "transfer/ui/pref_page_gps_receiver.h"
#include "transfer/ui/receiver_panel.h"

namespace kest {
namespace {

using namespace test;
using Receiver = CPrefPageGPSReceiver;
using Connection = CPrefPageGPSConnection;

/// Both pages side by side, made from the preferences as they are now.
struct Pages : DialogDriver {
    // The base is initialised before the members, so Window() already refers to the new widget
    // when the window member takes ownership of it. The layout makes both pages children of that
    // widget, and they are deleted with it.
    Pages() : DialogDriver(*new QWidget), window(&Window()) {
        SetLayout(window.get(), Row({receiver, connection}));
        window->show();
    }

    void Ok() const {
        // Both pages must pass their checks before either one writes. A failed ASSERT returns from
        // here, so the preferences are not left half updated.
        ASSERT_TRUE(receiver->UpdateFields() && connection->UpdateFields());
        connection->WriteBack();
        receiver->WriteBack();
    }

    QString Test() const {
        Click(CConnectionTester::kIdTest);
        return Text(CConnectionTester::kIdResult);
    }

    std::unique_ptr<QWidget> window;
    // Must stay declared before receiver, whose initialiser uses this pointer; members are
    // initialised in the order of their declaration.
    Connection* connection = new Connection;
    Receiver* receiver = new Receiver(connection);
};

class GpsPrefPagesTest : public DocumentTest {
protected:
    // Not part of the set-up, because the test of short records and missing tables needs a folder
    // with only its own table in it.
    void InstallTables() {
        for (const char* name : {"MODELS_E.ksp", "MODELS_G.ksp", "MODELS_H.ksp", "MODELS_S.ksp"}) {
            ASSERT_TRUE(SafeCopy(DeliverablesDir() / name, folder / name));
        }
    }

    // Refers to the live preferences, so what a page writes back can be seen here without reading
    // anything again.
    GpsSettingsPrefs& stored = prefs.GPSSettings;
};

TEST_F(GpsPrefPagesTest, EveryShippedModelPassesThePagesChecks) {
    InstallTables();
    const Pages pages;
    for (const char* make : {"Eagle / Lowrance", "Garmin", "Halvoren", "Suunto"}) {
        pages.Choose(Receiver::kIdMake, make);
        const QStringList records = ReadModelTable(make).value();
        for (const QString& record : records) {
            pages.Choose(Receiver::kIdModel, ModelNameOf(record));
            pages.Ok();
            EXPECT_EQ(stored.Receiver, make);
            // The stored model is the record's position in the table of its make, not its name, so
            // it means something only together with Receiver.
            EXPECT_EQ(stored.Model, records.indexOf(record));
            EXPECT_EQ(pages.Text(Connection::kIdBaudRate), record.section(u',', 2, 2));
            // Field 8, counting from 0, is one more than the number of legs: a value of 8 is
            // stored as 7, as a route of 8 points has 7 legs.
            EXPECT_EQ(stored.MaxLegs + 1, record.section(u',', 8, 8).toInt());
            // The accepted characters run from field 10 to the end of the record, since they may
            // include the comma that separates the fields.
            EXPECT_EQ(stored.AcceptedChars, record.section(u',', 10));
        }
    }
}

TEST_F(GpsPrefPagesTest, TheFirstHalvorenModelIsTheZephraAndNeedsUsb) {
    InstallTables();
    // Starting without USB shows that the model alone switches it on.
    stored.UseUSB = 0;
    const Pages pages;
    QApplication::processEvents();
    SaveScreenshot(pages.Window(), "GPS preference pages");
    pages.Choose(Receiver::kIdMake, "Halvoren");
    // Choosing the make also selects its first model, and for that one neither the serial
    // connection nor a port may be chosen.
    EXPECT_FALSE(pages.IsEnabled(Connection::kIdSerial) || pages.IsEnabled(Connection::kIdPort));
    pages.Ok();
    EXPECT_TRUE(ReceiverIsZephra() && stored.UseUSB);

    pages.Choose(Receiver::kIdModel, "Roventa");
    // The serial choice is open again for this model. It has to be made before the port, which can
    // be chosen only while USB is off.
    pages.Click(Connection::kIdSerial);
    pages.Choose(Connection::kIdPort, "12");
    pages.Ok();
    EXPECT_FALSE(ReceiverIsZephra() || stored.UseUSB);
    EXPECT_EQ(stored.Port, 12);
}

// Choosing the make Halvoren selects the Zephra, which switches to USB; a serial model chosen next
// was left on USB, and its downloads failed.
TEST_F(GpsPrefPagesTest, LeavingTheZephraGivesBackTheUsersConnection) {
    InstallTables();
    for (const bool usb : {false, true}) {
        stored.UseUSB = usb;
        stored.Receiver = "Garmin";
        // Made anew in each pass, after the preferences are set, because the pages read them when
        // they are constructed.
        const Pages pages;
        pages.Choose(Receiver::kIdMake, "Halvoren");
        EXPECT_TRUE(pages.Value(Connection::kIdUsb));
        pages.Choose(Receiver::kIdModel, "Halvoren Wayside");
        // The Zephra's switch to USB was only temporary: the next model brings back the connection
        // that was set before, whichever it was.
        EXPECT_EQ(pages.Value(Connection::kIdUsb), usb);
        EXPECT_EQ(pages.IsEnabled(Connection::kIdPort), !usb);
        pages.Ok();
        EXPECT_EQ(std::tuple(stored.UseUSB != 0, stored.BaudRate), std::tuple(usb, 4800));
    }
}

TEST_F(GpsPrefPagesTest, ShortRecordsMissingTablesAndBadLimits) {
    // Only Garmin gets a table here. The first record is complete, and its accepted characters
    // "A,B" contain a comma; the second stops after three fields.
    folder.Write("MODELS_G.ksp", "Full,1,4800,10,4,5,6,7,8,9,A,B\r\nShort,5,9600");
    // The table has two records, so index 7 matches none and the page shows no model.
    stored.Model = 7;
    const Pages pages;
    EXPECT_EQ(pages.Text(Receiver::kIdModel), "(None of the Above)");
    pages.Choose(Receiver::kIdModel, "Full");
    EXPECT_EQ(pages.Text(Receiver::kIdAcceptedChars), "A,B");
    // A short record changes only what it holds. The protocol becomes 5, while the baud rate of
    // 4800 and the limit of 10 waypoints remain from Full. The last field counts as the accepted
    // characters, which is why "9600" ends up there and not in the baud rate.
    pages.Choose(Receiver::kIdModel, "Short");
    pages.Ok();
    EXPECT_EQ(std::tuple(stored.ProtocolCode, stored.BaudRate, stored.MaxWaypoints),
              std::tuple(5, 4800, 10));
    EXPECT_EQ(stored.AcceptedChars, "9600");

    // 2 is just below the lowest limit allowed. Changing the make checks the fields first, so the
    // change is refused and Garmin stays; with 3, the lowest limit allowed, it goes through.
    pages.Type(Receiver::kIdMaxWaypoints, "2");
    prompts.Expect("between 3 and 99999");
    pages.Choose(Receiver::kIdMake, "Suunto");
    EXPECT_EQ(pages.Text(Receiver::kIdMake), "Garmin");
    pages.Type(Receiver::kIdMaxWaypoints, "3");
    pages.Choose(Receiver::kIdMake, "Suunto");
    EXPECT_EQ(pages.Text(Receiver::kIdModel), "(No List Available)");
    pages.Choose(Receiver::kIdMake, "NMEA ($GPGLL)");
    EXPECT_EQ(pages.Text(Receiver::kIdModel), "(Not Applicable)");
    pages.Ok();
    // A make without models stores -1. The limit typed by hand survives both changes of make,
    // since no record replaced it.
    EXPECT_EQ(std::pair(stored.Model, stored.MaxWaypoints), std::pair(-1, 3));
}

TEST_F(GpsPrefPagesTest, TheConnectionTestUsesThePagesValuesAndStoresNone) {
    Attached<GarminSerialReceiver> gps;
    // The stored receiver is set to differ from the one chosen on the page, so an OK can only come
    // from the page's values.
    ChooseReceiver("Suunto", true);
    const Pages pages;
    pages.Choose(Receiver::kIdMake, "Garmin");
    pages.Click(Connection::kIdSerial);
    EXPECT_TRUE(pages.Test().startsWith("OK: UTC Time is "));
    {
        // Holds the port for this block only; its end frees the port for the tests below.
        CGpsLink other;
        ASSERT_TRUE(other.OpenLink());
        EXPECT_EQ(pages.Test(), "The COM port is in use by another application.");
    }
    // With no answers from the start, the port still opens but the receiver stays silent, which
    // must read differently from a port in use.
    gps.faults.silentAfter = 0;
    EXPECT_EQ(pages.Test(), "No response. Check connection or restart GPS.");
    // Before, a port with no receiver behind it was said to be in use by another program.
    const TempFolder nothing;
    WriteSetting(SerialReceiver::SettingKey(1), (nothing / "unplugged").native());
    EXPECT_EQ(pages.Test(), "No response. Check connection or restart GPS.");
    EXPECT_EQ(stored.Receiver, "Suunto");
    EXPECT_TRUE(stored.UseUSB);
}

TEST_F(GpsPrefPagesTest, EachMakeHasItsOwnTest) {
    // A temporary receiver passed to this lambda lives until the full expression ends, so it stays
    // attached throughout the test. The preferences are read inside the call, after the receiver
    // has been attached.
    const auto test = [](auto&&) { return TestGpsConnection(GpsConnection::FromPreferences()); };
    EXPECT_TRUE(test(Attached<HalvorenReceiver>()).startsWith("OK: "));
    EXPECT_TRUE(test(Attached<EagleReceiver>()).startsWith("OK: Session ID"));
    EXPECT_EQ(test(AttachedSuunto()), "OK: Suunto GPS device found on COM port 3");
    EXPECT_EQ(test(Attached<NmeaReceiver>()),
              "Selected receiver can't be tested but may still work.");
}

TEST_F(GpsPrefPagesTest, ASilentReceiverFailsTheTestOfItsMake) {
    const auto test = [](auto&& gps) {
        // The receiver is silenced before the test begins, so even the first request goes
        // unanswered.
        gps.faults.silentAfter = 0;
        return TestGpsConnection(GpsConnection::FromPreferences());
    };
    EXPECT_EQ(test(Attached<HalvorenReceiver>()), "No response. Check connection or restart GPS.");
    EXPECT_EQ(test(Attached<EagleReceiver>()), "No response. Check connection or restart GPS.");
    AttachedSuunto suunto;
    // This device is found by its port number, 3 in the test above. With 0 it is not found, and
    // the message names the make instead of suggesting a restart.
    suunto.device.port = 0;
    EXPECT_EQ(TestGpsConnection(GpsConnection::FromPreferences()),
              "No response. Check connection to Suunto GPS.");
}

}  // namespace
}  // namespace kest
