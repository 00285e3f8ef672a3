// The client's country flags, simplified: stripes, crosses, discs, stars and bands in the right
// colours and proportions, emblems drawn as simple shapes. Flag f (1 to 83) is the flag of the
// client's country f (its CountryToIndex order); flag 0 stands for an unknown country.
#pragma once

#include "art/Canvas.h"

namespace content
{
namespace client_art
{

const int kFlagCount = 84;
//! A flag's frame: 78 x 53, as the screens scale it (to 39 x 26 in lists, 54 x 36 in the preview).
const int kFlagWidth = 78, kFlagHeight = 53;

//! The country code of flag f ("" for flag 0).
const char* FlagCountry(int f);
//! Paints flag f into the box.
void PaintFlag(art::Canvas& c, const art::Box& b, int f);

} // namespace client_art
} // namespace content
