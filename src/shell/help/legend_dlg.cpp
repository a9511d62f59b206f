/*
 * Shows the legend by category, combining one picture per category with names from a single text
 * file. Run must be used rather than DoModal, since it loads the names and shows the first
 * category before the dialog opens. From then on, each choice in the list loads the matching
 * picture with its slice of the names.
 */
#include "shell/help/legend_dlg.h"

#include <QFile>

#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "shell/help/legend_picture.h"

namespace kest {
namespace {

// Names beyond this many bytes are not read, so a longer file would leave its last categories
// without them.
constexpr int kMaxDescriptionBytes = 4096;
constexpr int kShortestLine = 2;

// The order matters: the position in this list, counted from 1, selects both the picture and the
// block of names.
const QStringList kCategories = {
    "Buildings and Related Features",
    "Control Data and Monuments",
    "Roads and Related Features",
    "Boundaries and Transmission Lines",
    "U.S. Public Land Survey Systems",
    "Railroads and Related Features",
    "Contours",
    "Surface Features and Vegetation",
    "Shoreline and Coastal Features",
    "Bathymetric Features and Rivers",
    "Lakes, Canals and Springs",
    "Miscellaneous",
};

}  // namespace

CLegendDlg::CLegendDlg(const QString& folder, QWidget* parent)
    : Dialog("Legend of USGS Symbols", parent),
      m_folder(folder),
      m_picture(WithId(kIdPicture, new CLegendPicture)) {
    auto* categories = WithId(kIdCategory, new QComboBox);
    categories->addItems(kCategories);
    categories->setMaxVisibleItems(categories->count());
    SetContent(Column({categories, m_picture}), kOk);
    SetText(kIdOk, "Exit");
    // Ties the dialog to the size of its content, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The list counts from 0 and the files from 1, so its first entry stands for LEGEND1.gif.
    OnChange({kIdCategory}, [this] { ShowCategory(GetValue(kIdCategory) + 1); });
}

void CLegendDlg::Run() {
    if (!LoadDescriptions()) return ShowWarning("Sorry. Can't locate the legend files.");
    // The list already stands on its first entry, so no change is reported for it and the picture
    // has to be loaded here.
    ShowCategory(1);
    DoModal();
}

bool CLegendDlg::LoadDescriptions() {
    QFile file(ResolveStoredPath(m_folder + "LGND_STR.txt"));
    // An empty folder is ruled out before the file is opened; otherwise the bare file name would
    // be looked up on its own.
    if (m_folder.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    m_lines = FromCp1252(file.read(kMaxDescriptionBytes).constData()).split('\r');
    return true;
}

// Each category owns 15 consecutive lines: category 2 takes those at index 15 to 29. Past the end
// of the file the slice is empty, and the picture then shows no cells.
QStringList CLegendDlg::NamesOf(int category) const {
    QStringList names;
    for (QString line :
         m_lines.mid(qsizetype{category - 1} * CLegendPicture::kCells, CLegendPicture::kCells)) {
        // A blank line is just its LF, one character long, and ends the category early. The names
        // before it keep their cells; the remaining cells stay hidden.
        if (line.size() < kShortestLine) break;
        names << line.remove('\n');
    }
    return names;
}

void CLegendDlg::ShowCategory(int category) {
    const WaitCursor wait;
    SetStatusMessage("Loading KEST! Legend. Please wait...");
    m_picture->Load(ResolveStoredPath(m_folder + QString("LEGEND%1.gif").arg(category)),
                    NamesOf(category));
    SetStatusMessage("Position cursor over a symbol in the legend to identify it");
}

}  // namespace kest
