// Clip numbers of the fish models that the fish states play.
#pragma once

namespace FishClips
{
const int kFastSwim = 5; //!< dart and flight
const int kPause = 9;    //!< pause after a nibble
const int kHover = 12;   //!< looping
const int kSwimToHover = 13;
const int kStartSwim = 14;
const int kBite = 28;
const int kStartSwimEnd = 29; //!< second part of the swim start
const int kStopSwim = 30;
const int kSwim = 31; //!< looping
const int kTurnOneWay = 38;
const int kTurnOtherWay = 39;
} // namespace FishClips
