#pragma once

#include <QString>

#include "platform/base/types.h"

namespace kest {

/// A newer version, as the service describes it.
struct UpdateOffer {
    QString version;
    int size = 0;  ///< Of the package, in bytes.
    QString notes;
};

/// What the update checker needs of the main window.
class CUpdateHost {
public:
    /// Owners of that handheld get their updates from the web server instead of the service.
    virtual bool IsZephraSelected() const = 0;

    virtual void ShowUpdateError(const QString& text) = 0;
    virtual void ShowUpdateAvailable(const QString& version) = 0;
    virtual void ShowDownloadProgress(const QString& version, int percent) = 0;
    virtual void ShowUpdateReady(const QString& version) = 0;
    virtual void HideNotice() = 0;
    /// Shows the release notes. True when the user presses the button `acceptText`.
    virtual bool OfferUpgrade(const UpdateOffer& offer, const QString& acceptText) = 0;

    virtual void OpenURL(const QString& address) = 0;

    virtual Path GetLauncherPath() const = 0;
    /// Offers to save the user's work and puts it away. False when the program is to stay open.
    virtual bool PrepareToClose() = 0;
    virtual void PostClose() = 0;

protected:
    ~CUpdateHost() = default;
};

}  // namespace kest
