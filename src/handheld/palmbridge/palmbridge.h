#pragma once

// Palmbridge sends maps to the map viewer on a Palm or Pocket PC device, and brings them back.
// Both calls run a modal wizard on the user-interface thread and report their own errors.

#include <functional>

#include <QSize>
#include <QString>

class QFile;
class QWidget;

namespace kest::palmbridge {

/// Supplies the map to export.
class CPKExportCallback {
public:
    /// Writes the map document, with its map data compiled for a screen of `screenSize`, and hands
    /// it out as an open, seekable file that the callback goes on owning. It is asked again each
    /// time the user chooses a device. False, after a message of its own, cancels the wizard.
    virtual bool GetMapData(QSize screenSize, QFile** file);
    virtual ~CPKExportCallback();
};

/// True when the map was put into a Palm user's folder or copied to the Pocket PC.
bool PKExportToDevice(CPKExportCallback& callback, QWidget* parent, const QString& mapName);

/// On success the closed `file` is open on a temporary map document, which the caller closes and
/// deletes, and `mapName` is its name. The last argument has no effect.
bool PKImportFromDevice(QFile& file, QString& mapName, QWidget* parent, const QString& = {});

// The same two calls for a program that loads this library when it first needs it, bound by
// these names. The map data comes from a function that does what CPKExportCallback::GetMapData
// does.

using MapDataSource = std::function<bool(QSize screenSize, QFile** file)>;
using ExportEntry = bool(const MapDataSource& source, QWidget* parent, const QString& mapName);
using ImportEntry = bool(QFile& file, QString& mapName, QWidget* parent);

inline constexpr char kExportEntryName[] = "PalmbridgeExportToDevice";
inline constexpr char kImportEntryName[] = "PalmbridgeImportFromDevice";

extern "C" ExportEntry PalmbridgeExportToDevice;
extern "C" ImportEntry PalmbridgeImportFromDevice;

}  // namespace kest::palmbridge
