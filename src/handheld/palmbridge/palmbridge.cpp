/*
 * Opens the export and import wizards, both through RunWizard, which first looks for device
 * software and stops with an error if neither kind is found. The C entry points wrap the C++
 * calls, and the one for export turns its function into a callback object.
 */
#include "handheld/palmbridge/palmbridge.h"

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/wizard/export_wizard.h"
#include "handheld/palmbridge/wizard/import_wizard.h"
#include "platform/services/prompts.h"

namespace kest::palmbridge {
namespace {

// Arguments are taken by reference so that the import wizard can fill in the caller's file and
// name.
template <class Wizard, class... Arguments>
bool RunWizard(Arguments&... arguments) {
    return ReportErrors([&] {
        DeviceSoftware software;
        // Both are bound before the test, so that one kind being present doesn't keep the other
        // from being tried; one is enough.
        const bool hasPalm = software.palm.Bind();
        const bool hasPocketPC = software.pocketPC.Bind();
        if (!hasPalm && !hasPocketPC) throw CMiscException(Text::NoDeviceSoftware);

        Wizard wizard(software, arguments...);
        return RunModal(wizard) == QDialog::Accepted;
    });
}

}  // namespace

bool CPKExportCallback::GetMapData(QSize, QFile**) {
    ShowMessage(FormatText(Text::GetMapDataNotOverridden));
    return false;
}

CPKExportCallback::~CPKExportCallback() = default;

bool PKExportToDevice(CPKExportCallback& callback, QWidget* parent, const QString& mapName) {
    return RunWizard<CExportWizard>(callback, mapName, parent);
}

bool PKImportFromDevice(QFile& file, QString& mapName, QWidget* parent, const QString&) {
    return RunWizard<CImportWizard>(file, mapName, parent);
}

extern "C" bool PalmbridgeExportToDevice(const MapDataSource& source, QWidget* parent,
                                         const QString& mapName) {
    struct SourceCallback final : CPKExportCallback {
        explicit SourceCallback(const MapDataSource& source) : source(source) {}
        bool GetMapData(QSize screenSize, QFile** file) override {
            return source(screenSize, file);
        }
        // A reference will do: the wizard is modal, so it is over before `source` goes out of
        // scope.
        const MapDataSource& source;
    };
    SourceCallback callback(source);
    return PKExportToDevice(callback, parent, mapName);
}

extern "C" bool PalmbridgeImportFromDevice(QFile& file, QString& mapName, QWidget* parent) {
    return PKImportFromDevice(file, mapName, parent);
}

}  // namespace kest::palmbridge
