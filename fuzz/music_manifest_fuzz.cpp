// Reads the input as a music library manifest.
#include "host/MusicLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::MusicLibrary library;
    library.loadManifestText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    // Each track index a playlist holds must point into tracks(); with three tracks, an index of 3
    // traps.
    for (const host::MusicPlaylist& playlist : library.playlists())
        for (size_t track : playlist.tracks)
            if (track >= library.tracks().size())
                __builtin_trap();
    return 0;
}
