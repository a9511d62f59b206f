/*
 * Gives a windowless document its region box, reads its styles before the document is made new,
 * and turns offsets in feet into points around 37.5 north, 119.5 west.
 */
#include "support/document/document_fixture.h"

#include "geo/region_boxes.h"
#include "platform/services/qt_text.h"
#include "support/build_tree.h"

namespace kest::test {

CGeoRect FakeApp::GetRegionBounds() const {
    if (regionCode == "AK1") return AlaskaBox();
    // Any other code, "US1" among them, gets the box of the lower 48 states.
    return regionCode == "HI1" ? HawaiiBox() : Lower48Box();
}

WindowlessDocument::WindowlessDocument()
    : prefs(FromPath(folder / ""), FromPath(folder / "")),
      app(prefs),
      styles(prefs, FromPath(DeliverablesDir() / "")),
      doc(app) {
    styles.ReadPrefs(&prefs);
    doc.OnNewDocument();
}

CGeoPoint Place(double feetEast, double feetNorth) {
    constexpr double kFeetPerDegreeEast = 290'100;
    constexpr double kFeetPerDegreeNorth = 364'100;
    return CGeoPoint::FromDegrees(-119.5 + feetEast / kFeetPerDegreeEast,
                                  37.5 + feetNorth / kFeetPerDegreeNorth);
}

}  // namespace kest::test
