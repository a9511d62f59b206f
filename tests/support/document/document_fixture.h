#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "document/document_dialogs.h"
#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "mapdata/catalog_manager.h"
#include "prefs/kest_prefs.h"
#include "support/mapdata/fake_catalog_host.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest::test {

/// An application without windows: a data folder, a region and an empty catalog.
class FakeApp final : public CAppHost, private FakeCatalogHost {
public:
    explicit FakeApp(CKestPrefs& prefs) : documentFolder(GetDataPath()), catalogs(*this, prefs) {}

    QString GetDataPath() const override { return FakeCatalogHost::GetDataPath(); }
    QString GetDocumentFolder() const override { return documentFolder; }
    void SetDocumentFolder(const QString& folder) override { documentFolder = folder; }
    void SetPreviousFile(const QString& path) override { previousFile = path; }
    QString GetRegionCode() const override { return regionCode; }
    void SetRegion(const QString& code) override { regionCode = code; }
    CGeoRect GetRegionBounds() const override;
    CCatalogManager& GetCatalogManager() override { return catalogs; }

    QString documentFolder;
    QString previousFile;
    using FakeCatalogHost::regionCode;
    CCatalogManager catalogs;
};

/// Answers the document's dialogs with the functions set here. A dialog without one fails the test.
class ScriptedDialogs final : public CDocumentDialogs {
public:
    bool EditWaypoint(WaypointForm& form) override { return Run(editWaypoint, form); }
    bool CorrectWaypointName(GpsNameForm& form) override { return Run(correctWaypointName, form); }
    bool ResolveWaypointClash(WaypointClashForm& form) override { return Run(resolveClash, form); }
    bool EditGpsRouteName(GpsNameForm& form) override { return Run(editRouteName, form); }
    bool ConfirmMerge(MergeForm& form) override { return Run(confirmMerge, form); }
    CacheAnswer AskCacheMaps() override { return Run(askCacheMaps); }
    std::optional<CGeoPoint> ChooseRegion() override { return Run(chooseRegion); }

    std::function<bool(WaypointForm&)> editWaypoint;
    std::function<bool(GpsNameForm&)> correctWaypointName;
    std::function<bool(WaypointClashForm&)> resolveClash;
    std::function<bool(GpsNameForm&)> editRouteName;
    std::function<bool(MergeForm&)> confirmMerge;
    std::function<CacheAnswer()> askCacheMaps;
    std::function<std::optional<CGeoPoint>()> chooseRegion;

private:
    template <typename Result, typename... Form>
    static Result Run(const std::function<Result(Form&...)>& script, Form&... form) {
        if (script) return script(form...);
        ADD_FAILURE() << "The document ran a dialog that the test did not expect";
        return {};
    }
};

/// A new, empty document of "US1" with all that it needs, and no window. `folder` is both the data
/// folder and the document folder. Only drawing and measuring text need a QGuiApplication.
struct WindowlessDocument {
    WindowlessDocument();

    TempSettings settings;
    TempDataFolder folder;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    CFrameHost frame;
    CKestPrefs prefs;
    FakeApp app;
    CKestStyleTable styles;
    CKestDoc doc;
    CKestGroup& root = doc.m_rootGroup;
};

class DocumentTest : public testing::Test, public WindowlessDocument {};

/// A point in the Sierra Nevada, moved by about that many feet.
CGeoPoint Place(double feetEast = 0, double feetNorth = 0);

}  // namespace kest::test
