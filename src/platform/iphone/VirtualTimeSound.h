// Sound in a scripted run on the virtual clock: the mix goes into OpenAL's loopback device and each
// tick's worth of it is pulled after the tick, so that sounds play, stop and finish in virtual time
// (what waits for a sound to end waits as many frames in every run, however fast they are drawn).
#pragma once

namespace VirtualTimeSound
{
//! From now on the sound engine opens the loopback device and the main frame timer pulls the mix
//! after each tick. Call before the sound engine starts.
void Start();

//! The frame timer pulls no more mix, and a sound engine started later plays out again.
void Stop();
} // namespace VirtualTimeSound
