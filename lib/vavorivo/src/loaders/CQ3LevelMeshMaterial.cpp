// What the level's shader records make of its faces: each face's material and the texture of
// every texture slot.
#include "ITexture.h"
#include "SMaterial.h"
#include "loaders/CQ3LevelMesh.h"

namespace irr
{
namespace scene
{
namespace
{
const s32 STATE_TWO_STAGES = 0x10000;
const s32 STATE_SOLID_STAGE = 0x20000;

// True when the group has a variable of this name, whatever its value.
bool holds(const quake3::SVarGroup& group, const c8* name)
{
    for (u32 i = 0; i < group.Variable.size(); ++i)
        if (group.Variable[i].name == name)
            return true;
    return false;
}
} // namespace

// Resets every field it uses, because the caller reuses one material for all faces. Group 1
// supplies culling and surfaceparm; groups 2 and 3, the stages, supply blending, with the later
// stage's blend winding. For example, shader id 5 with a solid stage and four groups gives 5 |
// 0x20000 | 0x10000.
s32 CQ3LevelMesh::setShaderMaterial(video::SMaterial& material, const tBSPFace* face) const
{
    material.setMaterialType(video::EMT_SOLID);
    material.setFlag(video::EMF_WIREFRAME, false);
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, true);
    for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer)
        material.setTexture(layer, nullptr);
    material.setFlag(video::EMF_ZBUFFER, true);
    material.setZBuffer(video::ECFN_LESSEQUAL);
    material.setFlag(video::EMF_ZWRITE_ENABLE, true);
    material.setMaterialTypeParam(0.f);

    // Stays -1 without a valid texture, and then no shader settings apply.
    s32 state = -1;
    const s32 texture = validTexture(face->textureID);
    if (texture >= 0 && static_cast<u32>(texture) < Tex.size())
    {
        material.setTexture(0, Tex[static_cast<u32>(texture)].Texture);
        state = Tex[static_cast<u32>(texture)].ShaderID;
    }
    // Light maps are made only with a driver; an index outside them counts as none.
    if (face->lightmapID >= 0 && static_cast<u32>(face->lightmapID) < LightMaps.size() &&
        static_cast<u32>(face->lightmapID) < Lightmap.size())
    {
        material.setTexture(1, Lightmap[static_cast<u32>(face->lightmapID)]);
        material.setMaterialType(video::EMT_LIGHTMAP_M4);
    }
    // The state is stored in the material as a float and stored again below once the stage flags
    // are added.
    material.setMaterialTypeParam2(static_cast<f32>(state));

    const quake3::SShader* shader = state >= 0 ? getShader(static_cast<u32>(state)) : nullptr;
    if (!shader || !shader->VarGroup)
        return state;
    const core::array<quake3::SVarGroup>& groups = shader->VarGroup->VariableGroup;

    if (groups.size() > 1)
    {
        material.setFlag(video::EMF_BACK_FACE_CULLING, quake3::getCullingFunction(groups[1].get("cull")));
        // A nolightmap surface drops the light map layer and goes back to the solid type.
        if (groups[1].get("surfaceparm") == "nolightmap")
        {
            material.setMaterialType(video::EMT_SOLID);
            material.setTexture(1, nullptr);
        }
    }
    for (u32 stage = 2; stage < 4 && stage < groups.size(); ++stage)
    {
        if (holds(groups[stage], "depthwrite"))
            material.setFlag(video::EMF_ZWRITE_ENABLE, true);
        quake3::SBlendFunc blend;
        quake3::getBlendFunc(groups[stage].get("blendfunc"), blend);
        quake3::getBlendFunc(groups[stage].get("alphafunc"), blend);
        material.setMaterialType(blend.type);
        material.setMaterialTypeParam(blend.param);
        if (blend.type == video::EMT_SOLID)
            state |= STATE_SOLID_STAGE;
    }
    // Four groups or fewer means at most the two stages read above.
    if (groups.size() <= 4)
        state |= STATE_TWO_STAGES;
    material.setMaterialTypeParam2(static_cast<f32>(state));
    return state;
}

// Fills the slot's shader id and, with a driver only, its texture. With a shader, the texture
// comes from stage 2's map when it names the record itself, or from stage 3's map when stage 2 is
// the light map.
void CQ3LevelMesh::setTextureSlot(STextureSlot& slot, const tBSPTexture& record)
{
    slot = STextureSlot();
    const core::stringc name(record.strName, static_cast<u32>(strnlen(record.strName, sizeof(record.strName))));
    core::stringc names;
    const quake3::SShader* shader = getShader(name.c_str(), false);
    if (shader)
    {
        slot.ShaderID = static_cast<s32>(shader->id);
        const core::array<quake3::SVarGroup>& groups = shader->VarGroup->VariableGroup;
        if (groups.size() > 2)
        {
            const core::stringc map = quake3::cutFileExtension(groups[2].get("map"));
            if (map == name)
                names = map;
            else if (map == "$lightmap" && groups.size() > 3)
                names = groups[3].get("map");
        }
    }
    else
        names = name;

    if (!Driver)
        return;
    core::array<video::ITexture*> textures;
    u32 position = 0;
    // Only the first texture found is kept.
    quake3::getTextures(textures, names, position, FileSystem, Driver);
    slot.Texture = textures.empty() ? nullptr : textures[0];
}
} // namespace scene
} // namespace irr
