/*
 * Answers the map views from plain public fields, so a test steers a view by setting a field and
 * sees what the view did by reading it back. The environment gives region, busy state and street
 * layers, the frame holds the tool and the cursor position, and the sheet holds the area and its
 * switches. The frame also notes some requests in `calls`, in the order they come.
 */
#pragma once

// The application, the main window and the print/export area, as the map views see them.

#include <QStringList>
#include <functional>

#include "geo/region_boxes.h"
#include "mapdata/quad_header.h"
#include "views/canvas/map_environment.h"
#include "views/map_frame_host.h"
#include "views/sheet_area.h"

namespace kest::test {

struct FakeMapEnvironment final : CMapEnvironment {
    FakeMapEnvironment(CCatalogManager& manager, const QString& code)
        : catalogs(manager), regionCode(code) {}

    CCatalogManager& GetCatalogManager() override { return catalogs; }
    QString GetRegionCode() const override { return regionCode; }
    CGeoRect GetRegionBounds() const override {
        // A 3D area that is not empty wins over the region code, so setting `area3d` alone
        // switches both Has3DArea() and the bounds.
        if (Has3DArea()) return area3d;
        return IsAlaska() ? AlaskaBox() : Lower48Box();
    }
    bool Has3DArea() const override { return !area3d.IsEmpty(); }
    bool HasRegionDefinition() const override { return false; }
    int GetDimUnavailableLevel() const override { return dimLevel; }
    bool IsBusy() const override { return busy; }
    std::unique_ptr<CStreetLayer> CreateStreetLayer() override {
        // An empty std::function would throw when called, so without a test's own factory the
        // usual overlays are made.
        return createStreets ? createStreets() : CreateStreetOverlays();
    }

    // Both references are to the caller's objects, which must outlive this one. A region code
    // changed there shows here at once.
    CCatalogManager& catalogs;
    const QString& regionCode;
    CGeoRect area3d;
    int dimLevel = 0;
    bool busy = false;
    std::function<std::unique_ptr<CStreetLayer>()> createStreets;
};

struct FakeMapFrame final : CMapFrameHost {
    bool RunStartupTasks() override {
        calls << "start-up";
        return true;
    }
    void ResetToolAndPanes() override { tool = KestMapTool::kZoom; }
    KestMapTool GetCurrentTool() const override { return tool; }
    void SelectTool(KestMapTool chosen) override { tool = chosen; }
    void SetCursorPosition(CGeoPoint point, bool) override { cursorPosition = point; }
    bool IsOverviewShown() const override { return true; }
    bool IsMagnifierShown() const override { return magnifier; }
    bool IsSidePaneShown() const override { return false; }
    NoMapAnswer AskNoMapAvailable(bool) override {
        calls << "no map";
        return noMapAnswer;
    }
    bool OfferStateMaps() override {
        calls << "state maps";
        return false;
    }
    void ShowAboutMap(const QuadHeader& quad) override { calls << "about " + quad.mapName; }
    C3dCamera* Get3dCamera() override { return camera; }

    KestMapTool tool = KestMapTool::kZoom;
    CGeoPoint cursorPosition;
    bool magnifier = false;
    NoMapAnswer noMapAnswer = NoMapAnswer::kNothing;
    // Not owned: a test that sets it keeps the camera alive for as long as the view may ask.
    C3dCamera* camera = nullptr;
    // Only start-up, the two map questions and the about box are noted; tool changes show in
    // `tool` alone.
    QStringList calls;
};

/// An area that neither snaps nor fits itself to a page.
struct FakeSheet final : CSheetArea {
    bool IsShown() const override { return shown; }
    void Hide() override { shown = false; }
    CGeoRect GetArea() const override { return area; }
    void SetArea(const CGeoRect& newArea) override { area = newArea; }
    void SnapAreaToGrid() override {}
    void FitAreaToPage() override {}
    bool IsFullPage() const override { return fullPage; }
    bool IsFitToOnePage() const override { return false; }
    bool AreNotesAttached() const override { return notesAttached; }
    void SetAttachNotes(bool attach) override { notesAttached = attach; }
    std::optional<PageLayout> GetPageLayout() const override { return layout; }
    void OnMapScaleChanged() override {}

    bool shown = true;
    bool fullPage = false;
    bool notesAttached = false;
    CGeoRect area;
    std::optional<PageLayout> layout;
};

}  // namespace kest::test
