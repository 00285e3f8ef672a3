// The X loader tests' scene (shared with the other model loader tests), loading text and its
// binary twins, and a text dump of everything a loaded skinned mesh holds so that two loads can be
// compared as a whole.
#pragma once

#include "../loaders_b3dms3d/ModelBytes.h"

#include "ISkinnedMesh.h"
#include "loaders/CXMeshFileLoader.h"

#include <string>

namespace x_test
{
using namespace irr;
using b3dms3d_test::Bytes;

class XTest : public b3dms3d_test::ModelTest
{
protected:
    XTest() : loader(smgr, fileSystem) {}

    //! The skinned mesh of the file's bytes (dropped with the test), or null.
    scene::ISkinnedMesh* loadX(const std::string& bytes, const std::string& name = "test.x");

    //! The binary twin of a text file ("0032" or "0064"), made by the test folder's encoder.
    std::string binaryTwin(const std::string& text, const std::string& width);

    //! Buffers (vertices, indices, material colours), joints (names, children, attached buffers,
    //! keys, weights), numbers printed with four decimals.
    static std::string describe(scene::ISkinnedMesh* mesh);

    scene::CXMeshFileLoader loader;
    std::vector<scene::IAnimatedMesh*> loaded;

public:
    ~XTest() override;
};

//! The path of a file in this test folder.
std::string sourcePath(const std::string& name);

//! A text X file holding the given objects after its header line.
inline std::string xText(const std::string& body)
{
    return "xof 0303txt 0032\n" + body;
}

//! A mesh of the given vertex and face text (counts included), with extra children.
inline std::string meshText(const std::string& vertices, const std::string& faces, const std::string& children = "")
{
    return "Mesh m {\n" + vertices + "\n" + faces + "\n" + children + "\n}\n";
}

scene::SSkinMeshBuffer* bufferOf(scene::ISkinnedMesh* mesh, u32 number);
} // namespace x_test
