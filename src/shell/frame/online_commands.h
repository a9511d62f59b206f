/*
 * Ties the online features to the main frame by playing two roles at once: a frame feature that
 * receives the startup, closing and coordinate-format calls, and the private host through which
 * the updater shows notices, opens pages and asks the program to close.
 */
#pragma once

#include "document/kest_doc_manager.h"
#include "online/app_updater.h"
#include "shell/frame/frame_feature.h"

namespace kest {

/// The map exchange and the updates: the network manager, the collection's window, the product
/// setup and the update checker.
class COnlineCommands final : public CFrameFeature, private CUpdateHost {
public:
    explicit COnlineCommands(CMainFrame& frame);
    ~COnlineCommands() override;

    const CAppUpdater& GetUpdater() const { return m_updater; }

private:
    void OnLiveMapUpdates();

    void OnStartupStep(StartupStep step) override;
    bool CanClose() override;
    void OnCoordinateFormatChanged() override;

    bool IsZephraSelected() const override;
    void ShowUpdateError(const QString& text) override;
    void ShowUpdateAvailable(const QString& version) override;
    void ShowDownloadProgress(const QString& version, int percent) override;
    void ShowUpdateReady(const QString& version) override;
    void HideNotice() override;
    bool OfferUpgrade(const UpdateOffer& offer, const QString& acceptText) override;
    void OpenURL(const QString& address) override;
    Path GetLauncherPath() const override;
    bool PrepareToClose() override;
    void PostClose() override;

    CNetworkManager m_network;
    // Takes this object as its CUpdateHost. Base classes are constructed before members, so the
    // reference is already valid here; m_network, declared earlier, outlives the updater.
    CAppUpdater m_updater{*this};
    CKestDocManager m_documents;
};

}  // namespace kest
