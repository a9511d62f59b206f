/*
 * Turns the free text of the receiver preference into one row of a constant table of traits. The
 * make and the Zephra and Roventa tests build on that lookup, while the GLL test searches the text
 * itself. Nothing is cached, so a changed preference shows in the next call.
 */
#include "gps/link/receiver_make.h"

#include <QString>

#include "prefs/kest_prefs.h"

namespace kest {

namespace {

constexpr ReceiverTraits kMakes[] = {
    {.make = ReceiverMake::kGarmin,
     .name = "Garmin",
     .transfers = true,
     .tracksLive = true,
     .namesUnique = true,
     .numbersNameless = true,
     .identification = Identification::kInTestOnly,
     .ownLibrary = false,
     // Semicircles, under a tenth of a foot.
     .samePlaceFeet = 1},
    {.make = ReceiverMake::kHalvoren,
     .name = "Halvoren",
     .transfers = true,
     .tracksLive = true,
     .namesUnique = true,
     .numbersNameless = true,
     .identification = Identification::kBeforeTransfers,
     .ownLibrary = false,
     // Thousandths of a minute, six feet of latitude.
     .samePlaceFeet = 7},
    {.make = ReceiverMake::kEagle,
     .name = "Eagle",
     .transfers = true,
     .tracksLive = true,
     .namesUnique = false,
     .numbersNameless = true,
     .identification = Identification::kBeforeTransfers,
     .ownLibrary = false,
     // Whole metres of a Mercator grid.
     .samePlaceFeet = 6},
    // Its maker's library has no call for the present position.
    {.make = ReceiverMake::kSuunto,
     .name = "Suunto",
     .transfers = true,
     .tracksLive = false,
     .namesUnique = false,
     .numbersNameless = false,
     .identification = Identification::kBeforeTransfers,
     .ownLibrary = true,
     // Ten-millionths of a degree.
     .samePlaceFeet = 1},
    {.make = ReceiverMake::kNmea,
     .name = "NMEA",
     .transfers = false,
     .tracksLive = true,
     .namesUnique = false,
     .numbersNameless = false,
     .identification = Identification::kNever,
     .ownLibrary = false,
     .samePlaceFeet = 0},
};

// Stays out of kMakes because its name is null and the lookup searches for the name of each row
// there. It is the answer when no name is found.
constexpr ReceiverTraits kOtherMake = {.make = ReceiverMake::kNone,
                                       .name = nullptr,
                                       .transfers = false,
                                       .tracksLive = false,
                                       .namesUnique = false,
                                       .numbersNameless = false,
                                       .identification = Identification::kNever,
                                       .ownLibrary = false,
                                       .samePlaceFeet = 0};

}  // namespace

// The reference is to a constant that lives as long as the program, but a caller that keeps it
// goes on seeing the make that was set at the time of the call.
const ReceiverTraits& GetReceiverTraits() {
    const QString& receiver = Prefs().GPSSettings.Receiver;
    for (const ReceiverTraits& traits : kMakes) {
        // The search minds case and finds the name anywhere in the text: "Eagle / Lowrance" gives
        // the Eagle row, "eagle" gives kOtherMake.
        if (receiver.contains(traits.name)) return traits;
    }
    return kOtherMake;
}

ReceiverMake GetReceiverMake() { return GetReceiverTraits().make; }

// The table cannot answer this, as "NMEA ($GPGLL)" and "NMEA ($GPGGA)" share one row.
bool ReceiverSendsGll() { return Prefs().GPSSettings.Receiver.contains("$GPGLL"); }

bool ReceiverIsZephra() {
    constexpr int kZephraProtocol = 100;
    return ReceiverIs(ReceiverMake::kHalvoren) &&
           Prefs().GPSSettings.ProtocolCode == kZephraProtocol;
}

bool ReceiverIsRoventa() {
    return ReceiverIs(ReceiverMake::kHalvoren) && Prefs().GPSSettings.UseUSB;
}

}  // namespace kest
