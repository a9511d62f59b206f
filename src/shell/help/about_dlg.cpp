/*
 * Builds the two About boxes, one for the program and one for a map quad. Both assemble their
 * whole content in the constructor, so a caller only has to construct one and run it. The
 * program's box lays out its own button row, while the map's box uses the standard OK button and
 * shows the quad's header in read-only fields.
 */
#include "shell/help/about_dlg.h"

#include <QApplication>

#include "mapdata/quad_header.h"
#include "platform/base/publisher.h"
#include "platform/base/version.h"
#include "platform/ui/hover_button.h"
#include "platform/ui/hyper_link.h"

namespace kest {
namespace {

constexpr int kIconSize = 64;
constexpr int kButtonWidth = 80;
// Measured in digits rather than pixels, so that the field grows with the font.
constexpr int kMapFieldDigits = 42;

// Joins name and suffix with a comma, and leaves the comma out when the suffix is blank. "Bear
// Creek " with "CO" gives "Bear Creek, CO"; with a suffix of spaces it gives "Bear Creek".
QString FullNameOf(const QuadHeader& quad) {
    const QString suffix = quad.nameSuffix.trimmed();
    return quad.mapName.trimmed() + (suffix.isEmpty() ? "" : ", " + suffix);
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog("About KEST!", parent) {
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    QLabel* version =
        WithId(kIdVersion, Label("KEST!® Version " + QString::fromStdString(VersionText())));
    // Starts from the dialog's own font, so that only the weight differs from the text around it.
    QFont bold = font();
    bold.setBold(true);
    version->setFont(bold);
    auto* ok = WithId(kIdOk, new CHoverButton("OK"));
    ok->setDefault(true);
    ok->setMinimumWidth(kButtonWidth);
    // The content is set with kNoButtons, so this button has to be connected by hand; without this
    // line a click would do nothing.
    connect(ok, &QPushButton::clicked, this, &Dialog::accept);

    QLayout* texts = Column(
        {version, Paragraph("Topographic maps, routes and waypoints, by Vellora Maps.", 50),
         Space{4},
         Paragraph(
             "A map can be out of date or wrong. Never make it your only means of finding your "
             "way, and check the conditions before you set out.",
             50),
         Paragraph("KEST! is built with Qt, zlib, libpng, libjpeg-turbo, libtiff, giflib, SQLite, "
                   "OpenSSL and libusb, each under its own license.",
                   50),
         Space{4},
         WithId(kIdLink, new CHyperLink({}, QString::fromStdString(PublisherWebAddress())))});
    SetContent(Column({Row({Column({icon, kStretch}), Space(), Grow(texts)}), Row({kStretch, ok})}),
               kNoButtons);
    // Comes after SetContent, when the button is part of the dialog, so that the keyboard starts
    // on OK and not on the link.
    ok->setFocus();
}

// The header is read only during construction. The texts end up in the dialog's own strings, so no
// reference to the quad is held while the box is open.
CAboutMapDlg::CAboutMapDlg(const QuadHeader& quad, QWidget* parent)
    : Dialog("About This Map", parent),
      m_strName(FullNameOf(quad)),
      m_strVersion(quad.mapVersion),
      m_strCurrentAsOf(quad.currencyYear),
      m_strContourInterval(quad.contourInterval.trimmed()),
      m_strElevationSource(quad.elevationSource.trimmed()) {
    SetContent(
        Fields({{"Map Name:", ReadOnlyEdit(kIdName, m_strName)},
                {"Map Version:", ReadOnlyEdit(kIdVersion, m_strVersion)},
                {"Map Current as of:", ReadOnlyEdit(kIdCurrentAsOf, m_strCurrentAsOf)},
                {"Contour Interval:", ReadOnlyEdit(kIdContourInterval, m_strContourInterval)},
                {"Elevation Data:", ReadOnlyEdit(kIdElevationSource, m_strElevationSource)}}),
        kOk);
    // Widens the name field to 42 times the width of a zero in the dialog's font, which leaves
    // room for a long name with its suffix.
    Control(kIdName)->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kMapFieldDigits);
}

}  // namespace kest
