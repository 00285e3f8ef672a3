// Material scripts beside Ogre meshes: the pass values that reach the buffers' materials, their
// textures, scripts that end early, and the loader's list shared by the meshes it loads.
#include "OgreFiles.h"

#include "ITexture.h"
#include "support/PngFile.h"
#include "support/ScopedWorkingDirectory.h"

namespace ogrestl_test
{
namespace
{
//! A mesh of one triangle per material name, each a submesh naming that material.
std::string meshNaming(const std::vector<std::string>& materials)
{
    // Every name gets a submesh of 16-bit indices 0, 1, 2 on the shared three-vertex geometry, so
    // buffer b carries material names[b].
    std::string subMeshes;
    for (const std::string& name : materials)
        subMeshes += ogreSubMesh(name, {0, 1, 2}, false);
    return ogreHeader() + ogreMesh(positionGeometry({0, 0, 0, 1, 0, 0, 0, 1, 0}) + subMeshes);
}

//! A material "m" of one technique and one pass holding the lines.
std::string passScript(const std::string& lines)
{
    // The lines land inside the pass braces.
    return "material m\n{\n  technique\n  {\n    pass\n    {\n" + lines + "\n    }\n  }\n}\n";
}

class OgreMaterialTest : public WriterTest
{
protected:
    // The fixture's loader keeps the materials it has read across loads, which is why several
    // tests build a fresh loader.
    OgreMaterialTest() : loader(fileSystem, driver) {}

    //! Writes the mesh and its script (unless the script is null) as name.mesh and name.material
    //! and loads the mesh; the buffers' materials.
    std::vector<video::SMaterial> materialsOf(const std::string& name, const char* script,
                                              const std::vector<std::string>& names = {"m"})
    {
        // The script is written beside the mesh under the same base name, where the loader looks
        // for it.
        test_support::writeBytes(folder.path(name + ".mesh"), meshNaming(names));
        if (script)
            test_support::writeBytes(folder.path(name + ".material"), script);
        std::vector<video::SMaterial> materials;
        scene::IAnimatedMesh* mesh = loadFile(loader, folder.path(name + ".mesh"));
        EXPECT_NE(nullptr, mesh);
        // A failed load leaves the list empty once the expectation above has reported it.
        for (u32 b = 0; mesh && b < mesh->getMesh(0)->getMeshBufferCount(); ++b)
            materials.push_back(mesh->getMesh(0)->getMeshBuffer(b)->getMaterial());
        if (mesh)
            mesh->drop();
        return materials;
    }

    //! The first layer's texture name, which the driver keeps lower-cased.
    std::string textureName(const video::SMaterial& material)
    {
        const video::ITexture* texture = material.getTexture(0);
        return texture ? texture->getName().c_str() : "";
    }

    std::string lowerPath(const std::string& name)
    {
        // The full path, lower-cased, to match the driver's texture names.
        core::stringc path(folder.path(name).c_str());
        path.make_lower();
        return path.c_str();
    }

    scene::COgreMeshFileLoader loader;
};

TEST_F(OgreMaterialTest, PassValuesReachTheBuffer)
{
    const video::SColor white(255, 255, 255, 255);
    // Each case loads a script defining m and checks the single buffer's colours, material type
    // and lighting flag. Components are scaled to 0 to 255 and truncated, so 0.5 gives 127 and
    // 0.25 gives 63. The cases cover a leading comment, trailing comments, an all-zero diffuse
    // taken as white, scene_blend one one staying solid while add and colour_op alpha_blend give
    // transparent types, and unknown blocks being skipped.
    const struct
    {
        const char* name;
        std::string script;
        video::SColor diffuse;
        video::SColor ambient;
        video::E_MATERIAL_TYPE type;
        bool lighting;
    } cases[] = {
        {"comment first",
         "// made by hand\n" + passScript("diffuse 0 0 0.5 // blue"),
         {255, 0, 0, 127},
         white,
         video::EMT_SOLID,
         true},
        {"vertex colour", passScript("ambient vertexcolour\nlighting off"), white, white, video::EMT_SOLID, false},
        {"black means white",
         passScript("diffuse 0 0 0 0.5\nambient 0.5 1 0.25 0.5"),
         white,
         {127, 127, 255, 63},
         video::EMT_SOLID,
         true},
        {"two-word blend", passScript("scene_blend one one\nlighting off"), white, white, video::EMT_SOLID, false},
        {"additive blend", passScript("scene_blend add"), white, white, video::EMT_TRANSPARENT_ADD_COLOR, true},
        {"colour op", passScript("texture_unit\n{\ncolour_op alpha_blend\n}\nlighting off"), white, white,
         video::EMT_TRANSPARENT_ALPHA_CHANNEL, false},
        {"unknown blocks walked",
         passScript("vertex_program_ref x\n{\nparam_named a float 1\n}\nscene_blend modulate\n"
                    "diffuse 1 0 0"),
         {255, 255, 0, 0},
         white,
         video::EMT_SOLID,
         true},
        {"named technique and pass",
         "material m\n{\nreceive_shadows off\ntechnique best\n{\npass first\n{\ndiffuse 0 1 0\n}\n}\n}\n",
         {255, 0, 255, 0},
         white,
         video::EMT_SOLID,
         true},
        {"unnamed technique", "material m\n{\ntechnique {\npass {\nlighting off\n}\n}\n}\n", white, white,
         video::EMT_SOLID, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh loader for each case, because an m read by an earlier case would otherwise win.
        scene::COgreMeshFileLoader fresh(fileSystem, driver);
        test_support::writeBytes(folder.path("case.mesh"), meshNaming({"m"}));
        test_support::writeBytes(folder.path("case.material"), c.script);
        scene::IAnimatedMesh* mesh = loadFile(fresh, folder.path("case.mesh"));
        ASSERT_NE(nullptr, mesh);
        const video::SMaterial& m = mesh->getMesh(0)->getMeshBuffer(0)->getMaterial();
        EXPECT_EQ(c.diffuse, m.DiffuseColor);
        EXPECT_EQ(c.ambient, m.AmbientColor);
        EXPECT_EQ(c.type, m.MaterialType);
        EXPECT_EQ(c.lighting, m.getFlag(video::EMF_LIGHTING));
        mesh->drop();
    }
}

TEST_F(OgreMaterialTest, SpecularShininessIsTheTokenAfterTheColour)
{
    // Five numbers: the fifth is the shininess, 32. The other lines clear the z-buffer and Gouraud
    // flags and set wireframe.
    const std::vector<video::SMaterial> five = materialsOf(
        "five", passScript("specular 1 1 1 1 32\ndepth_check off\nshading flat\npolygon_mode wireframe").c_str());
    ASSERT_EQ(1u, five.size());
    EXPECT_EQ(32.f, five[0].Shininess);
    EXPECT_EQ(video::SColor(255, 255, 255, 255), five[0].SpecularColor);
    EXPECT_FALSE(five[0].getFlag(video::EMF_ZBUFFER));
    EXPECT_FALSE(five[0].getFlag(video::EMF_GOURAUD_SHADING));
    EXPECT_TRUE(five[0].getFlag(video::EMF_WIREFRAME));

    // Four numbers: the fourth is alpha, and the next line's first word is the shininess.
    scene::COgreMeshFileLoader fresh(fileSystem, driver);
    test_support::writeBytes(folder.path("four.mesh"), meshNaming({"m"}));
    // The 0.5 red scales to 127, and depth_write off clears z-writing.
    test_support::writeBytes(folder.path("four.material"), passScript("specular 0.5 0 0 1 \n 12\ndepth_write off"));
    scene::IAnimatedMesh* mesh = loadFile(fresh, folder.path("four.mesh"));
    ASSERT_NE(nullptr, mesh);
    const video::SMaterial& m = mesh->getMesh(0)->getMeshBuffer(0)->getMaterial();
    EXPECT_EQ(12.f, m.Shininess);
    EXPECT_EQ(video::SColor(255, 127, 0, 0), m.SpecularColor);
    EXPECT_FALSE(m.getFlag(video::EMF_ZWRITE_ENABLE));
    mesh->drop();
}

TEST_F(OgreMaterialTest, TexturesTheLastUnitNamesAreFoundBesideTheMesh)
{
    // Two 2×2 PNGs, each 16 bytes for four RGBA pixels, with different fills.
    ASSERT_TRUE(test_support::WritePng(folder.path("first.png"), 2, 2, std::vector<uint8_t>(16, 255)));
    ASSERT_TRUE(test_support::WritePng(folder.path("wood.png"), 2, 2, std::vector<uint8_t>(16, 99)));
    // Material two names two texture units and the last one, wood.png, is kept. windows names a
    // backslash path whose file name alone is found beside the mesh. missing names a file that
    // does not exist, and empty has a technique without a pass.
    const std::string script =
        "material two\n{\ntechnique\n{\npass\n{\ntexture_unit\n{\ntexture " + folder.path("first.png") +
        " 2d 1\n}\ntexture_unit named\n{\ntexture " + folder.path("wood.png") +
        "\n}\n}\n}\n}\n"
        "material windows\n{\ntechnique\n{\npass\n{\ntexture_unit\n{\ntexture C:\\art\\wood.png\n}\n}\n}\n}\n"
        "material missing\n{\ntechnique\n{\npass\n{\ntexture_unit\n{\ntexture nowhere.png\n}\n}\n}\n}\n"
        "material empty\n{\ntechnique\n{\n}\n}\n";
    const std::vector<video::SMaterial> materials =
        materialsOf("textured", script.c_str(), {"two", "windows", "missing", "empty", "unknown"});
    // unknown has no definition at all, and five buffers still come back.
    ASSERT_EQ(5u, materials.size());
    EXPECT_EQ(lowerPath("wood.png"), textureName(materials[0]));
    // The Windows-style path resolves to the same texture as the absolute one.
    EXPECT_EQ(lowerPath("wood.png"), textureName(materials[1]));
    // A texture file that does not exist leaves the layer empty.
    EXPECT_EQ("", textureName(materials[2]));
    // Both a technique without a pass and an undefined name leave the default material.
    for (u32 i : {3u, 4u})
        EXPECT_TRUE(materials[i] == video::SMaterial()) << i;
}

TEST_F(OgreMaterialTest, MeshNamedWithoutAFolderFindsItsTextureInTheWorkingFolder)
{
    ASSERT_TRUE(test_support::WritePng(folder.path("wood.png"), 2, 2, std::vector<uint8_t>(16, 99)));
    // The script names its texture under a drive path, and only the file name is looked up.
    test_support::writeBytes(folder.path("bare.material"), passScript("texture_unit\n{\ntexture D:\\wood.png\n}"));
    // The working folder is the temporary folder until the test ends.
    test_support::ScopedWorkingDirectory here(folder.root());
    // A file that names no folder (files the file system opens carry their whole path).
    scene::IAnimatedMesh* mesh = load(loader, meshNaming({"m"}), "bare.mesh");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(lowerPath("wood.png"), textureName(mesh->getMesh(0)->getMeshBuffer(0)->getMaterial()));
    mesh->drop();
}

TEST_F(OgreMaterialTest, FirstDefinitionOfANameWinsAcrossScripts)
{
    const std::string red = passScript("diffuse 1 0 0");
    const std::string blue = passScript("diffuse 0 0 1");
    // The fixture loader reads first's m as red. second's script defines m in blue, but the loader
    // already holds an m, so the red one stays.
    EXPECT_EQ(video::SColor(255, 255, 0, 0), materialsOf("first", red.c_str())[0].DiffuseColor);
    EXPECT_EQ(video::SColor(255, 255, 0, 0), materialsOf("second", blue.c_str())[0].DiffuseColor);
    // Within one script too, and a top-level word other than "material" ends the script.
    const std::string script =
        passScript("diffuse 0 1 0") + passScript("diffuse 0 0 1") + "abstract material n\n" + "material late\n{\n}\n";
    // A fresh loader, so m comes only from this script, and its first definition, green, is what
    // the mesh gets.
    scene::COgreMeshFileLoader fresh(fileSystem, driver);
    test_support::writeBytes(folder.path("one.mesh"), meshNaming({"m"}));
    test_support::writeBytes(folder.path("one.material"), script);
    scene::IAnimatedMesh* mesh = loadFile(fresh, folder.path("one.mesh"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(video::SColor(255, 0, 255, 0), mesh->getMesh(0)->getMeshBuffer(0)->getMaterial().DiffuseColor);
    mesh->drop();
}

TEST_F(OgreMaterialTest, MissingScriptLeavesDefaultMaterials)
{
    // With no script file the buffer keeps a default material, and the miss is logged at
    // information level.
    const std::vector<video::SMaterial> materials = materialsOf("alone", nullptr);
    ASSERT_EQ(1u, materials.size());
    EXPECT_TRUE(materials[0] == video::SMaterial());
    EXPECT_TRUE(log.contains("Could not load OGRE material", ELL_INFORMATION));
}

TEST_F(OgreMaterialTest, EveryTruncationOfAScriptEndsCleanly)
{
    ASSERT_TRUE(test_support::WritePng(folder.path("wood.png"), 2, 2, std::vector<uint8_t>(16, 99)));
    // The script mixes lines the loader uses with lines it skips, so the cuts fall inside every
    // kind of block and line.
    const std::string script =
        "// cut anywhere\nmaterial m\n{\nlod_distances 10\nset_texture_alias a b\ntechnique t\n"
        "{\nscheme s\npass p\n{\nambient 0.2 0.3 0.4 1\ndiffuse vertexcolour\nspecular 1 1 1 1 8\n"
        "max_lights 3\npoint_size 2.5\npoint_sprites on\npoint_size_min 1\nalpha_rejection "
        "greater 128\ntexture_unit u\n{\ntexture wood.png 2d\ntexture_alias d\ncolour_op add\n}\n"
        "}\n}\n}\n";
    // Every prefix, from empty to whole, is loaded with a fresh loader, and the mesh must load
    // each time.
    for (size_t size = 0; size <= script.size(); ++size)
    {
        scene::COgreMeshFileLoader fresh(fileSystem, driver);
        test_support::writeBytes(folder.path("cut.mesh"), meshNaming({"m"}));
        test_support::writeBytes(folder.path("cut.material"), script.substr(0, size));
        scene::IAnimatedMesh* mesh = loadFile(fresh, folder.path("cut.mesh"));
        ASSERT_NE(nullptr, mesh) << size;
        mesh->drop();
    }
    // The whole script gives transparent add colour from colour_op add, ambient 0.2 0.3 0.4 as 51,
    // 76, 102 by truncation, shininess 8 from the fifth specular number, and wood.png found beside
    // the mesh.
    const std::vector<video::SMaterial> whole = materialsOf("whole", script.c_str());
    EXPECT_EQ(video::EMT_TRANSPARENT_ADD_COLOR, whole[0].MaterialType);
    EXPECT_EQ(video::SColor(255, 51, 76, 102), whole[0].AmbientColor);
    EXPECT_EQ(8.f, whole[0].Shininess);
    EXPECT_EQ(lowerPath("wood.png"), textureName(whole[0]));
}
} // namespace
} // namespace ogrestl_test
