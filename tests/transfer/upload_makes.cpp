/*
 * Adapts six makes of receiver to the one interface that the upload cases drive. A row's function
 * builds an adapter for the case's bench; Plug then gives it a receiver or a drive that holds the
 * data, and the name lists and prompt expectations refer to what was last plugged in. Cabled makes
 * and the Suunto read the names from the simulated receiver's memory, while the Roventa parses the
 * files on its drive. Expectations go into the bench's shared prompts, so they must be queued in
 * the order in which the program will ask.
 */
#include "upload_makes.h"

#include <gtest/gtest.h>

#include "gps/ui/halvoren_usb_dialogs.h"
#include "platform/base/file_io.h"
#include "platform/services/qt_text.h"
#include "support/gps/receiver_drives.h"
#include "support/ui/dialog_driver.h"
#include "transfer/ui/eagle_first_number_dlg.h"

namespace kest::test {
namespace {

QStringList NamesOf(const std::vector<ReceiverPoint>& points) {
    QStringList names;
    for (const ReceiverPoint& point : points) names << FromCp1252(point.name);
    return names;
}

QStringList NamesOf(const std::vector<ReceiverRoute>& routes) {
    QStringList names;
    for (const ReceiverRoute& route : routes) names << FromCp1252(route.name);
    return names;
}

// Queues one expectation per dialog, each answered with OK, so the count must match what the
// program opens. Zero queues nothing.
void ExpectOk(ScriptedPrompts& prompts, int dialogs) {
    for (int i = 0; i < dialogs; ++i) {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    }
}

/// One on a cable, serial or USB.
class CabledMake : public UploadMake {
public:
    CabledMake(const UploadBench& bench, const AttachableMake& make, bool numbersRoutes)
        : m_prompts(bench.prompts), m_make(make), m_numbersRoutes(numbersRoutes) {}

    void Plug(const ReceiverData& data) override {
        // One at a time: each is the process's clock while it lives.
        m_receiver.reset();
        // The data goes in after attaching, since the attached receiver owns it. A second Plug
        // therefore starts from a new receiver that holds nothing of the last one.
        m_receiver = m_make.attach();
        m_receiver->data = data;
    }
    QStringList WaypointNames() override {
        // Pumped before reading, so that what has come down the cable is in `data` when the names
        // are taken. RouteNames does the same.
        m_receiver->Pump();
        return NamesOf(m_receiver->data.waypoints);
    }
    QStringList RouteNames() override {
        m_receiver->Pump();
        return NamesOf(m_receiver->data.routes);
    }
    // A make that does not number its routes queues nothing here, so a case can call this for any
    // make without leaving an expectation that no dialog meets.
    void ExpectRouteNumbers(int routes) override {
        if (m_numbersRoutes) ExpectOk(m_prompts, routes);
    }
    SimulatedReceiver* Cable() override { return m_receiver.get(); }

protected:
    ScriptedPrompts& m_prompts;

private:
    AttachableMake m_make;
    bool m_numbersRoutes;
    std::unique_ptr<SimulatedReceiver> m_receiver;
};

class EagleMake final : public CabledMake {
public:
    explicit EagleMake(const UploadBench& bench)
        : CabledMake(bench, MakeOf<EagleReceiver>("Eagle"), true) {}

    // The scope plays no part: the dialog is expected for any upload. An empty `firstSlot` skips
    // the check of the proposed number, and OK then takes whatever stands there.
    void ExpectUpload(ExportScope /*scope*/, const QString& firstSlot) override {
        m_prompts.ExpectDialog(Drive([firstSlot](DialogDriver& dialog) {
            if (!firstSlot.isEmpty()) {
                EXPECT_EQ(dialog.Text(CEagleFirstNumberDlg::kIdNumber), firstSlot);
            }
            dialog.Ok();
        }));
    }
};

/// The stand-in library's receiver. The waypoints that it holds are those of its first route and
/// of the routes that uploads of waypoints make, whose names begin with "Pts".
class SuuntoMake final : public UploadMake {
public:
    explicit SuuntoMake(const UploadBench& bench) : m_prompts(bench.prompts) {}

    void Plug(const ReceiverData& data) override {
        m_suunto.reset();
        m_suunto.emplace();
        m_suunto->data = data;
    }
    // The receiver's own waypoints come first, then the points of each "Pts" route in route order.
    // With waypoints A and B and a route "Pts1" of C, the list is A, B, C. A name that stands in
    // both places is listed twice.
    QStringList WaypointNames() override {
        QStringList names = NamesOf(m_suunto->data.waypoints);
        for (const ReceiverRoute& route : m_suunto->data.routes) {
            if (route.name.starts_with("Pts")) names << NamesOf(route.points);
        }
        return names;
    }
    QStringList RouteNames() override { return NamesOf(m_suunto->data.routes); }
    void ExpectUpload(ExportScope scope, const QString& /*firstSlot*/) override {
        const bool routes = scope == ExportScope::Everything || scope == ExportScope::AllRoutes ||
                            scope == ExportScope::ActiveRoute;
        // The question is expected just for scopes that send routes, and when the device holds
        // some. The text carries the number of routes at the moment of this call, so call it after
        // Plug and before the upload changes them. With three routes it asks about "3 routes", and
        // No keeps them.
        if (routes && !m_suunto->data.routes.empty()) {
            m_prompts.Expect(QString("There are currently %1 routes in the Suunto device.\n\n"
                                     "Would you like to delete them")
                                 .arg(m_suunto->data.routes.size()),
                             Answer::No);
        }
    }

private:
    ScriptedPrompts& m_prompts;
    std::optional<AttachedSuunto> m_suunto;
};

class RoventaMake final : public UploadMake {
public:
    explicit RoventaMake(const UploadBench& bench) : m_bench(bench) {}

    void Plug(const ReceiverData& data) override {
        MakeRoventaDrive(m_bench.drive, data);
        // The drive is announced to the settings once: exchange returns false on the first Plug
        // and true afterwards. Later calls still rewrite the drive's files.
        if (!std::exchange(m_listed, true)) m_bench.settings.AddRemovableDrive(m_bench.drive);
        ChooseReceiver("Halvoren", true);
    }
    QStringList WaypointNames() override { return PoiFileNames(m_bench.drive); }
    QStringList RouteNames() override { return RouteFileFields("$PHLVRTE", 5); }
    void ExpectRead() override { ChooseTheFiles(); }
    void ExpectUpload(ExportScope /*scope*/, const QString& /*firstSlot*/) override {
        ChooseTheFiles();
    }
    void ExpectRouteNumbers(int routes) override { ExpectOk(m_bench.prompts, routes); }

    /// `field` of each line of the route file that begins with `tag`.
    QStringList RouteFileFields(const char* tag, int field) const {
        QStringList fields;
        // A missing file reads as empty text, whose one blank line matches no tag, so the result
        // is an empty list and not a failure.
        const std::string text =
            ReadTextFile(m_bench.drive / "Routes/Default Route File.rte").value_or("");
        for (const QString& line : QString::fromLatin1(text).split("\r\n")) {
            // Fields count from 0 and the tag itself is field 0, so the 5 that RouteNames passes
            // is the fifth value after the tag.
            if (line.startsWith(tag)) fields << line.section(u',', field, field);
        }
        return fields;
    }

private:
    /// The default files, as the dialog proposes them.
    void ChooseTheFiles() {
        m_bench.prompts.ExpectDialog(
            Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
    }

    // Copied by value, but its prompts and settings are references, so the copy still works on the
    // case's own.
    UploadBench m_bench;
    bool m_listed = false;
};

// A row holds a plain function pointer, which can carry no captured values. The receiver type and
// the numbering flag are therefore template arguments, fixed in each instantiation.
template <class Receiver, bool kNumbersRoutes>
std::unique_ptr<UploadMake> Cabled(const UploadBench& bench) {
    return std::make_unique<CabledMake>(bench, MakeOf<Receiver>(""), kNumbersRoutes);
}

template <class Make>
std::unique_ptr<UploadMake> Adapter(const UploadBench& bench) {
    return std::make_unique<Make>(bench);
}

}  // namespace

// Constants at namespace scope have internal linkage by default; the extern declarations in the
// header are what let other test sources link to these rows.
const UploadMakeRow kGarminSerialMake{"GarminSerial", Cabled<GarminSerialReceiver, false>};
const UploadMakeRow kGarminUsbMake{"GarminUsb", Cabled<GarminUsbReceiver, false>};
const UploadMakeRow kHalvorenMake{"Halvoren", Cabled<HalvorenReceiver, true>};
const UploadMakeRow kEagleMake{"Eagle", Adapter<EagleMake>};
const UploadMakeRow kSuuntoMake{"Suunto", Adapter<SuuntoMake>};
const UploadMakeRow kRoventaMake{"Roventa", Adapter<RoventaMake>};

QStringList PoiFileNames(const Path& drive) {
    QStringList names;
    const std::string text = ReadTextFile(drive / "My POIs/Default POI File.upt").value_or("");
    for (const QString& line : QString::fromLatin1(text).split("\r\n")) {
        // The name is field 7, with the tag as field 0: "$PHLVWPL,a,b,c,d,e,f,CAMP" gives CAMP. A
        // line with fewer fields gives an empty name, not a skipped one.
        if (line.startsWith("$PHLVWPL")) names << line.section(u',', 7, 7);
    }
    return names;
}

}  // namespace kest::test
