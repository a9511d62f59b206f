/*
 * Shows found places as a table through one level of indirection: a row selects an entry of
 * m_order, which is an index into m_places. Sorting therefore rearranges the indexes and leaves
 * the places where they are. SetPlaces replaces everything and resets the views, while Sort
 * announces a mere change of layout and moves the persistent indexes along.
 */
#include "shell/places/place_list_model.h"

#include <iterator>
#include <numeric>
#include <utility>

#include "document/position_text.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// The titles stand in the order of PlaceColumn, because section numbers are cast to that type.
constexpr const char* kTitles[] = {"Name", "From Anchor", "Elevation", "Type", "Variant Names"};

QVariant AlignmentOf(int section) {
    const auto column = static_cast<PlaceColumn>(section);
    const bool number = column == PlaceColumn::kDistance || column == PlaceColumn::kElevation;
    return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QString ElevationText(int feet) {
    if (feet == kNoElevation) return {};
    return FormatUserElevation(feet);
}

}  // namespace

void CPlaceListModel::SetPlaces(std::vector<FoundPlace> places, bool withDistances) {
    beginResetModel();
    m_places = std::move(places);
    m_withDistances = withDistances;
    m_order.resize(m_places.size());
    // Starts as 0, 1, 2 and so on, which lists the places as given.
    std::iota(m_order.begin(), m_order.end(), 0);
    endResetModel();
}

void CPlaceListModel::Sort(PlaceColumn column, bool ascending) {
    // Must come before m_order changes, so that views can still save their state by the old rows.
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const std::vector<int> before = std::exchange(m_order, SortPlaces(m_places, column, ascending));
    std::vector<int> rowOfPlace(m_order.size());
    for (int row = 0; row < rowCount(); ++row) rowOfPlace[m_order[row]] = row;
    for (const QModelIndex& kept : persistentIndexList()) {
        // Goes from old row to place to new row. If row 0 showed place 2 and that is now in row 5,
        // before[0] is 2 and rowOfPlace[2] is 5.
        changePersistentIndex(kept, index(rowOfPlace[before[kept.row()]], kept.column()));
    }
    emit layoutChanged({}, VerticalSortHint);
}

int CPlaceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::size(kTitles);
}

QVariant CPlaceListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole) return AlignmentOf(index.column());
    if (role != Qt::DisplayRole) return {};
    return GetText(GetPlace(index.row()), static_cast<PlaceColumn>(index.column()));
}

QVariant CPlaceListModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return AlignmentOf(section);
    return role == Qt::DisplayRole ? kTitles[section] : QVariant();
}

QString CPlaceListModel::GetText(const FoundPlace& place, PlaceColumn column) const {
    switch (column) {
    case PlaceColumn::kName:
        return FromCp1252(place.name);
    case PlaceColumn::kDistance:
        // A search without an anchor leaves the distance at 0, which would read as a real
        // distance, so the cell stays blank.
        return m_withDistances ? FormatUserDistance(place.feetFromAnchor, UnitSuffix::kShort)
                               : QString();
    case PlaceColumn::kElevation:
        return ElevationText(place.feet);
    case PlaceColumn::kType:
        return PlaceTypeName(place.category);
    case PlaceColumn::kVariants:
        return FromCp1252(place.variants);
    }
    return {};
}

}  // namespace kest
