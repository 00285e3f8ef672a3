// The community client's icon silhouettes, each drawn to fill a square box in one colour (in the
// art direction's way: simple filled shapes, no text).
#pragma once

#include "art/Canvas.h"

namespace content
{
namespace client_art
{
using art::Box;
using art::Canvas;
using art::Colour;

void Person(Canvas& c, const Box& b, Colour colour);
void Trophy(Canvas& c, const Box& b, Colour colour);
void Star(Canvas& c, const Box& b, Colour colour);
void SpeechBubble(Canvas& c, const Box& b, Colour colour);
void Camera(Canvas& c, const Box& b, Colour colour);
void Key(Canvas& c, const Box& b, Colour colour);
//! A pencil lying from the top right to its point at the bottom left.
void Pencil(Canvas& c, const Box& b, Colour colour);
void Bin(Canvas& c, const Box& b, Colour colour);
void GamePad(Canvas& c, const Box& b, Colour colour);
//! A thumb up, or down when `down`.
void Thumb(Canvas& c, const Box& b, Colour colour, bool down);
void Refresh(Canvas& c, const Box& b, Colour colour);
void Door(Canvas& c, const Box& b, Colour colour);
void Podium(Canvas& c, const Box& b, Colour colour);
void Scales(Canvas& c, const Box& b, Colour colour);
void Palette(Canvas& c, const Box& b, Colour colour);
void Hourglass(Canvas& c, const Box& b, Colour colour);

} // namespace client_art
} // namespace content
