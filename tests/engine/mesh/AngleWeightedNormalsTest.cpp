// Angle-weighted smooth normals of a generated height field, checked against an independent
// computation in double precision with numpy (angles from dot products, normals summed per vertex).
#include "MeshTestUtil.h"
#include "scene/CMeshManipulator.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace irr;
using namespace irr::scene;

namespace
{

const char* const OracleScript = R"PY(
import sys
import numpy as np

with open(sys.argv[1]) as f:
    nv, nt = (int(x) for x in f.readline().split())
    P = np.array([[float(x) for x in f.readline().split()] for _ in range(nv)], dtype=np.float64)
    T = np.array([[int(x) for x in f.readline().split()] for _ in range(nt)], dtype=np.int64)

p0, p1, p2 = P[T[:, 0]], P[T[:, 1]], P[T[:, 2]]
face = np.cross(p2 - p0, p1 - p0)
length = np.linalg.norm(face, axis=1, keepdims=True)
face = face / np.where(length > 0, length, 1)

def angle(u, v):
    c = np.sum(u * v, axis=1) / (np.linalg.norm(u, axis=1) * np.linalg.norm(v, axis=1))
    return np.arccos(np.clip(c, -1.0, 1.0))

weights = [angle(p1 - p0, p2 - p0), angle(p0 - p1, p2 - p1), angle(p0 - p2, p1 - p2)]
N = np.zeros_like(P)
for corner in range(3):
    np.add.at(N, T[:, corner], face * weights[corner][:, None])
N = N / np.linalg.norm(N, axis=1, keepdims=True)

with open(sys.argv[2], "w") as out:
    for n in N:
        out.write("%.17g %.17g %.17g\n" % tuple(n))
)PY";

//! A 25 x 20 quad height field (1000 triangles) with uneven heights, quads split along
//! alternating diagonals, in a buffer with smooth angle-weighted normals to be computed.
SMeshBuffer* heightField()
{
    const u32 cols = 25, rows = 20;
    SMeshBuffer* b = new (MemHint(0)) SMeshBuffer;
    u32 state = 12345;
    for (u32 y = 0; y <= rows; ++y)
    {
        for (u32 x = 0; x <= cols; ++x)
        {
            state = state * 1103515245u + 12345u;
            const f32 jitter = static_cast<f32>((state >> 16) & 0x7FFF) / 32767.f;
            const f32 h = 0.6f * std::sin(0.4f * x) * std::cos(0.3f * y) + 0.25f * jitter;
            b->Vertices.push_back(
                mesh_test::vertexAt<video::S3DVertex>(core::vector3df(x + 0.3f * jitter, h, y * 1.2f)));
        }
    }
    for (u32 y = 0; y < rows; ++y)
    {
        for (u32 x = 0; x < cols; ++x)
        {
            const u16 a = static_cast<u16>(y * (cols + 1) + x), c = static_cast<u16>(a + cols + 1);
            const u16 quad[2][6] = {
                {a, c, static_cast<u16>(a + 1), static_cast<u16>(a + 1), c, static_cast<u16>(c + 1)},
                {a, c, static_cast<u16>(c + 1), a, static_cast<u16>(c + 1), static_cast<u16>(a + 1)}};
            for (u16 i : quad[(x + y) % 2])
                b->Indices.push_back(i);
        }
    }
    return b;
}

} // namespace

TEST(AngleWeightedNormals, AgreeWithAnIndependentComputation)
{
    SMeshBuffer* b = heightField();
    ASSERT_EQ(b->getIndexCount(), 3000u);

    const test_support::TempFolder dir;
    const std::string script = dir.path("normals.py"), meshFile = dir.path("mesh.txt"),
                      result = dir.path("normals.txt");
    {
        std::ofstream(script) << OracleScript;
        std::ofstream mesh(meshFile);
        mesh << b->getVertexCount() << ' ' << b->getIndexCount() / 3 << '\n';
        char line[128];
        for (u32 i = 0; i < b->getVertexCount(); ++i)
        {
            const core::vector3df& p = b->getPosition(i);
            std::snprintf(line, sizeof(line), "%.9g %.9g %.9g\n", p.X, p.Y, p.Z);
            mesh << line;
        }
        for (u32 i = 0; i < b->getIndexCount(); i += 3)
            mesh << b->Indices[i] << ' ' << b->Indices[i + 1] << ' ' << b->Indices[i + 2] << '\n';
    }
    const std::string command = test_support::pythonWithNumpy() + " " + script + " " + meshFile + " " + result;
    ASSERT_EQ(std::system(command.c_str()), 0) << "the numpy oracle failed: " << command;

    CMeshManipulator manip;
    manip.recalculateNormals(b, true, true);

    std::ifstream expected(result);
    for (u32 i = 0; i < b->getVertexCount(); ++i)
    {
        double x, y, z;
        ASSERT_TRUE(expected >> x >> y >> z) << "vertex " << i;
        SCOPED_TRACE(i);
        EXPECT_VEC3_NEAR(b->getNormal(i), x, y, z, 1e-5);
    }
    b->drop();
}
