#include "transfer/receiver/zephra_gateway.h"

#include "transfer/transfer_outcome.h"

namespace kest {

QString DescribeZephraSend(const ZephraSendOutcome& sent) {
    const GpsCounts stored{sent.waypoints, sent.routes, sent.tracks};
    // The handheld keeps what it holds already, so a repeated send may store nothing at all.
    QString text = stored.Total() > 0 ? TransferOutcome::Exported(stored, "the Zephra").summary
                                      : "Nothing was stored on the Zephra.";
    if (!sent.notes.isEmpty()) text += "\n\n" + sent.notes;
    return text;
}

}  // namespace kest
