#pragma once

// Whole transfers with the receiver that the preferences name: from opening the link, through the
// questions that its make needs, to closing it.

#include "transfer/transfer_outcome.h"

namespace kest {

/// False for a receiver that only reports its position.
bool CanTransferWithReceiver();

/// Not for a Suunto. `nad83` is false for a receiver set to NAD27.
TransferOutcome ImportFromReceiver(ImportKinds kinds, bool nad83);
/// Follow with FinishImport.
TransferOutcome ImportFromSuunto(const ImportKinds& kinds, bool nad83);
TransferOutcome ExportToReceiver(ExportScope scope, bool nad83);

/// Why `data` is more than the receiver holds; empty if it fits.
QString DescribeOverflow(const GpsData& data);

}  // namespace kest
