#pragma once

#include <optional>
#include <vector>

#include "platform/ui/dialog.h"
#include "shell/places/place_list_model.h"

class QTreeView;

namespace kest {

class CKestView;
class CPlacePreview;

/// Searches the place names of an area, previews a result, and makes waypoints of results. After
/// OK ("Go") the caller moves the map to m_ptPlace.
class CPlaceFinderDlg final : public Dialog {
public:
    enum Id {
        kIdUnits = 1052,
        kIdArea = 1139,
        kIdType = 1140,
        kIdFindNow = 1141,
        kIdText = 1142,
        kIdFoundCount = 1143,
        kIdLevel = 1144,
        kIdResults = 1145,
        kIdSelectedCount = 1146,
        kIdCreateWaypoints = 1151,
        kIdOnlyWithin = 1154,
        kIdLimit = 1155,
    };

    /// The anchor and the level are the view's at this moment.
    explicit CPlaceFinderDlg(CKestView& view);

    int GetLevel() const { return m_nLevelIndex + 1; }

    int m_nArea = 0;
    int m_nType = 0;
    QString m_strText;
    bool m_bOnlyWithin = false;
    double m_fLimit = 0;  ///< Miles or kilometres.
    bool m_bAscending = true;
    std::optional<CGeoPoint> m_ptPlace;

private:
    LayoutItem MakeSearchPart();
    LayoutItem MakeResultPart();
    QTreeView* MakeList();
    void OnInitDialog() override;

    void ApplyPlaceType();
    void OnOnlyWithin();
    void FindPlaces();
    PlaceQuery MakeQuery() const;
    void ShowResults(std::vector<FoundPlace> places);
    void OnHeaderClick(PlaceColumn column);
    void SortPlaces();
    void OnSelectionChanged();
    void Preview(const FoundPlace& place);
    std::vector<FoundPlace> GetSelectedPlaces() const;

    CKestView& m_view;
    const std::optional<CGeoPoint> m_ptAnchor;
    int m_nLevelIndex;
    PlaceCategories m_categories;
    PlaceColumn m_sortColumn = PlaceColumn::kName;
    CPlaceListModel* m_model;
    QTreeView* m_list = nullptr;
    CPlacePreview* m_preview;
};

}  // namespace kest
