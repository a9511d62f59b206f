/*
 * The dialog edits its own copy of a saved search, m_set, while the sets themselves belong to the
 * caller. Opening it loads the current set through LoadOptionSet, and the center's part of the
 * controls is left to m_center. OnOK and StoreOptionSet carry the values the other way.
 */
#pragma once

#include "online/search_option_sets.h"
#include "online/ui/search_center_form.h"
#include "platform/ui/dialog.h"

class QDateEdit;

namespace kest {

/// Picks, fills, names and deletes saved searches. Picking and deleting take effect at once, and
/// stay so after Cancel.
class CMapCollectionSearchOptionsDlg final : public Dialog {
public:
    enum ControlId {
        kIdAuthor = 1009,
        kIdSize = 1357,
        kIdDate = 1362,
        // Counts on from kIdDate, so this is 1363 and kIdChooseActivities 1374; an insertion
        // renumbers those after it.
        kIdKeywords,
        kIdSavedSearch,
        kIdDelete,
        kIdUserDocuments,
        kIdQuads,
        kIdStreets,
        kIdLocalOnly,
        kIdUseDate,
        kIdUseAuthor,
        kIdUseKeywords,
        kIdUseActivities,
        kIdChooseActivities,
    };

    CMapCollectionSearchOptionsDlg(CSearchOptionSets& sets, const QStringList& favoriteAuthors,
                                   QWidget* parent = nullptr);

private:
    LayoutItem MakeSavedSearchRow();
    LayoutItem MakeAreaGroup();
    LayoutItem MakeFilterGroup(const QStringList& favoriteAuthors);

    void OnInitDialog() override { LoadOptionSet(m_sets.GetCurrent()); }
    void LoadOptionSet(const CSearchOptionSet& set);
    void EnableFilters();
    void OnSavedSearchChanged();
    void OnDelete();
    void OnChooseActivities();
    bool OnOK() override;
    void StoreOptionSet(CGeoPoint center, float miles);

    // Held by reference, so the sets must outlive the dialog.
    CSearchOptionSets& m_sets;
    const SearchSizeUnit m_unit = SearchSizeUnit::FromPrefs();
    CSearchOptionSet m_set;
    // Receives the dialog while it is still being built: the base and the members above exist,
    // those below do not.
    CSearchCenterForm m_center{*this};
    QString m_size;
    bool m_useDate = false;
    bool m_useAuthor = false;
    bool m_useKeywords = false;
    bool m_useActivities = false;
    QComboBox* m_names = nullptr;
    QDateEdit* m_date = nullptr;
};

}  // namespace kest
