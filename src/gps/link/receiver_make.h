#pragma once

#include <cstdint>

// The make of receiver that the preference Receiver names, and what the program does with each.

namespace kest {

/// The makes of receiver that the preference Receiver names, as in "Eagle / Lowrance" or
/// "NMEA ($GPGGA)". kNone stands for any other text.
enum class ReceiverMake { kNone, kGarmin, kHalvoren, kEagle, kSuunto, kNmea };

/// When the program asks a receiver to identify itself (CGpsLink::Identify).
enum class Identification {
    /// Before every transfer, so that a silent receiver shows before the first time limit.
    kBeforeTransfers,
    /// Only in the connection test: no question is answered by every model, so a transfer's first
    /// operation is its test.
    kInTestOnly,
    /// Never: the receiver only talks.
    kNever,
};

/// What differs between the makes, one row each. A Zephra and a Roventa are Halvorens (see
/// ReceiverIsZephra and ReceiverIsRoventa), which their callers tell apart where they differ.
struct ReceiverTraits {
    ReceiverMake make;
    /// The make of a receiver is that of the first row whose name its preference text contains;
    /// null for kNone.
    const char* name;
    /// Whether waypoints, routes and tracks go to and from it. False for one that only reports
    /// its position.
    bool transfers;
    /// Whether live tracking asks it for its position.
    bool tracksLive;
    /// Whether its uploads give names of their own to waypoints that would share one, so that
    /// none is lost.
    bool namesUnique;
    /// Whether its uploads give a waypoint left with no character of its name a number, "001" and
    /// on, that no other has.
    bool numbersNameless;
    Identification identification;
    /// Whether its maker's library moves its data, with dialogs of its own, in place of a link of
    /// this program's: there is no port to open or free, and downloads do not end in the wizard.
    bool ownLibrary;
    /// How far apart, in feet, two places may lie that it stores as one: what its records keep of
    /// a position, with the rounding of a datum shift there and back.
    uint32_t samePlaceFeet;
};

ReceiverMake GetReceiverMake();
inline bool ReceiverIs(ReceiverMake make) { return GetReceiverMake() == make; }
/// The row of GetReceiverMake().
const ReceiverTraits& GetReceiverTraits();

/// Whether the receiver is the one that sends its fixes as GLL sentences, "NMEA ($GPGLL)".
bool ReceiverSendsGll();
/// A Zephra is a Halvoren that no link serves.
bool ReceiverIsZephra();
/// A Roventa is a Halvoren on USB, which shows as a drive of files. A Zephra passes this test
/// too, so ask ReceiverIsZephra first.
bool ReceiverIsRoventa();

}  // namespace kest
