// The animated mesh node: animation clock, frame range, mesh and materials, registration,
// attributes and copies.
#include "scene/nodes/CAnimatedMeshSceneNode.h"

#include "IAttributes.h"
#include "IMaterialRenderer.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "ISkinnedMesh.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "scene/nodes/MeshNodeSupport.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
//! Milliseconds as the node counts them: the quotient truncated toward zero and held within the
//! signed 32-bit range (a tiny speed would otherwise overflow it); 0 when it is not a number.
s32 truncatedMillis(f32 quotient)
{
    // Truncating in double keeps the clamp bounds exact.
    const f64 t = std::trunc(static_cast<f64>(quotient));
    // Only NaN compares unequal to itself, so this catches a quotient that is not a number.
    if (!(t == t))
        return 0;
    return static_cast<s32>(core::clamp(t, -2147483648.0, 2147483647.0));
}
} // namespace

CAnimatedMeshSceneNode::CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id, const core::vector3df& position,
                                               const core::quaternion& rotation, const core::vector3df& scale)
    : IAnimatedMeshSceneNode(id, position, rotation, scale), m_mesh(nullptr), m_beginFrameTime(os::Timer::getTime()),
      m_startFrame(0), m_endFrame(0), m_framesPerSecond(0.025f), m_currentFrameNr(0.f), m_jointMode(EJUOR_NONE),
      m_jointsUsed(false), m_transitionTime(0), m_transiting(0.f), m_transitingBlend(0.f), m_looping(true),
      m_readOnlyMaterials(false), m_loopCallBack(nullptr), m_passCount(0), m_shadow(nullptr),
      m_renderFromIdentity(false)
{
    // setMesh fills the materials and the frame range. Given no mesh, the range stays at 0..0.
    setMesh(mesh);
}

CAnimatedMeshSceneNode::~CAnimatedMeshSceneNode()
{
    if (m_mesh)
        m_mesh->drop();
    if (m_shadow)
        m_shadow->drop();
    if (m_loopCallBack)
        m_loopCallBack->drop();
    // Every joint entry holds a reference from clone or the joint setup, so each non-null entry is
    // dropped.
    for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
        if (m_jointChildSceneNodes[i])
            m_jointChildSceneNodes[i]->drop();
}

// ---- Animation clock -------------------------------------------------------------------------

f32 CAnimatedMeshSceneNode::buildFrameNr(u32 timeMs)
{
    // Elapsed time since the animation stood at the start frame; unsigned subtraction copes with
    // clock wrap.
    const u32 elapsed = timeMs - m_beginFrameTime;

    if (m_transiting != 0.f)
    {
        // The blend is elapsed * (1 / transition time). For a 200 ms transition, 100 ms gives 0.5.
        // Once past 1 the transition ends.
        m_transitingBlend = m_transiting * static_cast<f32>(elapsed);
        if (m_transitingBlend > 1.f)
        {
            m_transiting = 0.f;
            m_transitingBlend = 0.f;
        }
    }

    // A one-frame range or a stopped clock shows the start frame.
    if (m_startFrame == m_endFrame || m_framesPerSecond == 0.f)
        return static_cast<f32>(m_startFrame);

    if (m_looping)
    {
        // A range that passes in under a millisecond has no loop to wrap in: it shows its start.
        const s32 span = truncatedMillis(static_cast<f32>(m_endFrame - m_startFrame) / m_framesPerSecond);
        // A negative speed gives a negative span, so its magnitude is used.
        const u32 length = span < 0 ? 0u - static_cast<u32>(span) : static_cast<u32>(span);
        if (length == 0)
            return static_cast<f32>(m_startFrame);
        const f32 from = static_cast<f32>(m_framesPerSecond > 0.f ? m_startFrame : m_endFrame);
        // With a span of 2000, elapsed 2500 gives 500 ms into the loop: frame 12.5 going forwards.
        // At speed -0.025 it gives 50 - 12.5 = 37.5.
        return from + m_framesPerSecond * static_cast<f32>(elapsed % length);
    }

    if (m_framesPerSecond > 0.f)
    {
        const f32 frame = static_cast<f32>(m_startFrame) + m_framesPerSecond * static_cast<f32>(elapsed);
        if (frame <= static_cast<f32>(m_endFrame))
            return frame;
        // The callback runs on each call made after the end has been passed.
        if (m_loopCallBack)
            m_loopCallBack->animationEnded(this);
        return static_cast<f32>(m_endFrame);
    }

    // A backward run starts at the end frame and counts down to the start frame.
    const f32 frame = static_cast<f32>(m_endFrame) + m_framesPerSecond * static_cast<f32>(elapsed);
    if (frame >= static_cast<f32>(m_startFrame))
        return frame;
    if (m_loopCallBack)
        m_loopCallBack->animationEnded(this);
    return static_cast<f32>(m_startFrame);
}

void CAnimatedMeshSceneNode::OnAnimate(u32 timeMs)
{
    m_currentFrameNr = buildFrameNr(timeMs);
    if (m_mesh && !skinnedMesh())
    {
        // For a mesh other than a skinned one, the box follows the frame being shown.
        if (IMesh* m = m_mesh->getMesh(static_cast<s32>(m_currentFrameNr), 255, m_startFrame, m_endFrame))
            m_box = m->getBoundingBox();
    }
    // The base class then runs the animators and the children.
    ISceneNode::OnAnimate(timeMs);
}

bool CAnimatedMeshSceneNode::setFrameLoop(s32 begin, s32 end)
{
    // Without a mesh there is no range to clamp to.
    if (!m_mesh)
        return false;

    // A mesh without frames still has frame 0.
    const u32 frames = m_mesh->getFrameCount();
    // maxFrame is the last frame index, capped to the s32 range. A mesh of 40 frames gives 39.
    const s32 maxFrame = frames == 0 ? 0 : static_cast<s32>(core::min_(frames - 1, 0x7FFFFFFFu));
    if (end < begin)
    {
        // Reversed arguments are swapped. With begin 30, end 10 and 40 frames, the range becomes
        // 10..30.
        m_startFrame = core::clamp(end, 0, maxFrame);
        m_endFrame = core::clamp(begin, m_startFrame, maxFrame);
    }
    else
    {
        m_startFrame = core::clamp(begin, 0, maxFrame);
        // The end is clamped from the start upwards, so start <= end always holds.
        m_endFrame = core::clamp(end, m_startFrame, maxFrame);
    }
    // Setting the current frame restarts the clock at the new start frame.
    setCurrentFrame(static_cast<f32>(m_startFrame));
    return true;
}

void CAnimatedMeshSceneNode::setCurrentFrame(f32 frame)
{
    m_currentFrameNr = core::clamp(frame, static_cast<f32>(m_startFrame), static_cast<f32>(m_endFrame));
    // The begin time is moved back by the time the clock needs to reach this frame. Frame 20 with
    // start 10 at 0.025 gives 400 ms, so begin = now - 400.
    const u32 now = os::Timer::getTime();
    // At speed 0 the clock does not move the frame: it simply restarts.
    m_beginFrameTime = m_framesPerSecond == 0.f
                           ? now
                           : now - static_cast<u32>(truncatedMillis(
                                       (m_currentFrameNr - static_cast<f32>(m_startFrame)) / m_framesPerSecond));
    // This saves the bones' pose, so the jump to the new frame can blend.
    beginTransition();
}

void CAnimatedMeshSceneNode::setAnimationEndCallback(IAnimationEndCallBack* callback)
{
    // Grabbing before dropping keeps this correct when the same callback is set again.
    if (callback)
        callback->grab();
    if (m_loopCallBack)
        m_loopCallBack->drop();
    m_loopCallBack = callback;
}

// ---- Mesh and materials ----------------------------------------------------------------------

void CAnimatedMeshSceneNode::setMesh(IAnimatedMesh* mesh)
{
    // A null mesh is ignored and the current one stays.
    if (!mesh)
        return;
    // Grab first: the new mesh may be the one held now.
    mesh->grab();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = mesh;
    m_box = mesh->getBoundingBox();

    // The frame-0 buffers' materials are copied, so the node can change its own materials without
    // touching the mesh.
    if (IMesh* m = mesh->getMesh(0, 0, -1, -1))
    {
        m_materials.clear();
        video::SMaterial material;
        for (u32 i = 0; i < m->getMeshBufferCount(); ++i)
        {
            // A missing buffer repeats the material before it.
            if (const IMeshBuffer* buffer = m->getMeshBuffer(i))
                material = buffer->getMaterial();
            m_materials.push_back(material);
        }
    }

    const u32 frames = mesh->getFrameCount();
    // The end is clamped to frames - 1 by setFrameLoop, so the whole mesh plays.
    setFrameLoop(0, static_cast<s32>(core::min_(frames, 0x7FFFFFFFu)));
}

video::SMaterial& CAnimatedMeshSceneNode::getMaterial(u32 i)
{
    if (i < m_materials.size())
        return m_materials[i];
    // Indices past the node's materials fall back to the base class.
    return ISceneNode::getMaterial(i);
}

const core::aabbox3df& CAnimatedMeshSceneNode::getBoundingBox() const
{
    return m_mesh ? m_mesh->getBoundingBox() : m_box;
}

void CAnimatedMeshSceneNode::OnRegisterSceneNode()
{
    // An invisible node registers neither itself nor its children.
    if (!isVisible())
        return;

    if (m_sceneManager)
    {
        // Resetting the count lets the shadow and debug data draw only with the first render call
        // after registration.
        m_passCount = 0;
        meshnode::registerForPasses(m_sceneManager, this, m_materials.size(),
                                    [this](u32 i) { return &m_materials[i]; });
    }

    ISceneNode::OnRegisterSceneNode();
}

// ---- Attributes and copies -------------------------------------------------------------------

void CAnimatedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    IAnimatedMeshSceneNode::serializeAttributes(out, options);

    // The mesh is stored as its file name in the scene manager's cache. It is written as empty
    // when that name is not found.
    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    const c8* meshName = (cache && m_mesh) ? cache->getMeshFilename(m_mesh) : nullptr;
    out->addString("Mesh", meshName ? meshName : "");
    out->addBool("Looping", m_looping);
    out->addBool("ReadOnlyMaterials", m_readOnlyMaterials);
    out->addFloat("FramesPerSecond", m_framesPerSecond);
}

void CAnimatedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    IAnimatedMeshSceneNode::deserializeAttributes(in, options);

    m_looping = in->getAttributeAsBool("Looping");
    m_readOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");
    // The speed is read back as it was stored, in frames per millisecond.
    m_framesPerSecond = in->getAttributeAsFloat("FramesPerSecond");

    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    const c8* cachedName = (cache && m_mesh) ? cache->getMeshFilename(m_mesh) : nullptr;
    const core::stringc oldName(cachedName ? cachedName : "");
    const core::stringc newName = in->getAttributeAsString("Mesh");
    // The mesh is loaded only when the name changed; a name that does not load keeps the current
    // mesh. A new mesh also resets the frame range to the whole mesh.
    if (!newName.empty() && newName != oldName && m_sceneManager)
        if (IAnimatedMesh* mesh = m_sceneManager->getMesh(newName.c_str()))
            setMesh(mesh);
}

ISceneNode* CAnimatedMeshSceneNode::clone()
{
    // The constructor runs setMesh for the copy. The lines below then overwrite the range, clock
    // and materials with this node's values.
    CAnimatedMeshSceneNode* copy = new (MemHint(0))
        CAnimatedMeshSceneNode(m_mesh, m_id, m_relativeTranslation, m_relativeRotation, m_relativeScale);
    copy->cloneMembers(this);

    copy->m_materials = m_materials;
    copy->m_box = m_box;
    copy->m_beginFrameTime = m_beginFrameTime;
    copy->m_startFrame = m_startFrame;
    copy->m_endFrame = m_endFrame;
    copy->m_framesPerSecond = m_framesPerSecond;
    copy->m_currentFrameNr = m_currentFrameNr;
    copy->m_jointMode = m_jointMode;
    copy->m_jointsUsed = m_jointsUsed;
    copy->m_transitionTime = m_transitionTime;
    copy->m_transiting = m_transiting;
    copy->m_transitingBlend = m_transitingBlend;
    copy->m_looping = m_looping;
    copy->m_readOnlyMaterials = m_readOnlyMaterials;
    // The setter grabs the callback, so the copy holds its own reference.
    copy->setAnimationEndCallback(m_loopCallBack);
    copy->m_passCount = m_passCount;
    // The copy drops its shadow in its destructor, so it needs a reference of its own.
    if (m_shadow)
        m_shadow->grab();
    copy->m_shadow = m_shadow;
    copy->m_pretransitingSave = m_pretransitingSave;
    copy->m_renderFromIdentity = m_renderFromIdentity;
    copy->m_md3TagName = m_md3TagName;
    copy->m_md3TagList.Container = m_md3TagList.Container;

    // The copy's joint list refers to the copies of the bones among its own children, found by
    // their joint index; a bone that was not copied leaves its entry empty.
    copy->m_jointChildSceneNodes.set_used(m_jointChildSceneNodes.size());
    // Entries start empty, so the destructor drops only the bones filled in below.
    for (u32 i = 0; i < copy->m_jointChildSceneNodes.size(); ++i)
        copy->m_jointChildSceneNodes[i] = nullptr;
    // pending is a stack, so the copy's children are walked depth first.
    core::array<ISceneNode*> pending;
    for (ISceneNodeList::ConstIterator it = copy->getChildren().begin(); it != copy->getChildren().end(); ++it)
        pending.push_back(*it);
    while (!pending.empty())
    {
        ISceneNode* node = pending.getLast();
        pending.erase(pending.size() - 1);
        IBoneSceneNode* bone = dynamic_cast<IBoneSceneNode*>(node);
        // A child that is not a bone is skipped together with its subtree.
        if (!bone)
            continue;
        const u32 index = bone->getBoneIndex();
        // The first bone found for an index wins. Indices past the list are ignored.
        if (index < copy->m_jointChildSceneNodes.size() && !copy->m_jointChildSceneNodes[index])
        {
            // This reference matches the drop in the destructor.
            bone->grab();
            copy->m_jointChildSceneNodes[index] = bone;
        }
        for (ISceneNodeList::ConstIterator it = bone->getChildren().begin(); it != bone->getChildren().end(); ++it)
            pending.push_back(*it);
    }
    // The caller receives the only reference to the copy.
    return copy;
}

} // namespace scene
} // namespace irr
