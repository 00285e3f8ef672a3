// Shared by the MD2 and MD3 tests: files made by the independent generator script, loaded through
// the loader tests' scene manager, and what assimp's command line reads from the same files.
#pragma once

#include "../loaders/LoaderTestSupport.h"

#include "IAnimatedMesh.h"
#include "S3DVertex.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morph_test
{
using namespace irr;

//! One line of a generator summary: its first word and the numbers after it.
struct SummaryLine
{
    std::string word;
    std::vector<double> numbers;
};

//! The positions and normals of each mesh assimp read, in its order.
struct AssimpMesh
{
    std::vector<core::vector3df> positions;
    std::vector<core::vector3df> normals;
};

//! The standard vertices of a buffer of a mesh.
const video::S3DVertex* vertices(scene::IMesh* mesh, u32 buffer = 0);

//! Whether got is a + fraction * (b - a) within the tolerance in each coordinate.
::testing::AssertionResult isBlend(const core::vector3df& got, const core::vector3df& a, const core::vector3df& b,
                                   double fraction, double tolerance);

//! The loader tests' scene manager and temporary folder, with the generator and assimp's reading.
class MorphTest : public loaders_test::LoaderTest
{
protected:
    //! Runs the generator ("md2" or "md3" and its options) into a file of this name; its bytes,
    //! or empty when the script failed. The summary, when asked for, lands in summary.
    std::string generate(const std::string& name, const std::string& arguments,
                         std::vector<SummaryLine>* summary = nullptr);

    //! The meshes of `assimp dump` of the generated file of this name; empty when it failed.
    std::vector<AssimpMesh> assimpRead(const std::string& name);

    test_support::VirtualClock clock;
};

} // namespace morph_test
