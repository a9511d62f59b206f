#pragma once

#include <gmock/gmock.h>

#include "mapdata/catalog_manager.h"
#include "prefs/kest_prefs.h"
#include "support/mapdata/fake_catalog_host.h"
#include "support/mapdata/quad_fixture.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest::test {

/// An installation with an empty data folder and one empty disc drive.
class CatalogFixture : public testing::Test {
protected:
    CatalogFixture() { m_settings.AddDisc(m_drive.Root()); }

    /// What the program does when it starts.
    int Start() {
        m_prefs.NotifyLoaded();
        const int count = m_catalogs.LoadCatalogs();
        m_catalogs.RefreshMountedDiscs();
        return count;
    }

    /// Puts a disc with one quad on the shelf, and installs its catalog.
    void Buy(const std::string& disc, int scale = 24000, const std::string& quad = "N37122A1") {
        WriteQuad(m_shelf / disc / "D37122" / (quad + ".KSQ"), {.scale = scale});
        WriteDiscCatalog(m_shelf / disc, m_data / "Catalogs" / (disc + ".ksc"));
    }
    void Insert(const std::string& disc) {
        std::filesystem::rename(m_shelf / disc, m_drive / disc);
    }
    void Eject(const std::string& disc) { std::filesystem::rename(m_drive / disc, m_shelf / disc); }

    /// The file of the first quad of `level` on the test's sheet.
    Path QuadFile(int level = 5) {
        const CatalogLeaf* const leaf =
            m_catalogs.CatalogTree.FindLeafInRect(kSheet, LevelFlag(level));
        return leaf ? ToPath(CCatalogTree::GetHostPath(*leaf)) : "none";
    }
    std::string Captions() const {
        QStringList captions;
        for (const MessagePrompt& message : m_prompts.Messages()) captions += message.caption;
        return captions.join('|').toStdString();
    }

    const CGeoRect kSheet = QuadSpec().bounds;
    TempSettings m_settings;
    TempFolder m_installation;
    const Path m_data = m_installation.MakeFolder("KSO_DATA");
    ScopedEnvironment m_dataVariable{"KEST_DATA_DIR", m_data};
    TempFolder m_shelf;
    TempFolder m_drive;
    ScriptedPrompts m_prompts;
    FakeCatalogHost m_host;
    CKestPrefs m_prefs{m_host.GetDataPath(), m_host.GetDataPath()};
    CCatalogManager m_catalogs{m_host, m_prefs};
};

}  // namespace kest::test
