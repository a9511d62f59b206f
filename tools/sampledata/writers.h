#pragma once

#include "platform/base/types.h"

// Each writer adds one kind of file to the data folder; main.cpp lists them.

namespace kest::sample {

/// The datum shift and magnetic declination grids.
void WriteGeodesyGrids(const Path& folder);

/// The two fixed overviews of each region, and the palette picture.
void WriteOverviewPictures(const Path& folder);

/// The dial and the glass of the 3D view's compass.
void WriteCompassPictures(const Path& folder);

/// The map quads of all levels, with their elevations and relief.
void WriteMapQuads(const Path& folder);

/// The Place Finder's files. The datum grids must have been written.
void WritePlaceNames(const Path& folder);

/// Adds streets to the quads of levels 4 and 5, which must have been written.
void WriteStreets(const Path& folder);

/// The legend's pictures and the names of its symbols.
void WriteLegend(const Path& folder);

/// The two map documents that the start screen offers.
void WriteDemoMaps(const Path& folder);

/// The PDF documents that the program links to.
void WriteDocuments(const Path& folder);

}  // namespace kest::sample
