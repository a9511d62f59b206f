// A text file for the import wizard: the program's own GPS text, or another program's delimited
// columns, read in the two layouts that cover every field.

#include "transfer/text/gps_text.h"
#include "fuzz/fuzz_gps_data.h"
#include "transfer/text/delimited_line.h"
#include "transfer/text/delimited_text.h"

namespace {

using kest::TextField;

kest::ImportSettings Layout(char delimiter, std::initializer_list<TextField> fields) {
    kest::ImportSettings settings;
    settings.Delimeter = delimiter;
    settings.Routes = settings.Tracks = settings.UseWaypointFilter = 1;
    settings.RouteBeginFilter = "Route";
    settings.RouteEndFilter = "End";
    settings.RouteFilterFlag = 1;
    // Each entry of Column takes the number of the field at the same place in the list, so the
    // comma layout puts Latitude in Column[1]. The list must not be longer than Column, as
    // transform checks no bounds.
    std::ranges::transform(fields, settings.Column.begin(),
                           [](TextField field) { return static_cast<int>(field); });
    return settings;
}

// One layout gives positions in degrees and heights in feet, the other UTM and metres, so neither
// form hides the other.
const kest::ImportSettings kLayouts[] = {
    Layout(',', {TextField::Name, TextField::Latitude, TextField::Longitude,
                 TextField::ElevationFeet, TextField::Comment, TextField::Date, TextField::Time}),
    Layout('\t', {TextField::Comment, TextField::UtmZone, TextField::UtmEasting,
                  TextField::UtmNorthing, TextField::ElevationMeters, TextField::Name}),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = kest::DecodeTextFile({data, size});
    // The delimited reader gets only text that this test turns down.
    if (kest::IsKestGpsText(text)) {
        kest::fuzz::ExpectEmptyOnError(kest::ReadKestGpsText(text));
        return 0;
    }
    for (const auto& settings : kLayouts) {
        // The preview's result is dropped, so only a crash or hang in it counts.
        kest::PreviewPoints(text, settings, 5);
        kest::fuzz::ExpectEmptyOnError(kest::ReadDelimitedText(text, settings));
    }
    return 0;
}
