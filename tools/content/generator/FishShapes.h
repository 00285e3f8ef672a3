// The body shapes and colours of the fish species: the proportions, head, mouth and fins that make
// each species' model, picture and silhouette its own.
#pragma once

#include "content/models/Geometry.h"

namespace content
{

//! A fin on the back or the belly: where its base runs along the body (0 at the tail's root, 1 at
//! the snout) and how tall it stands at its front and back ends (against the body's depth). A fin
//! of no height is none.
struct FinShape
{
    float from, to;
    float front, back;
};

struct FishShape
{
    //! Deepest body depth and widest width against the whole length.
    float depth, width;
    //! Where the body is deepest (0 at the tail's root, 1 at the snout) and how deep the tail's root
    //! stays (against the deepest depth).
    float deepest, peduncle;
    //! How blunt the head is: 1 a pointed cone, 4 a round, heavy head.
    float snout;
    //! How much more the back arches than the belly (0 even, towards 1 a humped back over a flat
    //! belly, below 0 a straight back over a deep belly).
    float hump;
    //! Where the mouth opens: 1 at the top of the snout (turned up), 0 in the middle, -1 under it.
    float jaw;
    //! The mouth's cleft and the eye's radius against the length.
    float gape, eye;
    FinShape dorsal, secondDorsal, anal;
    //! The tail fin's length against the whole length, its span against the body's depth and how
    //! deep its fork is (0 a square or rounded tail, 1 a fork to the root).
    float tailLength, tailSpan, fork;
    //! A spear ahead of the mouth, against the length.
    float bill;
    //! Pairs of barbels about the mouth; a small fleshy fin between the dorsal and the tail.
    int barbels;
    bool adipose;
    //! The colours of the back, the flanks, the belly and the fins.
    models::Colour back, flank, belly, fin;
};

//! The shape of Fish::FishSpecies[species].
const FishShape& FishShapeOf(int species);
//! A plain fish of no species in particular.
const FishShape& AnyFishShape();

} // namespace content
