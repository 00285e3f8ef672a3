// Free functions the catalogue shares: the debug trace with its channels.
#pragma once

//! Channels of the debug trace.
enum VurTraceChannel
{
    VUR_TRACE_UPDATER = 1,
    VUR_TRACE_TEXTURES = 2,
    VUR_TRACE_LINKS = 4,
    VUR_TRACE_LOADING = 8,
    VUR_TRACE_GAMES = 16,
    VUR_TRACE_CONFIG = 32,
    VUR_TRACE_RELEASE_GAMES = 64,
    VUR_TRACE_RELEASE_LINKS = 128,
};

//! Channels that print; the others are muted.
const int VUR_TRACE_MASK = 0x1F1;

//! Prints "[Debug n]" and the formatted message on standard output when the channel is not muted;
//! n is the channel's bit position plus one.
void trace(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
