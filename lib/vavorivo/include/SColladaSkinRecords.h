// The record of a skin controller in a binary scene image (the data of an SController of type 0).
#pragma once

#include "ResPointer.h"

#include <cstddef>

namespace irr
{
namespace collada
{

struct SSkin
{
    //! "#" and the identifier of a geometry or of another controller.
    res::String Source;
    f32 BindShapeMatrix[16];
    u32 JointCount;
    //! JointCount scope-id texts.
    res::Ptr<res::String> Joints;
    u32 Unused76;
    //! JointCount inverse bind matrices of 16 floats.
    res::Ptr<f32> InverseBindMatrices;
    u32 Unused84;
    res::Ptr<f32> Weights;
    u32 Unused92;
    //! Influence count of each vertex of the source mesh.
    res::Ptr<u8> InfluenceCounts;
    u32 Unused100;
    //! Pairs {joint index, weight index}, vertex after vertex.
    res::Ptr<u16> Influences;
    u32 HasJointBoxes;
    //! JointCount boxes (minimum, maximum) in joint space.
    res::Ptr<f32> JointBoxes;
};

static_assert(sizeof(SSkin) == 116 && offsetof(SSkin, JointCount) == 68 && offsetof(SSkin, Influences) == 104,
              "skin record");

} // namespace collada
} // namespace irr
