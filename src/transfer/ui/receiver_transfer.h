#pragma once

#include <vector>

// Whole transfers with the receiver that the preferences name: from opening the link, through the
// questions that its make needs, to closing it.

#include "document/document_dialogs.h"
#include "gps/link/transfer_support.h"
#include "transfer/transfer_outcome.h"

namespace kest {

/// False for a receiver that only reports its position.
bool CanTransferWithReceiver();

/// Not for a Suunto. `nad83` is false for a receiver set to NAD27.
TransferOutcome ImportFromReceiver(ImportKinds kinds, bool nad83);
/// Follow with FinishImport.
TransferOutcome ImportFromSuunto(const ImportKinds& kinds, bool nad83);
TransferOutcome ExportToReceiver(ExportScope scope, bool nad83);

/// Whether an upload of `scope` fits the receiver's limits, or the user agreed to send it all the
/// same. Where the upload itself weighs what the receiver holds, its number of waypoints is left to
/// that.
bool AgreesToWhatWillNotFit(ExportScope scope);

/// The most characters of a waypoint's name that the receiver gets: `MaxWaypointChars`, but a
/// Suunto's whole field.
int GetNameLengthOnReceiver();
/// What the receiver takes in a waypoint's name, as the dialog that renames one shows it: its
/// `AcceptedChars` in GetNameLengthOnReceiver characters, and on a Suunto the small letters too,
/// which its library keeps as they were typed.
GpsNameLimits GetNameLimitsOnReceiver();
/// The name under which the receiver gets `waypoint`: its first GetNameLengthOnReceiver
/// characters in those that the receiver takes (see ToReceiverName), without the blanks at the
/// end; in capitals where the receiver takes no small letters, but as typed on a Suunto.
QString GetNameOnReceiver(const CKestWaypoint& waypoint);
/// The waypoints that an upload of `scope` sends, alone or in its routes, in groups of two or
/// more that share a name on the receiver, which keeps only one waypoint of each name. None for
/// a Garmin or a Halvoren, whose uploads make such names unique, nor for the Zephra, which is given
/// whole names; nor those left with no name on an Eagle, which numbers them.
std::vector<WaypointList> FindNameClashes(ExportScope scope);

}  // namespace kest
