// Skinned scenes shared by the skinned, modular and frame tests: strips of vertices on one joint,
// and a modular skin of three such modules in two categories.
#pragma once

#include "engine/bdae_mesh/MeshSceneSupport.h"

#include <string>

namespace skin_test
{
using namespace irr;

//! A strip of `count` vertices along x starting at x0, with texture coordinates (x, 1) and the
//! triangles (0 1 2) (1 2 3) ...
inline content::BdaeGeometry strip(const std::string& id, int count, float x0)
{
    std::vector<float> positions, coords;
    std::vector<uint16_t> indices;
    for (int v = 0; v < count; ++v)
    {
        positions.insert(positions.end(), {x0 + float(v), 0, 0});
        coords.insert(coords.end(), {x0 + float(v), 1});
        if (v >= 2)
            indices.insert(indices.end(), {uint16_t(v - 2), uint16_t(v - 1), uint16_t(v)});
    }
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats(positions), content::BdaeStream::floats(coords)};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.texCoord0 = 1;
    buffer.indices = indices;
    buffer.last = int16_t(count - 1);
    mesh.buffers = {buffer};
    content::BdaeGeometry geometry;
    geometry.id = id;
    geometry.mesh = mesh;
    return geometry;
}

//! A skin of the geometry on the one joint "root" at the identity, every vertex fully on it; the
//! joint's box spans the strip.
inline content::BdaeSkin skinOf(const std::string& id, const std::string& geometry, int count, float x0)
{
    content::BdaeSkin skin;
    skin.id = id;
    skin.source = "#" + geometry;
    skin.joints = {"root"};
    skin.inverseBind = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    skin.weights = {1.f};
    skin.counts.assign(size_t(count), 1);
    for (int v = 0; v < count; ++v)
        skin.influences.insert(skin.influences.end(), {0, 0});
    skin.boxes = {{x0, 0, 0, x0 + float(count - 1), 0, 0}};
    return skin;
}

inline content::BdaeInstance module(const std::string& skin, int32_t material)
{
    content::BdaeInstance instance;
    instance.url = "#" + skin;
    content::BdaeMaterialBinding binding;
    binding.index = material;
    instance.bindings = {binding};
    return instance;
}

//! Categories "Head" (modules #helmet of material 0, #hood of material 1) and "Body" (#coat of
//! material 0), starting with #helmet and #coat; the skeleton's one joint under the scene.
inline content::BdaeScene modularScene()
{
    content::BdaeScene scene = test_support::meshScene(bdae_mesh_test::quadMesh());
    scene.geometries = {strip("helmetMesh", 3, 0), strip("hoodMesh", 4, 10), strip("coatMesh", 4, 20)};
    scene.skins = {skinOf("helmet", "helmetMesh", 3, 0), skinOf("hood", "hoodMesh", 4, 10),
                   skinOf("coat", "coatMesh", 4, 20)};
    content::BdaeEffect shiny = scene.effects[0];
    shiny.id = "shiny";
    shiny.shininess = 20;
    scene.effects.push_back(shiny);
    content::BdaeMaterial second = scene.materials[0];
    second.id = "mat2";
    second.effect = 1;
    scene.materials.push_back(second);

    content::BdaeInstance modular;
    modular.type = 11;
    content::BdaeModularCategory head;
    head.name = "Head";
    head.module = "#helmet";
    head.modules = {module("helmet", 0), module("hood", 1)};
    content::BdaeModularCategory body;
    body.name = "Body";
    body.module = "#coat";
    body.modules = {module("coat", 0)};
    modular.categories = {head, body};

    content::BdaeNode& node = scene.visualScenes[0].nodes[0];
    node.name = "Angler";
    node.position[2] = 0;
    node.instances = {modular};
    content::BdaeNode joint;
    joint.name = "Root";
    joint.scope = "root";
    scene.visualScenes[0].nodes.push_back(joint);
    return scene;
}

inline content::BdaeInstance& modularOf(content::BdaeScene& scene)
{
    return scene.visualScenes[0].nodes[0].instances[0];
}

} // namespace skin_test
