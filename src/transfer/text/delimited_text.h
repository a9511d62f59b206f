#pragma once

#include <vector>

#include "prefs/prefs_record.h"
#include "transfer/document_transfer.h"
#include "transfer/text/text_columns.h"

namespace kest {

/// The choices of an import, which the preferences keep from one to the next.
struct ImportSettings : GpsImportPrefs {
    TextColumns GetColumns() const;
    ImportKinds GetKinds() const {
        return {Waypoints != 0, Routes != 0, Tracks != 0, TracksAsRoutes != 0};
    }

    /// Whether RouteBeginFilter and RouteEndFilter apply.
    int RouteFilterFlag = 0;
};

/// Reads another program's text by the columns and filters of `settings`
/// (docs/formats/gps_text.md).
GpsReadResult ReadDelimitedText(const QString& text, const ImportSettings& settings);

/// The fields of the first lines that ReadDelimitedText would take for points.
std::vector<QStringList> PreviewPoints(const QString& text, const ImportSettings& settings,
                                       size_t count);

}  // namespace kest
