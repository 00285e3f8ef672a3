// The level shader node: construction, textures, registration and drawing (the stage lines are
// run in CQuake3ShaderSceneNodeAnimate.cpp).
#include "scene/nodes/CQuake3ShaderSceneNode.h"

#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "scene/nodes/Quake3ShaderScript.h"

namespace irr
{
namespace scene
{
namespace
{
// An animmap rate parsed as 0 or negative is raised to this value, so the stage still counts as
// animated, since animate checks frameRate != 0.
const f32 MIN_FRAME_RATE = 0.0001f;
// This is the colour of the working vertices until an rgbgen line in some stage rewrites it.
const video::SColor WHITE(255, 255, 255, 255);
const video::SColor DEBUG_BOX_COLOUR(0x00FFFFFF);
} // namespace

CQuake3ShaderSceneNode::CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               io::IFileSystem* fileSystem, IMeshBuffer* buffer,
                                               const quake3::SShader* shader)
    : ISceneNode(parent, mgr, id), m_working(nullptr), m_source(nullptr), m_shader(shader), m_groups(nullptr),
      m_time(0.f)
{
    // Both buffers exist even when cloneBuffer rejects the input, so the destructor and
    // getBoundingBox can always use them.
    m_working = new (MemHint(0)) CMeshBuffer<video::S3DVertex>();
    m_source = new (MemHint(0)) CMeshBuffer<video::S3DVertex2TCoords>();
    if (m_shader)
    {
        setName(m_shader->name);
        // The list is grabbed here and dropped in the destructor, keeping it alive for as long as
        // the node reads it.
        m_groups = m_shader->VarGroup;
        if (m_groups)
            m_groups->grab();
    }
    // This must run before loadTextures, because a "$lightmap" stage reads texture layer 1 of the
    // source buffer's material.
    cloneBuffer(buffer);
    loadTextures(fileSystem);
    setAutomaticCulling(EAC_BOX);
}

CQuake3ShaderSceneNode::~CQuake3ShaderSceneNode()
{
    m_working->drop();
    m_source->drop();
    if (m_groups)
        m_groups->drop();
}

void CQuake3ShaderSceneNode::cloneBuffer(IMeshBuffer* buffer)
{
    // Null, single-coordinate or 32-bit-index buffers leave both copies empty and the node at its
    // given position.
    if (!buffer || buffer->getVertexType() != video::EVT_2TCOORDS || buffer->getIndexType() != video::EIT_16BIT)
    {
        os::Printer::log("Level shader node needs a buffer of two-coordinate vertices; nothing to draw.",
                         m_name.c_str(), ELL_WARNING);
        return;
    }

    m_source->Material = buffer->getMaterial();
    m_working->Material = buffer->getMaterial();

    // This cast is valid only because the index type was checked to be 16-bit above.
    const u16* indices = static_cast<const u16*>(buffer->getIndices());
    const u32 indexCount = buffer->getIndexCount();
    m_source->Indices.reallocate(indexCount);
    m_working->Indices.reallocate(indexCount);
    for (u32 i = 0; i < indexCount; ++i)
    {
        m_source->Indices.push_back(indices[i]);
        m_working->Indices.push_back(indices[i]);
    }

    const video::S3DVertex2TCoords* vertices = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
    const u32 vertexCount = buffer->getVertexCount();
    m_source->Vertices.reallocate(vertexCount);
    m_working->Vertices.reallocate(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        m_source->Vertices.push_back(vertices[i]);
        // The working copy drops the second coordinate set and starts white; rgbgen lines later
        // rewrite the colour from the source copy.
        m_working->Vertices.push_back(
            video::S3DVertex(vertices[i].Pos, vertices[i].Normal, WHITE, vertices[i].TCoords));
    }

    // The node sits at the buffer's centre and the geometry is local to it.
    m_working->recalculateBoundingBox();
    // For example, a box from (0,0,0) to (10,4,2) puts the node at (5,2,1) and shifts every vertex
    // by (−5,−2,−1). The absolute transform used in render moves them back.
    const core::vector3df centre = m_working->getBoundingBox().getCenter();
    setPosition(centre);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        m_source->Vertices[i].Pos -= centre;
        m_working->Vertices[i].Pos -= centre;
    }
    // The boxes are recomputed after the shift so that culling and getBoundingBox use the centred
    // geometry.
    m_source->recalculateBoundingBox();
    m_working->recalculateBoundingBox();
}

void CQuake3ShaderSceneNode::loadTextures(io::IFileSystem* fileSystem)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    const u32 groups = groupCount();
    m_stages.clear();
    // There is one stage record per variable group, with the same indices. Records for groups
    // without texture words stay empty and are skipped when drawing.
    m_stages.reallocate(groups);
    for (u32 j = 0; j < groups; ++j)
        m_stages.push_back(SStageTexture());

    for (u32 j = 0; j < groups; ++j)
    {
        // "map" takes precedence; the later passes for animmap and clampmap run only for stages
        // still without frames.
        const core::stringc& map = m_groups->VariableGroup[j].get("map");
        if (map.size() == 0)
            continue;
        if (map == "$lightmap")
        {
            m_stages[j].frames.push_back(m_source->Material.getTexture(1));
            continue;
        }
        u32 pos = 0;
        quake3::getTextures(m_stages[j].frames, map, pos, fileSystem, driver);
    }

    for (u32 j = 0; j < groups; ++j)
    {
        const core::stringc& animmap = m_groups->VariableGroup[j].get("animmap");
        if (!m_stages[j].frames.empty() || animmap.size() == 0)
            continue;
        u32 pos = 0;
        // The first number of an animmap line is the frame rate; the texture names follow from
        // pos.
        const f32 rate = quake3::getAsFloat(animmap, pos);
        m_stages[j].frameRate = rate > MIN_FRAME_RATE ? rate : MIN_FRAME_RATE;
        quake3::getTextures(m_stages[j].frames, animmap, pos, fileSystem, driver);
    }

    for (u32 j = 0; j < groups; ++j)
    {
        const core::stringc& clampmap = m_groups->VariableGroup[j].get("clampmap");
        if (!m_stages[j].frames.empty() || clampmap.size() == 0)
            continue;
        // Clampmap stages use address mode 1, which render applies to both wrap directions.
        m_stages[j].addressMode = 1;
        u32 pos = 0;
        quake3::getTextures(m_stages[j].frames, clampmap, pos, fileSystem, driver);
    }
}

void CQuake3ShaderSceneNode::OnAnimate(u32 timeMs)
{
    // This converts to seconds; for example, 2500 ms becomes 2.5 s, the time used by every stage
    // line.
    m_time = static_cast<f32>(timeMs) * 0.001f;
    ISceneNode::OnAnimate(timeMs);
}

void CQuake3ShaderSceneNode::OnRegisterSceneNode()
{
    // No material or render data is passed. The base call below runs even when the node is hidden,
    // so its children still register.
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(
            this, nullptr, nullptr, isTransparent() ? ESNRP_TRANSPARENT : ESNRP_SOLID, nullptr, SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

bool CQuake3ShaderSceneNode::isTransparent() const
{
    // A "surfaceparm trans" line in group 1 makes the node transparent, whatever the stages say.
    if (const quake3::SVarGroup* own = shaderGroup())
        for (u32 i = 0; i < own->Variable.size(); ++i)
            if (own->Variable[i].name == "surfaceparm" && own->Variable[i].content == "trans")
                return true;

    // Only the first stage with frames decides; later stages are never examined.
    for (u32 i = 0; i < m_stages.size(); ++i)
    {
        if (m_stages[i].frames.empty())
            continue;
        const quake3::SVarGroup& group = m_groups->VariableGroup[i];
        const core::stringc& alphafunc = group.get("alphafunc");
        // An alphafunc starting with a blend word takes precedence over blendfunc.
        if (quake3::startsWithBlendWord(alphafunc))
            return quake3::isTransparentBlend(alphafunc);
        return quake3::isTransparentBlend(group.get("blendfunc"));
    }
    return false;
}

video::SMaterial& CQuake3ShaderSceneNode::getMaterial(u32 i)
{
    video::SMaterial& material = m_working->Material;
    // This resets and fills the working material, which is shared, so each call overwrites the
    // texture left by the previous one.
    material.setTexture(0, nullptr);
    if (i < m_stages.size())
    {
        const SStageTexture& stage = m_stages[i];
        if (stage.currentFrame != 0 && stage.currentFrame < stage.frames.size())
            material.setTexture(0, stage.frames[stage.currentFrame]);
    }
    return material;
}

void CQuake3ShaderSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    const E_SCENE_NODE_RENDER_PASS pass = m_sceneManager->getSceneNodeRenderPass();

    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    const quake3::SVarGroup* own = shaderGroup();
    // Back-face culling is off only when the shader's own group has a disabling "cull" line.
    material.setFlag(video::EMF_BACK_FACE_CULLING, !(own && quake3::isDisabled(own->get("cull"))));

    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);

    u32 drawn = 0;
    for (u32 i = 0; i < groupCount(); ++i)
    {
        core::matrix4 textureMatrix;
        // Animate runs for every stage, including those skipped below. Their vertex and colour
        // lines still change the shared working buffer, and the current frame is chosen before it
        // is read.
        animate(i, textureMatrix);

        const SStageTexture& stage = m_stages[i];
        if (stage.frames.empty())
            continue;
        video::ITexture* frame = stage.frames[stage.currentFrame];
        material.setTexture(0, frame);

        const quake3::SVarGroup& group = m_groups->VariableGroup[i];
        material.setZBuffer(quake3::getDepthFunction(group.get("depthfunc")));
        // Depth is written when the stage asks for it, or for the first stage drawn outside the
        // transparent pass. Later stages then test against that depth without writing.
        material.setFlag(video::EMF_ZWRITE_ENABLE,
                         group.getIndex("depthwrite") >= 0 || (drawn == 0 && pass != ESNRP_TRANSPARENT));

        quake3::SBlendFunc blend = quake3::getBlendFunc(group.get("blendfunc"));
        const core::stringc& alphafunc = group.get("alphafunc");
        if (quake3::startsWithBlendWord(alphafunc))
        {
            // The alphafunc replaces the blend type, and also its parameter unless
            // keepsBlendParameter says to keep the blendfunc's.
            const quake3::SBlendFunc alpha = quake3::getBlendFunc(alphafunc);
            blend.type = alpha.type;
            if (!quake3::keepsBlendParameter(alphafunc))
                blend.param = alpha.param;
        }
        material.setMaterialType(blend.type);
        material.setMaterialTypeParam(blend.param);

        material.setTextureMatrix(0, textureMatrix);
        if (frame)
        {
            // The wrap mode is set on the texture object itself, so it stays for any other user of
            // that texture until it is set again.
            frame->setWrapS(static_cast<u8>(stage.addressMode));
            frame->setWrapT(static_cast<u8>(stage.addressMode));
        }

        driver->setMaterial(material);
        driver->drawMeshBuffer(m_working);
        ++drawn;
    }

    // Bit 1 of the debug flags draws the box in node space, since the world transform is still the
    // node's.
    if (m_debugDataVisible & 1)
    {
        video::SMaterial plain;
        plain.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(plain);
        driver->draw3DBox(m_working->getBoundingBox(), DEBUG_BOX_COLOUR);
    }
}
} // namespace scene
} // namespace irr
