#pragma once

// The tables of receiver models in the data folder (docs/formats/receiver_models.md).

#include <QStringList>
#include <optional>

#include "prefs/prefs_record.h"

namespace kest {

bool HasModelTable(const QString& make);

/// The records of a make that has a table. Nothing when its file cannot be read.
std::optional<QStringList> ReadModelTable(const QString& make);

QString ModelNameOf(const QString& record);

/// Sets the protocol code and the limits, as far as the record goes, and returns its baud rate if
/// it has one.
std::optional<int> ApplyModelRecord(const QString& record, GpsSettingsPrefs& settings);

}  // namespace kest
