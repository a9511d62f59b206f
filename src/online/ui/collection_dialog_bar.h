#pragma once

#include "views/frame/kest_dialog_bar.h"

namespace kest {

class CMapCollectionFrame;

/// The controls along the bottom of the collection's window. First they size the search area and
/// start the search; then they total the flagged results and start their download.
class CMapCollectionDialogBar final : public CKestDialogBar {
public:
    enum ControlId {
        kIdDownload = 1275,
        kIdSizeSlider = 1356,
        kIdSizeLabel = 1357,
        kIdSizeGroup = 1431,
        kIdTotalsGroup = 1433,
        kIdQuadTotal = 1434,
        kIdStreetTotal = 1435,
        kIdLegend = 1440,
        kIdSearch = 33069,
        kIdAdvancedOptions = 33070,
    };

    explicit CMapCollectionDialogBar(CMapCollectionFrame& frame);

    /// After a change of the current option set or of the distance unit.
    void UpdateSizeSlider();
    /// After a change of mode, of the flags, or of the batch's state.
    void RefreshLayout();

private:
    bool OnInitDialogBar() override;
    void ShowSize();
    void OnSizeSliderChanged();
    void OnAdvancedOptions();
    void OnSearch();
    void OnDownload();
    bool ConfirmFolderSize() const;
    void SetResultsMode(bool results);

    CMapCollectionFrame& m_frame;
    QSlider* m_slider;
    bool m_resultsMode = false;
};

}  // namespace kest
