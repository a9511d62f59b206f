#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "document/document_hosts.h"
#include "platform/services/status.h"
#include "shell/frame/frame_feature.h"
#include "shell/frame/frame_panes.h"
#include "views/frame/kest_frame_wnd.h"
#include "views/kest_view.h"
#include "views/map_frame_host.h"

namespace kest {

/// The questions to the frame that one feature each can answer, by setting its member here. What
/// is not set does nothing and answers false or null.
struct FrameHooks {
    std::function<bool(const QString& address)> openUrl;
    std::function<bool(const QString& path)> openLinkedFile;
    std::function<void(const QuadHeader& quad)> showAboutMap;
    std::function<const CKestNote*()> selectedNote;
    std::function<bool()> deleteActiveGpsRoute;
    /// The selection of the GPS list, in its order.
    std::function<std::vector<CKestWaypoint*>()> selectedWaypoints;
    std::function<void(const Path& file)> openPdfFile;
    std::function<C3dCamera*()> camera;
    std::function<void()> close3DView;
    std::function<void(int page)> showPreferences;
};

/// The program's main window. It holds the menus, the bars and the panes; all that it can do lies
/// in its features (frame_feature.h).
class CMainFrame final : public CKestFrameWnd, public CFrameHost, public CMapFrameHost {
public:
    explicit CMainFrame(CKestApp& app);
    ~CMainFrame() override;

    /// Maximised and with the keyboard, even where no window manager sees to that.
    void ShowAtStart();

    CKestApp& GetApp() const { return m_app; }
    CKestDoc& GetActiveDocument() const;
    CKestView* GetMapView() const override { return m_panes ? m_panes->GetMapView() : nullptr; }
    CFramePanes& Panes() const { return *m_panes; }
    QToolBar& GetToolBar() const { return *m_toolBar; }
    CommandTable& Commands() { return m_commands; }
    FrameHooks& Hooks() { return m_hooks; }

    /// Null when there is no such feature.
    template <typename Feature>
    Feature* FindFeature() const {
        for (const auto& feature : m_features) {
            if (auto* found = dynamic_cast<Feature*>(feature.get())) return found;
        }
        return nullptr;
    }
    /// Calls a member of CFrameFeature on every feature.
    template <typename... Args>
    void Notify(void (CFrameFeature::*notice)(Args...), Args... args) {
        for (const auto& feature : m_features) (feature.get()->*notice)(args...);
    }

    void SelectTool(KestMapTool tool) override;
    /// After a change of coordinate format or datum.
    void RefreshCoordinateDisplays();
    /// After a pane or a bar has come or gone. The window grows if it has to, but never beyond
    /// its screen.
    void EnsureMinSize();
    /// Sets m_bZephraReceiver from the preferences.
    void DetectZephraReceiver();

    // For the document (main_frame_hosts.cpp).

    const CKestNote* GetSelectedNote() const override;
    void SetMainTitle(const QString& title) override;
    void ShowGpsListView() override { m_panes->ShowSideView(SidePaneViewType::kGpsList); }
    void ShowNotesView() override { m_panes->ShowSideView(SidePaneViewType::kNotes); }
    void HideSidePane() override { m_panes->ShowSidePane(false); }
    void Close3DView() override;
    void PostClose() override;
    /// An empty address stands for the product's web page.
    bool OpenURL(const QString& address) override;
    bool OpenLinkedFile(const QString& path) override;

    // For the map views (main_frame_hosts.cpp).

    bool RunStartupTasks() override;
    void ResetToolAndPanes() override;
    KestMapTool GetCurrentTool() const override { return m_currentTool; }
    /// A profile, whose cursor marks are to stay, calls that of CKestFrameWnd instead.
    void SetCursorPosition(CGeoPoint point, bool refresh) override;
    bool IsOverviewShown() const override { return m_panes->IsOverviewShown(); }
    bool IsMagnifierShown() const override { return m_panes->IsMagnifierShown(); }
    bool IsSidePaneShown() const override { return m_panes->IsSidePaneShown(); }
    NoMapAnswer AskNoMapAvailable(bool editionLacksLevel) override;
    bool OfferStateMaps() override;
    void ShowAboutMap(const QuadHeader& quad) override;
    bool DeleteActiveGpsRoute() override;
    C3dCamera* Get3dCamera() override;

    /// The chosen receiver is a Zephra handheld. Taken for true until start-up has looked.
    bool m_bZephraReceiver = true;

private:
    template <typename Feature>
    void AddFeature() {
        m_features.push_back(std::make_unique<Feature>(*this));
    }
    void AddFeatures();

    void OnActiveGpsRouteChanged() override { Notify(&CFrameFeature::OnActiveGpsRouteChanged); }
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DropStaleStatusMessage();

    CKestApp& m_app;
    CommandTable m_commands{*this};
    FrameHooks m_hooks;
    KestMapTool m_currentTool = KestMapTool::kZoom;
    std::unique_ptr<StatusDisplay> m_statusDisplay;
    QToolBar* m_toolBar;
    CFramePanes* m_panes = nullptr;
    std::vector<std::unique_ptr<CFrameFeature>> m_features;
};

/// Null while there is none.
inline CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(CFrameHost::Newest()); }

}  // namespace kest
