/*
 * Turns a storage kind and a file name into a path on the drive, and fills a combo box from the
 * folder of that kind.
 */
#include "gps/ui/usb_file_list.h"

#include <string>

#include "nui/n_control.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {

Path DeviceFilePath(const Path& root, const StorageKind& kind, const QString& name) {
    return ResolvePath(ResolvePath(root, kind.folder), ToPath(name).native());
}

void FillFileList(NComboBox& list, const QStringList& firstEntries, const Path& root,
                  const StorageKind& kind) {
    list.ResetContent();
    for (const QString& entry : firstEntries) list.AddString(entry);
    for (const std::string& file :
         ListDeviceFiles(ResolvePath(root, kind.folder), kind.extension)) {
        const QString name = FromPath(file);
        // Ignores case: if the first entries hold "Trip.gpx", a "TRIP.GPX" on the drive is not
        // listed again.
        if (!firstEntries.contains(name, Qt::CaseInsensitive)) list.AddString(name);
    }
    list.SetCurSel(0);
}

}  // namespace kest
