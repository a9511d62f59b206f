#pragma once

#include "document/objects/kest_note.h"

namespace kest {

/// The side of a note's picture, in pixels.
constexpr int kNoteImageSize = 20;

/// Draws a note's picture centred on (0, 0), for the map and for the object tree alike.
void DrawNoteImage(QPainter& painter, NoteImage image);

/// Draws `number` in a circle centred on (0, 0).
void DrawNoteNumber(QPainter& painter, int number, bool selected);

/// The larger of the width and the height of `number` in a marker, in pixels.
int MeasureNoteNumber(int number);

}  // namespace kest
