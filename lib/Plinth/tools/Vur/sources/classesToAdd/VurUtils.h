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

#include <cstdio>
#include <string>

//! Size of the catalogue's scratch buffer: the largest picture, blob, demo file or package it reads.
const int VUR_SCRATCH_SIZE = 524288;

//! Opens a catalogue data file for reading: the bundle's first, else the Documents folder's; null
//! when neither opens or the name is not a plain file name (isSafeFileName).
FILE* openFile(const char* name);

//! 1 when openFile finds the file, else 0.
int fileExists(const char* name);

//! Whether a name taken from data may become a file name: only A-Z, a-z, 0-9, "_", "@", ".", "-",
//! not empty and without "..".
bool isSafeFileName(const char* name);

//! The Documents folder's path of a file name.
std::string documentsPath(const char* name);

//! Bytes left in the file from its position (-1 when it cannot be told).
long bytesLeft(FILE* file);
