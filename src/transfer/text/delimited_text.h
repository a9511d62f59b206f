#pragma once

#include "prefs/prefs_record.h"
#include "transfer/text/text_columns.h"

namespace kest {

/// The choices of an import, which the preferences keep from one to the next.
struct ImportSettings : GpsImportPrefs {
    TextColumns GetColumns() const;

    /// Whether RouteBeginFilter and RouteEndFilter apply.
    int RouteFilterFlag = 0;
};

/// Reads another program's text by the columns and filters of `settings`
/// (docs/formats/gps_text.md).
GpsReadResult ReadDelimitedText(const QString& text, const ImportSettings& settings);

}  // namespace kest
