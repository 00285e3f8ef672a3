// The animated mesh node's drawing: the current frame's buffers in their pass, the shadow update
// and the debug data.
#include "scene/nodes/CAnimatedMeshSceneNode.h"

#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "ISkinnedMesh.h"
#include "IVideoDriver.h"
#include "scene/nodes/MeshNodeSupport.h"

namespace irr
{
namespace scene
{
namespace
{
//! Name of the arrow that marks tags.
const c8* const TAG_ARROW_NAME = "__tag_show";
} // namespace

void CAnimatedMeshSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_mesh)
        return;

    const bool transparentPass = m_sceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    // Counts calls to render. The shadow update and debug drawing below run only when the count is
    // 1.
    ++m_passCount;
    const f32 frame = getFrameNr();

    ISkinnedMesh* skinned = skinnedMesh();
    const IMesh* m = nullptr;
    if (skinned)
    {
        // In control mode the bone nodes' transforms are pushed into the mesh. Otherwise the mesh
        // animates itself at the current frame. Skinning follows in both cases.
        if (m_jointMode == EJUOR_CONTROL)
            skinned->transferJointsToMesh(m_jointChildSceneNodes);
        else
            skinned->animateMesh(frame, 1.f);
        skinned->skinMesh();
        // In read mode the skinned result is copied back into the bones, and their subtrees are
        // updated so attached children follow this frame.
        if (m_jointMode == EJUOR_READ)
        {
            skinned->recoverJointsFromMesh(m_jointChildSceneNodes);
            for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
                if (m_jointChildSceneNodes[i] && m_jointChildSceneNodes[i]->getParent() == this)
                    m_jointChildSceneNodes[i]->updateAbsolutePositionOfAllChildren();
        }
        m = skinned;
    }
    else
    {
        // A non-skinned mesh gives a frame mesh for the integer frame. Without one, nothing is
        // drawn and the shadow is not updated.
        m = m_mesh->getMesh(static_cast<s32>(frame), 255, m_startFrame, m_endFrame);
        if (!m)
            return;
    }

    // The node's world transform is set before the shadow update and the drawing, which rely on
    // it.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    if (m_shadow && m_passCount == 1)
        m_shadow->updateShadowVolumes();

    // On the first pass the half-transparency debug mode replaces normal drawing. It draws every
    // buffer, whatever the pass's transparency.
    if (m_debugDataVisible && m_passCount == 1 && (m_debugDataVisible & EDS_HALF_TRANSPARENCY))
        drawHalfTransparent(driver, m, skinned);
    else
        drawBuffers(driver, m, skinned, transparentPass);

    // Resets the world transform after the buffer draws may have changed it, before the debug data
    // is drawn.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);

    if (m_debugDataVisible && m_passCount == 1)
        drawDebugData(driver, m, skinned, frame);
}

void CAnimatedMeshSceneNode::setBufferTransform(video::IVideoDriver* driver, ISkinnedMesh* skinned, u32 i)
{
    // m_renderFromIdentity overrides everything. A skinned buffer gets its own transformation
    // after the node's. Otherwise the world transform is left as the caller set it.
    if (m_renderFromIdentity)
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    else if (skinned && i < skinned->getMeshBuffers().size())
        driver->setTransform(video::ETS_WORLD, m_absoluteTransformation * skinned->getMeshBuffers()[i]->Transformation);
}

void CAnimatedMeshSceneNode::drawBuffers(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned,
                                         bool transparentPass)
{
    // A frame mesh with more buffers than the node has materials draws only those it has.
    const u32 count = core::min_(m->getMeshBufferCount(), m_materials.size());
    // Each buffer is drawn only in the pass that matches its material's transparency, so an opaque
    // buffer is skipped in the transparent pass and the reverse.
    for (u32 i = 0; i < count; ++i)
    {
        const IMeshBuffer* buffer = m->getMeshBuffer(i);
        if (!buffer || video::isTransparentMaterial(driver, m_materials[i]) != transparentPass)
            continue;
        setBufferTransform(driver, skinned, i);
        driver->setMaterial(m_materials[i]);
        driver->drawMeshBuffer(buffer);
    }
}

void CAnimatedMeshSceneNode::drawHalfTransparent(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned)
{
    const u32 count = core::min_(m->getMeshBufferCount(), m_materials.size());
    for (u32 i = 0; i < count; ++i)
    {
        const IMeshBuffer* buffer = m->getMeshBuffer(i);
        if (!buffer)
            continue;
        // A copy, so the node's own material keeps its type after the debug draw.
        video::SMaterial material = m_materials[i];
        material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        setBufferTransform(driver, skinned, i);
        driver->setMaterial(material);
        driver->drawMeshBuffer(buffer);
    }
}

void CAnimatedMeshSceneNode::drawNormals(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned)
{
    const IMesh* arrow =
        meshnode::arrowMesh(m_sceneManager, meshnode::NORMAL_ARROW_NAME, video::SColor(255, 236, 236, 0),
                            video::SColor(255, 153, 153, 0), 1.0f, 0.6f, 0.05f, 0.3f);
    if (!arrow)
        return;

    for (u32 g = 0; g < m->getMeshBufferCount(); ++g)
    {
        const IMeshBuffer* buffer = m->getMeshBuffer(g);
        if (!buffer)
            continue;
        // A skinned buffer's arrows are placed with that buffer's own transformation, as in
        // setBufferTransform.
        core::matrix4 place = m_absoluteTransformation;
        if (skinned && g < skinned->getMeshBuffers().size())
            place = m_absoluteTransformation * skinned->getMeshBuffers()[g]->Transformation;
        for (u32 v = 0; v < buffer->getVertexCount(); ++v)
            meshnode::drawArrow(driver, arrow,
                                place * meshnode::normalArrowMatrix(buffer->getPosition(v), buffer->getNormal(v)));
    }
    // The arrow draws change the world transform, so it is restored here.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
}

void CAnimatedMeshSceneNode::drawSkeleton(video::IVideoDriver* driver, ISkinnedMesh* skinned, f32 frame)
{
    if (skinned)
    {
        // Draws a line from each joint to each of its children, using the translations of their
        // global animated matrices, in the node's space set by the caller.
        const core::array<ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
        for (u32 j = 0; j < joints.size(); ++j)
        {
            const core::vector3df from = joints[j]->GlobalAnimatedMatrix.getTranslation();
            for (u32 c = 0; c < joints[j]->Children.size(); ++c)
                driver->draw3DLine(from, joints[j]->Children[c]->GlobalAnimatedMatrix.getTranslation(),
                                   video::SColor(255, 51, 66, 255));
        }
        return;
    }

    IAnimatedMeshMD3* md3 = md3Mesh();
    if (!md3)
        return;
    const IMesh* arrow = meshnode::arrowMesh(m_sceneManager, TAG_ARROW_NAME, video::SColor(255, 0, 0, 255),
                                             video::SColor(255, 0, 0, 136), 5.0f, 4.0f, 0.5f, 1.0f);
    // Tags come for the integer frame, as in updateAbsolutePosition, but here without the parent
    // and node offsets.
    SMD3QuaterionTagList* tags = md3->getTagList(static_cast<s32>(frame), 255, m_startFrame, m_endFrame);
    if (!arrow || !tags)
        return;
    for (u32 t = 0; t < tags->size(); ++t)
    {
        // At the tag in the mesh's own space, not moved with the node.
        core::matrix4 world = (*tags)[t].Rotation.getMatrix();
        world.setTranslation((*tags)[t].Position);
        meshnode::drawArrow(driver, arrow, world);
    }
}

void CAnimatedMeshSceneNode::drawDebugData(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned,
                                           f32 frame)
{
    video::SMaterial debugMaterial;
    // Lighting is off for every debug item. Normals are drawn before the depth test is switched
    // off.
    debugMaterial.setFlag(video::EMF_LIGHTING, false);

    if (m_debugDataVisible & EDS_NORMALS)
        drawNormals(driver, m, skinned);

    // Boxes and the skeleton are drawn without the depth test, so they show through the mesh.
    debugMaterial.setFlag(video::EMF_ZBUFFER, false);
    driver->setMaterial(debugMaterial);

    if (m_debugDataVisible & EDS_BBOX)
        driver->draw3DBox(m_box, video::SColor(255, 255, 255, 255));

    if (m_debugDataVisible & EDS_BBOX_BUFFERS)
    {
        for (u32 g = 0; g < m->getMeshBufferCount(); ++g)
        {
            const IMeshBuffer* buffer = m->getMeshBuffer(g);
            if (!buffer)
                continue;
            setBufferTransform(driver, skinned, g);
            driver->draw3DBox(buffer->getBoundingBox(), video::SColor(255, 190, 128, 128));
        }
        driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    }

    if (m_debugDataVisible & EDS_SKELETON)
    {
        drawSkeleton(driver, skinned, frame);
        driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    }

    if (m_debugDataVisible & EDS_MESH_WIRE_OVERLAY)
    {
        // The wire overlay turns the depth test back on, so only visible edges are drawn over the
        // mesh.
        debugMaterial.setFlag(video::EMF_WIREFRAME, true);
        debugMaterial.setFlag(video::EMF_ZBUFFER, true);
        driver->setMaterial(debugMaterial);
        for (u32 g = 0; g < m->getMeshBufferCount(); ++g)
        {
            const IMeshBuffer* buffer = m->getMeshBuffer(g);
            if (!buffer)
                continue;
            setBufferTransform(driver, skinned, g);
            driver->drawMeshBuffer(buffer);
        }
        driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    }
}

} // namespace scene
} // namespace irr
