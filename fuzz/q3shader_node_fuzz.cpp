// Parses the input as a shader script and draws a small level buffer with each shader's stages for
// a few frames, so that every stage line is read and run. Texture names find no files here.
#include "ICameraSceneNode.h"
#include "IQ3Shader.h"
#include "SMeshBuffer.h"
#include "SceneFuzz.h"
#include "loaders/CQ3ScriptParser.h"
#include "scene/nodes/CQuake3ShaderSceneNode.h"

using namespace irr;

namespace
{
//! Six vertices: a group of four and a partial group, with both coordinate sets.
scene::CMeshBuffer<video::S3DVertex2TCoords>* levelBuffer()
{
    auto* mb = new (MemHint(0)) scene::CMeshBuffer<video::S3DVertex2TCoords>();
    for (u32 i = 0; i < 6; ++i)
        mb->Vertices.push_back(video::S3DVertex2TCoords(static_cast<f32>(i), static_cast<f32>(i % 3), 1.f, 0.f, 0.f,
                                                        -1.f, video::SColor(255, 9, 8, 7), 0.1f * i, 0.2f, 0.3f, 0.f));
    for (u16 i : {0, 1, 2, 2, 3, 0, 3, 4, 5})
        mb->Indices.push_back(i);
    mb->recalculateBoundingBox();
    return mb;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene scene(data, size, "fuzz.shader");
    scene::ISceneManager* manager = scene.manager;
    manager->addCameraSceneNode(nullptr, core::vector3df(0.f, 0.f, -10.f), core::vector3df(0.f, 1.f, 0.f));
    scene::CMeshBuffer<video::S3DVertex2TCoords>* mb = levelBuffer();
    scene::CQ3ScriptParser parser;
    u32 shaders = 0;
    parser.parse(reinterpret_cast<const c8*>(data), static_cast<u32>(size),
                 [&](scene::quake3::SVarGroupList*& list)
                 {
                     if (++shaders > 8 || list->VariableGroup.empty() || list->VariableGroup[0].Variable.empty())
                         return;
                     scene::quake3::SShader shader;
                     shader.name = list->VariableGroup[0].Variable[0].name;
                     shader.VarGroup = list;
                     scene::ISceneNode* node = new (MemHint(0))
                         scene::CQuake3ShaderSceneNode(manager->getRootSceneNode(), manager, -1, nullptr, mb, &shader);
                     node->setAutomaticCulling(scene::EAC_OFF);
                     node->setDebugDataVisible(1);
                     for (u32 t : {0u, 333u, 1000u, 4321u})
                     {
                         manager->getRootSceneNode()->OnAnimate(t);
                         manager->drawAll();
                     }
                     node->remove();
                     node->drop();
                 });
    mb->drop();
    return 0;
}
