// Bits of a scene node's debug-data value: what debug drawing the node does.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
enum E_DEBUG_SCENE_TYPE : s32
{
    EDS_OFF = 0,
    //! The node's bounding box (a light: its bounds or direction).
    EDS_BBOX = 1,
    //! Vertex normals as arrows.
    EDS_NORMALS = 2,
    //! Skeleton lines or tags.
    EDS_SKELETON = 4,
    //! A wireframe over the mesh.
    EDS_MESH_WIRE_OVERLAY = 8,
    //! The mesh drawn half transparent.
    EDS_HALF_TRANSPARENCY = 16,
    //! The bounding boxes of the mesh buffers.
    EDS_BBOX_BUFFERS = 32,
    EDS_FULL = -1
};
} // namespace scene
} // namespace irr
