// The faces of an OBJ file as lists of corner positions, for tests that compare a loader's
// triangles with what another program exported as OBJ.
#pragma once

#include "Vector3d.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support
{
//! Every "f" line's corners in order ("v" lines only; texture and normal numbers are ignored).
inline std::vector<std::vector<irr::core::vector3df>> objPolygons(const std::string& path)
{
    std::vector<irr::core::vector3df> positions;
    std::vector<std::vector<irr::core::vector3df>> polygons;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "v")
        {
            irr::core::vector3df p;
            fields >> p.X >> p.Y >> p.Z;
            positions.push_back(p);
        }
        else if (word == "f")
        {
            polygons.emplace_back();
            for (std::string ref; fields >> ref;)
                polygons.back().push_back(positions.at(std::stoul(ref) - 1));
        }
    }
    return polygons;
}
} // namespace test_support
