/*
 * Installs the viewer for Palm or Pocket PC devices and moves maps to and from them through the
 * Palmbridge library. The menu commands set the device type, start its installer and refresh the
 * flag that enables import and export. An export writes the document to a temporary file that
 * Palmbridge asks for through a callback; an import loads the file Palmbridge delivers into the
 * open document. The print sheet is updated whenever the type or the installed state changes.
 */
#include "shell/printing/handheld_viewer_feature.h"

#include <QFile>

#include "document/kest_doc.h"
#include "handheld/palmbridge/palmbridge.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/safe_file.h"
#include "platform/base/shared_library.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/printing/kest_export_callback.h"
#include "shell/printing/print_feature.h"

namespace kest {
namespace {

constexpr PixelSize kPalmTile{160, 160};
constexpr PixelSize kPocketPcTile{240, 268};
constexpr char kInstallationFailed[] = "Pocket KEST! installation has failed.";

// "Ridge.KSO" becomes "Ridge". A title that is just ".kso" is kept, since cutting it would leave
// no name.
QString MapNameOf(QString title) {
    constexpr QStringView kExtension = u".kso";
    if (title.size() > kExtension.size() && title.endsWith(kExtension, Qt::CaseInsensitive))
        title.chop(kExtension.size());
    return title;
}

/// A name that no file in the data folder has; empty when all are taken.
Path TemporaryPathFor(QString mapName) {
    constexpr int kLastNumber = 99998;
    // Separators and colons would make the name point elsewhere: "a/b:c" becomes "a_b_c", and the
    // first path tried ends in "a_b_c1.kso".
    const Path name = ToPath(mapName.replace('/', '_').replace('\\', '_').replace(':', '_'));
    for (int number = 1; number <= kLastNumber; ++number) {
        Path path = DataFile(name.native() + std::to_string(number) + ".kso");
        if (!FileExists(path)) return path;
    }
    return {};
}

/// Palmbridge is loaded at the first export or import, not with the program: few users have a
/// handheld. It stays loaded until the program ends. Null, after a warning, if it cannot be had.
struct PalmbridgeEntries {
    palmbridge::ExportEntry* exportToDevice = nullptr;
    palmbridge::ImportEntry* importFromDevice = nullptr;
};

// The statics keep the library and its entries between calls, so the returned pointer stays valid.
// A failed attempt is not remembered; the next call tries again.
const PalmbridgeEntries* LoadPalmbridge() {
    static SharedLibrary library;
    static PalmbridgeEntries entries;
    // Both entries must be found. With just one of them the library is unloaded, so that the test
    // below does not hand out a null entry.
    if (!library.IsLoaded() && library.Load("Palmbridge") &&
        !(library.Bind(palmbridge::kExportEntryName, entries.exportToDevice) &&
          library.Bind(palmbridge::kImportEntryName, entries.importFromDevice))) {
        library.Unload();
    }
    if (library.IsLoaded()) return &entries;
    ShowWarning("KEST! could not load its handheld transfer library" +
                (library.ErrorText().empty() ? QString() : ": " + FromUtf8(library.ErrorText())) +
                ".");
    return nullptr;
}

}  // namespace

CHandheldViewerFeature::CHandheldViewerFeature(CMainFrame& frame) : CFrameFeature(frame) {
    for (const int id : {kIdInstallOnPalm, kIdInstallOnPocketPc}) {
        Commands()[id].Run([this, id] {
            // The type comes first because the installer is picked by the stored preference.
            SetHandheldType(id == kIdInstallOnPalm);
            InstallHandheldViewer();
        });
    }
    Commands()[kIdImportMapFromHandheld].Run([this] { ImportMapFromHandheld(); });
    Commands()[kIdImportMapFromHandheld].EnabledIf([this] { return m_viewerInstalled; });
    // Just the condition is set here; CPrintFeature gives this command its action.
    Commands()[kIdExportMapToHandheld].EnabledIf(
        [this] { return m_viewerInstalled && CanShowExportArea(); });
    // Reaches the print sheet through CPrintFeature, which must therefore exist before this
    // feature is made.
    UpdateHandheldMenu();
}

// The enabling conditions read the stored flag, so this has to run after anything that may change
// the setup files.
void CHandheldViewerFeature::UpdateHandheldMenu() {
    m_viewerInstalled = App().HasHandheldSetupFiles();
    UpdatePrintSheet();
}

void CHandheldViewerFeature::UpdatePrintSheet() {
    m_frame.FindFeature<CPrintFeature>()->UpdatePrintSheet();
}

// The print sheet is updated last, when the type and both tile sizes agree.
void CHandheldViewerFeature::SetHandheldType(bool palm) {
    PrintPrefs& prefs = Prefs().PrintSettings;
    const PixelSize tile = palm ? kPalmTile : kPocketPcTile;
    prefs.PDATypePalm = palm;
    prefs.PDAMinTileX = tile.width();
    prefs.PDAMinTileY = tile.height();
    UpdatePrintSheet();
}

// Installer and marker share the name chosen by device type and differ in the extension. A missing
// installer or a failed start ends in a message, with neither marker nor menu touched.
void CHandheldViewerFeature::InstallHandheldViewer() {
    const std::string name = Prefs().PrintSettings.PDATypePalm ? "PKSETPLM" : "PKSETPP2";
    const Path installer = DataFile(name + ".EXE");
    const auto fail = [](const QString& why) {
        ShowMessage("The Pocket KEST! installer " + why + ". " + kInstallationFailed,
                    kWarningCaption, Icon::Error);
    };
    if (!FileExists(installer)) return fail("is missing");
    if (!StartProgram(installer)) return fail("could not be started");

    // Written as soon as the installer has started, since its result is not awaited. An existing
    // marker is left alone.
    const Path marker = DataFile(name + ".KSP");
    // Without the marker the commands merely stay disabled.
    if (!FileExists(marker)) std::ignore = SafeReplace(marker, "Installed");
    UpdateHandheldMenu();
}

// The temporary name is found before the library is loaded, so a lack of names is reported without
// loading it.
void CHandheldViewerFeature::ExportMapToHandheld() {
    if (!App().HasHandheldSetupFiles()) return;
    const QString mapName = MapNameOf(Doc().GetDocTitle());
    const Path path = TemporaryPathFor(mapName);
    if (path.empty()) return ShowWarning(CKestExportCallback::kDiskError);

    const PalmbridgeEntries* palmbridge = LoadPalmbridge();
    if (!palmbridge) return;
    const BackgroundHold hold;
    // Lives until the export call has returned, as the lambda refers to it and its destructor
    // removes the file. Being declared after the hold, it is destroyed first, so the file goes
    // while the hold still stands.
    CKestExportCallback callback(Doc(), path);
    palmbridge->exportToDevice(
        [&](QSize screenSize, QFile** file) { return callback.GetMapData(screenSize, file); },
        &m_frame, mapName);
}

void CHandheldViewerFeature::ImportMapFromHandheld() {
    if (!App().HasHandheldSetupFiles()) return;
    const PalmbridgeEntries* palmbridge = LoadPalmbridge();
    if (!palmbridge) return;
    const BackgroundHold hold;
    QFile file;
    QString mapName;
    // Stays false if the transfer fails, the file is not open or the document cannot be read, so
    // one warning serves all three.
    bool loaded = false;
    if (palmbridge->importFromDevice(file, mapName, &m_frame) && file.isOpen()) {
        // The contents are read in full before the file is removed. The view is refreshed whether
        // or not the load succeeds.
        loaded = Doc().LoadFromFile(BytesOf(file.readAll()));
        file.remove();
        MapView().UpdateObjectScreenRects(true);
        MapView().Invalidate();
    }
    if (!loaded)
        ShowWarning("An error prevented KEST! from importing the .kso file from the device.");
}

}  // namespace kest
