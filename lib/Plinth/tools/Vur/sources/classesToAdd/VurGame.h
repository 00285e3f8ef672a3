// One game of the catalogue. So far: the index of the packages shipped in the bundle's pack file
// "textures" (a 32-bit count, then per package a 15-byte name and a 32-bit offset into the same
// file). The game records themselves are filled in by the catalogue's list work.
#pragma once

//! One package of the bundle's pack file.
struct VurPackEntry
{
    char name[16]; //!< at most 14 characters and a zero
    int offset;    //!< where the package begins in "textures"
};

class VurGame
{
public:
    //! Reads the index of "textures"; a missing or bad file leaves the index empty (logged).
    static void ReadPackIndex();
    static void FreePackIndex();

    static VurPackEntry* s_packs;
    static int s_packCount;
};
