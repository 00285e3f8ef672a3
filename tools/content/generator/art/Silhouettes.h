// Simple filled silhouettes for the icons, each drawn to fill a square box in one colour.
#pragma once

#include "Canvas.h"

namespace content
{
namespace art
{

void Fish(Canvas& c, const Box& b, Colour colour);
void RodAndReel(Canvas& c, const Box& b, Colour colour);
void Book(Canvas& c, const Box& b, Colour colour);
void Handheld(Canvas& c, const Box& b, Colour colour);
void TackleBox(Canvas& c, const Box& b, Colour colour);
void Bucket(Canvas& c, const Box& b, Colour colour);
void Compass(Canvas& c, const Box& b, Colour colour);
void Lure(Canvas& c, const Box& b, Colour colour);
void Reel(Canvas& c, const Box& b, Colour colour);
void Spool(Canvas& c, const Box& b, Colour colour);
void Rod(Canvas& c, const Box& b, Colour colour);
void Flag(Canvas& c, const Box& b, Colour colour);
void Note(Canvas& c, const Box& b, Colour colour);
void Envelope(Canvas& c, const Box& b, Colour colour);
void Stopwatch(Canvas& c, const Box& b, Colour colour);
void Boat(Canvas& c, const Box& b, Colour colour);
void Weight(Canvas& c, const Box& b, Colour colour);
void Ruler(Canvas& c, const Box& b, Colour colour);
void Globe(Canvas& c, const Box& b, Colour colour);
void InfoMark(Canvas& c, const Box& b, Colour colour);
void Bag(Canvas& c, const Box& b, Colour colour);
void Exclamation(Canvas& c, const Box& b, Colour colour);
//! An open hand seen from the side, pointing up.
void Hand(Canvas& c, const Box& b, Colour colour);

} // namespace art
} // namespace content
