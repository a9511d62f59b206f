#pragma once

// The editors of the objects that have a style. Each stores the user's entries in the object and
// the style table. Marking the document, repainting and carrying out the action are the caller's.
// The object must be in the active document, so that it follows when equal styles are merged.

namespace kest {

class CKestAzimuth;
class CKestRoute;
class CKestSymbol;
class CKestText;

/// How an editor was closed. After Cancel nothing has changed.
enum class ObjectAction { Cancel, Ok, Delete, BuildProfile, AddLabel, GpsRoute, Split, FlyOver };

/// Which of a line's actions the caller can carry out.
struct LineActions {
    bool buildProfile = false;
    bool split = false;
    bool flyOver = false;
};

ObjectAction Edit(CKestRoute& route, const LineActions& offered);
ObjectAction Edit(CKestAzimuth& line, const LineActions& offered);
ObjectAction Edit(CKestSymbol& symbol);
/// An emptied text gives ObjectAction::Delete.
ObjectAction Edit(CKestText& label);

/// Edits the font and the colour of the street labels. False when cancelled.
bool EditStreetLabelStyle();

}  // namespace kest
