#pragma once

// Waypoint symbols on their way to and from receivers. The document's symbol styles, GPX files
// and each receiver name one symbol in their own ways (Campsite, Campground, Camping), and Garmin
// receivers number it; one table joins them. Names are compared without regard to case.

#include <QString>
#include <cstdint>

namespace kest {

/// Garmin's number for the symbol named `name`: 18, the plain dot, for a name it has none for.
uint16_t GarminSymbolNumber(const QString& name);
/// The same for the records whose symbol is one byte, with a table of their own: 0 is the dot.
uint8_t GarminSmallSymbolNumber(const QString& name);
/// The name for what a Garmin receiver holds: the document's own name of the symbol where it has
/// one, else Garmin's. Empty for the dot and for numbers outside the table, which are no symbol of
/// the waypoint's.
QString GarminSymbolName(uint16_t number);
QString GarminSmallSymbolName(uint8_t number);
/// The name that Garmin's GPX files give the symbol named `name`; `name` itself where the table
/// has no row for it.
QString GarminGpxSymbolName(const QString& name);

/// The name among the Zephra's own symbols for the symbol named `name`, or `name` itself where
/// it has none; the handheld draws a name it does not know as its standard symbol.
QString ZephraSymbolName(const QString& name);
/// The name for a symbol that a receiver's GPX file names `name`, as GarminSymbolName has it;
/// empty for the standard symbols, Garmin's "Waypoint" and the Zephra's "Crossed Square".
QString SymbolNameFromReceiver(const QString& name);

}  // namespace kest
