// The records of a ".csm" level as read from the file: its light maps and the surfaces of its
// meshes. Groups, visibility groups, entities, the camera and the per-mesh values are read over
// and dropped.
#pragma once

#include "CoreString.h"
#include "S3DVertex.h"

#include <vector>

namespace irr
{
namespace io
{
class LittleEndianReader;
} // namespace io

namespace scene
{
struct CSMLightMap
{
    s32 width = 0;
    s32 height = 0;
    //! width × height pixels of four bytes: red, green, blue, alpha.
    std::vector<u32> pixels;
};

struct CSMTriangle
{
    s32 a, b, c;
};

struct CSMSurface
{
    core::stringc textureName;
    s32 lightMapId = 0;
    std::vector<video::S3DVertex2TCoords> vertices;
    std::vector<CSMTriangle> triangles;
};

class CSMFile
{
public:
    //! Reads the whole file. Counts past the data end their list early, and a light map that is
    //! larger than the bytes left (or has a negative side) ends the reading: what was read stays.
    void load(io::LittleEndianReader& in);

    s32 version = 0;
    std::vector<CSMLightMap> lightMaps;
    //! The surfaces of all meshes, meshes in order and their surfaces in order.
    std::vector<CSMSurface> surfaces;

private:
    bool loadLightMap(io::LittleEndianReader& in);
    void loadMesh(io::LittleEndianReader& in, bool versionFive);
    void loadSurface(io::LittleEndianReader& in);
};
} // namespace scene
} // namespace irr
