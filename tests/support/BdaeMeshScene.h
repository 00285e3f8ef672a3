// A binary scene of one mesh node, for the tests (and benchmarks) that load a mesh of their own.
// Header only: its users link the content writers.
#pragma once

#include "content/BdaeWriter.h"

#include <cstdint>
#include <vector>

namespace test_support
{

//! A scene of one node "Quad" at `z` instancing the geometry "quad" with the material bindings
//! (indices into the scene's materials), with one effect "fx" and material "mat" unless the caller
//! replaces them.
inline content::BdaeScene meshScene(const content::BdaeMesh& mesh, std::vector<int32_t> bindings = {0}, float z = 50)
{
    content::BdaeScene scene;
    content::BdaeGeometry geometry;
    geometry.id = "quad";
    geometry.mesh = mesh;
    scene.geometries = {geometry};
    content::BdaeEffect effect;
    effect.id = "fx";
    scene.effects = {effect};
    content::BdaeMaterial material;
    material.id = "mat";
    scene.materials = {material};
    content::BdaeNode node;
    node.name = "Quad";
    node.position[2] = z;
    content::BdaeInstance instance;
    instance.type = 3;
    instance.url = "#quad";
    for (int32_t index : bindings)
    {
        content::BdaeMaterialBinding binding;
        binding.index = index;
        instance.bindings.push_back(binding);
    }
    node.instances = {instance};
    content::BdaeVisualScene visual;
    visual.id = "main";
    visual.nodes = {node};
    scene.visualScenes = {visual};
    scene.sceneInstances = {"#main"};
    return scene;
}

} // namespace test_support
