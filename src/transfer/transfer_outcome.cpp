/*
 * Runs a GPX import or export through a CGpxExchange and turns the result into a TransferOutcome,
 * the text that the user gets to see. A failure takes the exchange's error text; any other result
 * takes its report or its counts.
 */
#include "transfer/transfer_outcome.h"

#include "platform/services/prompts.h"
#include "transfer/gpx/gpx_exchange.h"

namespace kest {

TransferOutcome TransferOutcome::Exported(const GpsCounts& counts, const QString& target) {
    return {"Exported " + counts.ToText() + " to " + target + ".", {}};
}

void TransferOutcome::Report(const QString& caption) const {
    // The failure text alone decides between warning and message. An outcome with neither text
    // shows nothing.
    if (failure.isEmpty()) {
        if (!summary.isEmpty()) ShowMessage(summary.trimmed(), caption, Icon::Information);
        return;
    }
    // A transfer that failed did not complete: one warning says why, and then what went or came
    // before that, which is kept.
    ShowWarning(summary.isEmpty() ? failure : failure + "\n\n" + summary.trimmed());
}

TransferOutcome ImportGpxFile(const Path& file, const ImportKinds& kinds, GpxSymbolNames symbols) {
    CGpxExchange bridge(file, symbols);
    // The exchange keeps the error text and the report, so both are fetched from the same object
    // after the import has run.
    return bridge.ImportToDocument(kinds) == CGpxExchange::kFailed
               ? TransferOutcome::Failure(bridge.GetErrorText())
               : TransferOutcome::Imported(bridge.GetImportReport());
}

TransferOutcome ExportGpxFile(const Path& file, ExportScope scope, const QString& version,
                              const QString& target, GpxSymbolNames symbols) {
    CGpxExchange bridge(file, symbols);
    return bridge.ExportFromDocument(scope, version) == CGpxExchange::kFailed
               ? TransferOutcome::Failure(bridge.GetErrorText())
               : TransferOutcome::Exported(bridge.GetCounts(), target);
}

}  // namespace kest
