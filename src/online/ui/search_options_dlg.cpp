#include "online/ui/search_options_dlg.h"

#include <optional>

#include <QDateEdit>
#include <QRegularExpressionValidator>

#include "online/account.h"
#include "online/service_text.h"
#include "online/ui/activities_dlg.h"
#include "platform/base/clock.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kDateFormat[] = "MM/dd/yyyy";

/// A month ago, unless `text` is a date.
QDate DateToOffer(const QString& text) {
    constexpr int kDefaultDays = 30;
    const CalendarTime date = ParseServiceDate(text).value_or(
        LocalCalendarFromUnix(UnixTimeNow() - kDefaultDays * kSecondsPerDay));
    return {date.year, date.month, date.day};
}

}  // namespace

CMapCollectionSearchOptionsDlg::CMapCollectionSearchOptionsDlg(CSearchOptionSets& sets,
                                                               const QStringList& favoriteAuthors,
                                                               QWidget* parent)
    : Dialog("Search Options", parent), m_sets(sets) {
    SetContent(Column({
        "Select a saved search, or type a name to save this search:",
        MakeSavedSearchRow(),
        MakeAreaGroup(),
        Group("Types Of Files To Search For",
              Row({CheckBox(kIdUserDocuments, "User-contributed .kso files", m_set.KSOs),
                   CheckBox(kIdQuads, "USGS 7.5' Quads", m_set.Quads),
                   CheckBox(kIdStreets, "GDT Street Overlays", m_set.Streets)})),
        MakeFilterGroup(favoriteAuthors),
        CheckBox(kIdLocalOnly, "Search local files only: Don't connect to Sheetmart servers",
                 m_set.LocalOnly),
    }));
    OnChange({kIdUseDate, kIdUseAuthor, kIdUseKeywords, kIdUseActivities},
             [this] { EnableFilters(); });
    // These concern shared documents, which the service does not offer yet.
    EnableControls({kIdUserDocuments, kIdUseAuthor, kIdUseKeywords, kIdUseActivities, kIdLocalOnly},
                   false);
}

LayoutItem CMapCollectionSearchOptionsDlg::MakeSavedSearchRow() {
    QStringList names;
    for (const CSearchOptionSet& set : m_sets.GetSets()) names << set.Name;
    m_names = EditableList(kIdSavedSearch, names, m_set.Name);
    m_names->setCurrentIndex(m_names->findText(m_sets.GetCurrent().Name, Qt::MatchFixedString));
    connect(m_names, &QComboBox::activated, this, [this] { OnSavedSearchChanged(); });
    return Row({Grow(m_names), Button(kIdDelete, "Delete...", [this] { OnDelete(); })});
}

LayoutItem CMapCollectionSearchOptionsDlg::MakeAreaGroup() {
    CSearchCenterForm::Rows rows = m_center.MakeRows();
    QLineEdit* size = TextEdit(kIdSize, m_size);
    size->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), size));
    SetWidthInDigits(*size, 4);
    rows.emplace_back("Search Size:", Row({size, m_unit.name, kStretch}));
    return Group("Search Area", Fields(rows));
}

LayoutItem CMapCollectionSearchOptionsDlg::MakeFilterGroup(const QStringList& favoriteAuthors) {
    m_date = WithId(kIdDate, new QDateEdit(this));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);

    QStringList authors{""};
    if (HasAccount()) authors << Prefs().Sheetmart.Username;
    authors << favoriteAuthors;

    return Group(
        "Search Filter -- Restrict search to files matching these criteria:",
        Grid({{CheckBox(kIdUseDate, "Created/Updated since:", m_useDate), Row({m_date, kStretch})},
              {CheckBox(kIdUseAuthor, "Authored by:", m_useAuthor),
               EditableList(kIdAuthor, authors, m_set.Author)},
              {CheckBox(kIdUseKeywords, "Keywords:", m_useKeywords),
               TextEdit(kIdKeywords, m_set.Keywords)},
              {CheckBox(kIdUseActivities, "Activities:", m_useActivities),
               Row({Button(kIdChooseActivities, "Choose Activities...",
                           [this] { OnChooseActivities(); }),
                    kStretch})}}));
}

void CMapCollectionSearchOptionsDlg::LoadOptionSet(const CSearchOptionSet& set) {
    m_set = set;
    m_center.SetCenter(set.Center);
    m_size = QString::number(m_unit.FromMiles(set.SelectionSize));
    m_useDate = !set.ModSince.isEmpty();
    m_date->setDate(DateToOffer(set.ModSince));
    m_useAuthor = !set.Author.isEmpty();
    m_useKeywords = !set.Keywords.isEmpty();
    m_useActivities = !set.Activities.empty();
    UpdateControls();
    EnableFilters();
}

void CMapCollectionSearchOptionsDlg::EnableFilters() {
    EnableControls({kIdDate}, IsChecked(kIdUseDate));
    EnableControls({kIdAuthor}, IsChecked(kIdUseAuthor));
    EnableControls({kIdKeywords}, IsChecked(kIdUseKeywords));
    EnableControls({kIdChooseActivities}, IsChecked(kIdUseActivities));
}

void CMapCollectionSearchOptionsDlg::OnSavedSearchChanged() {
    if (const CSearchOptionSet* set = m_sets.FindOrAdd(m_names->currentText(), false))
        LoadOptionSet(*set);
}

void CMapCollectionSearchOptionsDlg::OnDelete() {
    const int index = m_names->findText(m_names->currentText(), Qt::MatchFixedString);
    if (index <= 0 ||
        !AskYesNo("Are you sure you want to delete this saved search?", "Confirm Deletion"))
        return;
    m_sets.Remove(m_names->itemText(index));
    m_names->removeItem(index);
    m_names->setCurrentIndex(index - 1);
    LoadOptionSet(m_sets.GetCurrent());
}

void CMapCollectionSearchOptionsDlg::OnChooseActivities() {
    CMapCollectionActivitiesDlg dialog(this);
    dialog.m_activities = m_set.Activities;
    if (dialog.DoModal()) m_set.Activities = dialog.m_activities;
}

bool CMapCollectionSearchOptionsDlg::OnOK() {
    const std::optional<CGeoPoint> center = m_center.ReadCenter();
    if (!center) return false;
    const int size = m_size.toInt();
    if (size < m_unit.minimum || size > m_unit.maximum) {
        return Refuse(kIdSize,
                      QString("Please enter a number between %1 and %2")
                          .arg(m_unit.minimum)
                          .arg(m_unit.maximum),
                      "Error entering search size");
    }
    if (!m_set.KSOs && !m_set.Quads && !m_set.Streets)
        return Refuse(kIdQuads, "Please select at least one file type to search for.",
                      "No file types selected");
    StoreOptionSet(*center, m_unit.ToMiles(size));
    return true;
}

void CMapCollectionSearchOptionsDlg::StoreOptionSet(CGeoPoint center, float miles) {
    m_set.Center = center;
    m_set.SelectionSize = miles;
    m_set.ModSince = m_useDate ? m_date->date().toString(kDateFormat) : QString();
    if (!m_useAuthor) m_set.Author.clear();
    if (!m_useKeywords) m_set.Keywords.clear();
    if (!m_useActivities) m_set.Activities.clear();
    *m_sets.FindOrAdd(m_set.Name, true) = m_set;
}

}  // namespace kest
