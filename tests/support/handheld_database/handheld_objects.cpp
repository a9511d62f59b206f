/*
 * Opens the handheld's database in a folder through the typed objects and writes one point of
 * interest, bound to a new geo point.
 */
#include "support/handheld_database/handheld_objects.h"

#include "gpxexchange/exchange_base.h"
#include "gpxexchange/typed/context.h"
#include "gpxexchange/typed/objects.h"
#include "platform/base/text_encoding.h"

namespace kest::test {

using namespace tracklane;

void AddPointOfInterest(const Path& folder, const std::u16string& name, double latitude,
                        double longitude) {
    hlvCRuzContext database;
    database.Open({u"navigation.ruz", u"layout.bin"}, HostNameToUtf16(folder.native()).c_str());
    const auto point = database.Create<hlvCRuzPOI>();
    point.get_Name() = orbisdb::hlvstring_t(name.c_str());
    // Bound before the point is written, so that the stored record already refers to its position.
    Check(point.get_GeoPoint().Bind(CreateGeoPoint(database, latitude, longitude)));
    Check(point.Write());
}

}  // namespace kest::test
