#pragma once

#include <memory>

#include "gps/link/gps_link.h"

namespace kest {

class CGpsSuuntoLink;

/// The link that the preferences ask for, with their port and baud rate, not yet open: a
/// CGpsSuuntoLink for that make, else a CGpsUSBLink when UseUSB is set, else a CGpsLink.
std::unique_ptr<CGpsLink> MakeGpsLink(bool nad83);
/// The link to a Suunto as MakeGpsLink gives it, for the operations of its own.
std::unique_ptr<CGpsSuuntoLink> MakeSuuntoLink(bool nad83);

}  // namespace kest
