/*
 * Stands in for the application that the catalogs talk to. Answers come from public fields that a
 * test may change, and requests are appended in order to one list of strings for the test to
 * compare.
 */
#pragma once

#include <QStringList>
#include <functional>

#include "geo/geo_point.h"
#include "mapdata/catalog_host.h"
#include "platform/base/folders.h"
#include "platform/services/qt_text.h"

namespace kest::test {

/// An application on DataFolder() that notes what the catalogs ask, and declines every disc
/// unless the test says otherwise.
struct FakeCatalogHost : CCatalogHost {
    // Appending an empty path adds the trailing separator.
    QString GetDataPath() const override { return FromPath(DataFolder() / ""); }
    QString GetRegionCode() const override { return regionCode; }
    bool HasRegionDefinition() const override { return hasRegionDefinition; }
    void UpdateDimUnavailableLevel() override { calls << "dim"; }
    // The point is not noted: level 3 gives "cache 3" wherever it lies.
    void CacheMapsToTemp(const CGeoPoint&, int level) override {
        calls << "cache " + QString::number(level);
    }
    DiscAnswer AskForOtherDisc(const QString& prompt, const QString& discList) override {
        calls << prompt + discList;
        return answer();
    }
    bool AskForUnseenDisc(const QString& discName) override {
        calls << discName;
        // Both kinds of disc question share `answer`; here just its retry flag counts.
        return answer().retry;
    }

    QString regionCode = "US1";
    bool hasRegionDefinition = false;
    // Called anew for each question, so a test can vary its replies.
    std::function<DiscAnswer()> answer = [] { return DiscAnswer(); };
    QStringList calls;
};

}  // namespace kest::test
