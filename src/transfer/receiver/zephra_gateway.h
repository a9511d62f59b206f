#pragma once

#include <QString>

#include "gps/zephra/zephra_driver.h"
#include "platform/base/newest_instance.h"
#include "platform/base/types.h"

namespace kest {

/// What the wizards and the connection test need of the Zephra exchange. The newest one is in
/// force; without any, a Zephra counts as a receiver that is not supported.
class CZephraGateway : public NewestInstance<CZephraGateway> {
public:
    /// "zephra.gpx" in the Zephra folder.
    virtual Path GetGpxFile() = 0;

    // After false, GetLastError has the text for the user.

    /// Connects and disconnects again.
    virtual bool TestConnection() = 0;
    virtual bool ExportGpx(const Path& file) = 0;
    virtual bool ImportGpx(const Path& file, bool waypoints, bool routes, bool tracks) = 0;
    virtual QString GetLastError() const = 0;
    /// After ExportGpx succeeded, what the handheld stored of the file and what it did otherwise.
    virtual ZephraSendOutcome GetSendOutcome() const = 0;

protected:
    ~CZephraGateway() = default;
};

/// The result of a send for the user: what the handheld stored, or that it stored nothing, then
/// the notes of the send.
QString DescribeZephraSend(const ZephraSendOutcome& sent);

}  // namespace kest
