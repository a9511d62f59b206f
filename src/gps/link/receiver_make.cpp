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
     .identification = Identification::kInTestOnly},
    {.make = ReceiverMake::kHalvoren,
     .name = "Halvoren",
     .transfers = true,
     .tracksLive = true,
     .namesUnique = true,
     .identification = Identification::kBeforeTransfers},
    {.make = ReceiverMake::kEagle,
     .name = "Eagle",
     .transfers = true,
     .tracksLive = true,
     .namesUnique = false,
     .identification = Identification::kBeforeTransfers},
    // Its maker's library has no call for the present position.
    {.make = ReceiverMake::kSuunto,
     .name = "Suunto",
     .transfers = true,
     .tracksLive = false,
     .namesUnique = false,
     .identification = Identification::kBeforeTransfers},
    {.make = ReceiverMake::kNmea,
     .name = "NMEA",
     .transfers = false,
     .tracksLive = true,
     .namesUnique = false,
     .identification = Identification::kNever},
};

constexpr ReceiverTraits kOtherMake = {.make = ReceiverMake::kNone,
                                       .name = nullptr,
                                       .transfers = false,
                                       .tracksLive = false,
                                       .namesUnique = false,
                                       .identification = Identification::kNever};

}  // namespace

const ReceiverTraits& GetReceiverTraits() {
    const QString& receiver = Prefs().GPSSettings.Receiver;
    for (const ReceiverTraits& traits : kMakes) {
        if (receiver.contains(traits.name)) return traits;
    }
    return kOtherMake;
}

ReceiverMake GetReceiverMake() { return GetReceiverTraits().make; }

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
