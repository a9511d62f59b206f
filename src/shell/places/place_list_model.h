#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "shell/places/place_search.h"

namespace kest {

/// The results of a search, in the order in which they are listed.
class CPlaceListModel final : public QAbstractTableModel {
public:
    /// Lists them in the order given.
    void SetPlaces(std::vector<FoundPlace> places, bool withDistances);
    /// The selection and the focus stay with their places.
    void Sort(PlaceColumn column, bool ascending);
    const FoundPlace& GetPlace(int row) const { return m_places[m_order[row]]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_order.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString GetText(const FoundPlace& place, PlaceColumn column) const;

    std::vector<FoundPlace> m_places;
    std::vector<int> m_order;
    bool m_withDistances = false;
};

}  // namespace kest
