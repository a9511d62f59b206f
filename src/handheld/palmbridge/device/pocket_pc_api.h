#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "handheld/palmbridge/device/desktop_software.h"
#include "handheld/palmbridge/progress.h"
#include "platform/base/shared_library.h"

class QFile;

namespace kest::palmbridge {

/// `folder` and `name` with one backslash between them.
QString JoinDevicePath(const QString& folder, const QString& name);

struct DeviceEntry {
    QString name;
    uint32_t attributes = 0;
};

/// Files on a Pocket PC, through the desktop's remote API. Device paths begin with a backslash.
///
/// Any call throws CPocketPCDynLinkException if the library lacks a function. Those that change or
/// copy files throw CRapiException for a broken connection and FileException for the rest; the
/// others return nothing and leave the reason to FailureText().
class CPocketPCApi {
public:
    ~CPocketPCApi() { Disconnect(); }

    /// False when the software is not installed.
    bool Bind();
    bool IsAvailable() const { return m_library.IsLoaded(); }

    /// Ends an earlier connection and starts one in the background. Negative for an error.
    int32_t BeginConnect();
    /// The result of connecting, negative for an error; empty while it goes on.
    std::optional<int32_t> PollConnect() const;
    void Disconnect();

    std::optional<QString> PersonalFolder() const;
    std::optional<uint32_t> FreeStoreBytes() const;
    /// Appends what matches `pattern`. False if the search failed; finding nothing is no failure.
    bool Find(const QString& pattern, std::vector<DeviceEntry>& entries) const;
    /// Why the latest call failed; empty when the device does not say.
    QString FailureText() const;

    /// The attributes of a file or folder; empty if there is none.
    std::optional<uint32_t> LookUp(const QString& path) const;
    /// Creates the folder and those above it. False, doing nothing, for a path that does not begin
    /// with a backslash.
    bool CreateFolderPath(const QString& folder) const;

    /// These are false when cancelled, and the copy to the device also for a path that does not
    /// begin with a backslash. No partial file stays on the device.
    bool CopyToDevice(QFile& source, const QString& path, Progress& progress) const;
    bool CopyFromDevice(const QString& path, QFile& target, Progress& progress) const;

private:
    class OpenFile;

    [[noreturn]] void ThrowDeviceError(const QString& path) const;

    SharedLibrary m_library;
    RapiStartup m_startup;
    bool m_started = false;
};

}  // namespace kest::palmbridge
