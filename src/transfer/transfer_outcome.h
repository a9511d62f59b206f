#pragma once

#include <QString>

#include "platform/base/types.h"
#include "transfer/document_transfer.h"
#include "transfer/gpx/gpx_exchange.h"
#include "transfer/import_report.h"

namespace kest {

/// What the user is to be told after a transfer. A transfer that the user called off has neither.
struct TransferOutcome {
    static TransferOutcome Failure(const QString& reason) { return {{}, reason}; }
    static TransferOutcome Imported(const ImportReport& report) { return {report.ToText(), {}}; }
    /// `target` goes on from "exported to".
    static TransferOutcome Exported(const GpsCounts& counts, const QString& target);

    /// The summary as a message, or with a failure one warning that gives the reason first.
    void ReportImport() const { Report("KEST! Import Completed"); }
    void ReportExport() const { Report("KEST! Export Completed"); }

    /// What was done, possibly before a failure.
    QString summary;
    QString failure;

private:
    void Report(const QString& caption) const;
};

TransferOutcome ImportGpxFile(const Path& file, const ImportKinds& kinds,
                              GpxSymbolNames symbols = {});
TransferOutcome ExportGpxFile(const Path& file, ExportScope scope, const QString& version,
                              const QString& target, GpxSymbolNames symbols = {});

}  // namespace kest
