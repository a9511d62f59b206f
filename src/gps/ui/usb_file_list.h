#pragma once

#include <QStringList>

#include "gps/halvoren/usb_storage_state.h"

namespace kest {

class NComboBox;

/// The file `name` in the folder of its kind, spelled as on the drive if it exists there.
Path DeviceFilePath(const Path& root, const StorageKind& kind, const QString& name);

/// Fills `list` with `firstEntries` and then the drive's other files of that kind, and selects the
/// first entry.
void FillFileList(NComboBox& list, const QStringList& firstEntries, const Path& root,
                  const StorageKind& kind);

}  // namespace kest
