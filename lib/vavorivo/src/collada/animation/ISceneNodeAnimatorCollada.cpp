/*
 * Provides the base animator. It resolves each track's channel and bind URI to a raw target
 * pointer in the scene under the bound node: a node's position, rotation or scale, the node
 * itself, a video material, a morph weight, a light's diffuse colour or an image frame slot.
 * onBind and forceBind store these targets through setTarget, and onUnbind and forceUnbindAll
 * clear them. updateTime advances the timeline and reports each time change, with the loop bounds,
 * to the events manager. animateNode applies the values every frame. findCompatible matches an
 * outside channel to one of the animator's tracks by bind URI, then by type or, for morph weights,
 * by target index.
 */
#include "collada/animation/ISceneNodeAnimatorCollada.h"

#include "ISceneNode.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaMorphingMesh.h"
#include "collada/CImage.h"
#include "collada/CLightSceneNode.h"
#include "collada/CMaterial.h"
#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"
#include "collada/animation/CTimelineController.h"

#include <cstring>

namespace irr
{
namespace collada
{

namespace
{
// Transform parts that animation changes, as the node's animated flags.
const u32 AnimatesScale = 1;
// These flags are passed to setIsAnimated on the node whose field a track writes.
const u32 AnimatesRotation = 2;
const u32 AnimatesPosition = 4;
// The channel type of image sequences.
const s32 ImageSequenceType = 15;

bool isMaterialType(s32 type)
{
    // Channel types in these three ranges are treated as material channels by findTarget.
    return (type >= 21 && type <= 26) || (type >= 47 && type <= 61) || (type >= 257 && type <= 261);
}

bool sameText(const c8* a, const c8* b)
{
    // A null on either side never matches, so two unbound URIs are not treated as equal.
    return a && b && std::strcmp(a, b) == 0;
}

//! The material of the root whose effect record has the id, or null.
CMaterial* materialWithEffect(IRootSceneNode& root, const c8* id)
{
    // Assumes the database has a resource file, which is dereferenced without a check.
    const res::File& image = root.getDatabase().getResFile()->getFile();
    for (IReferenceCounted* entry : root.m_materials)
    {
        // Entries that are not CMaterial are skipped, and the first material whose effect id
        // matches is returned.
        CMaterial* material = dynamic_cast<CMaterial*>(entry);
        const SMaterial* record = material ? material->getMaterial() : nullptr;
        const SEffect* effect = record ? image.get(record->Effect) : nullptr;
        if (effect && sameText(image.get(effect->Id), id))
            return material;
    }
    return nullptr;
}
} // namespace

ISceneNodeAnimator::ISceneNodeAnimator()
    : m_interpolationMode(0), m_boundNode(nullptr), m_length(0), m_eventsManager(nullptr),
      m_eventsCallback(&FxEchoNotHandledEvents), m_eventsUserData(nullptr)
{
}

ISceneNodeAnimator::~ISceneNodeAnimator()
{
    // Releases the reference that setEventsManager took over.
    if (m_eventsManager)
        m_eventsManager->drop();
}

void ISceneNodeAnimator::animateNode(scene::ISceneNode*, u32 timeMs)
{
    // The node argument is unused because the targets were resolved at bind time.
    applyAnimationValues(timeMs);
}

void ISceneNodeAnimator::updateTime(u32 timeMs)
{
    scene::ITimelineController* timeline = getTimelineCtrl();
    if (!timeline)
        return;
    const s32 previous = timeline->getCurrentTime();
    timeline->update(timeMs);
    const s32 current = timeline->getCurrentTime();
    // Events fire only when the time has changed, so nothing is reported while playback is paused,
    // clamped at the end or scaled by 0.
    if (!m_eventsManager || previous == current)
        return;

    // Without a clip library the timeline's free range is what it loops in.
    s32 start = 0;
    s32 end = 0;
    if (timeline->getClipCount() > 0)
    {
        start = timeline->getCurrentClipStart();
        end = timeline->getCurrentClipEnd();
    }
    else if (const CTimelineController* own = dynamic_cast<const CTimelineController*>(timeline))
    {
        start = own->getRangeStart();
        end = own->getRangeEnd();
    }
    m_eventsManager->fire(previous, current, start, end);
}

void ISceneNodeAnimator::onBind(scene::ISceneNode* node)
{
    // Binding the same node again does nothing, and targets are resolved only when there are
    // tracks.
    if (m_boundNode == node)
        return;
    m_boundNode = node;
    if (getTargetCount() > 0)
        forceBind();
}

void ISceneNodeAnimator::onUnbind(scene::ISceneNode* node)
{
    if (!node)
        return;
    // Clears every track whose bind URI equals the node's UID, but does not remove the animator
    // from the node.
    const c8* uid = node->getUID();
    for (s32 i = 0; i < getTargetCount(); ++i)
        if (sameText(getBindURI(i), uid))
            setTarget(i, nullptr);
}

void* ISceneNodeAnimator::findTarget(const SChannel& channel, const c8* bindURI, IRootSceneNode* root)
{
    const s32 type = channel.Type;
    // Types 1 to 4 map to position, 5 and 9 to rotation and 10 to 13 to scale. Types 6 to 8 skip
    // this branch and reach the final null. The bound node must be set, which forceBind checks.
    if (type >= 1 && type <= 13 && type != 6 && type != 7 && type != 8)
    {
        scene::ISceneNode* node = m_boundNode->getSceneNodeFromUID(bindURI);
        if (!node)
            return nullptr;
        // Registering lets forceUnbindAll find the node and remove the animator from it later.
        node->addBindedAnimator(this);
        if (type <= 4)
        {
            node->setIsAnimated(AnimatesPosition, true);
            // The pointer goes straight at the node's own field, cast from the const reference, so
            // the track writes the node without a setter.
            return const_cast<core::vector3df*>(&node->getPosition());
        }
        if (type == 5 || type == 9)
        {
            node->setIsAnimated(AnimatesRotation, true);
            return const_cast<core::quaternion*>(&node->getRotation());
        }
        node->setIsAnimated(AnimatesScale, true);
        return const_cast<core::vector3df*>(&node->getScale());
    }
    if (type == 20)
    {
        scene::ISceneNode* node = m_boundNode->getSceneNodeFromUID(bindURI);
        if (node)
            node->addBindedAnimator(this);
        // For visibility the target is the node itself, because its track calls setVisible on it.
        return node;
    }
    if (isMaterialType(type) && root)
    {
        CMaterial* material = materialWithEffect(*root, bindURI);
        if (!material)
            return nullptr;
        // Brings the first texture layer up to the material's animated image first.
        material->getCurrentMaterial();
        return &material->getVideoMaterial();
    }
    // Morph weights: the weight of target entry (index + 1) of the root's morphing mesh of that id.
    if (type == 14 && root && bindURI)
    {
        for (scene::IColladaMesh* mesh : root->m_morphingMeshes)
        {
            auto* morphing = dynamic_cast<CColladaMorphingMesh*>(mesh);
            if (morphing && std::strcmp(morphing->getId(), bindURI) == 0)
                return morphing->getWeight(u32(channel.TargetIndex) + 1);
        }
        return nullptr;
    }
    // Light colours: the diffuse colour of the root's light of that id.
    if (type == 16 && root && bindURI)
    {
        for (scene::ISceneNode* node : root->m_lights)
        {
            auto* light = dynamic_cast<CLightSceneNode*>(node);
            if (light && std::strcmp(light->getUID(), bindURI) == 0)
                return &light->getLightData().DiffuseColor;
        }
        return nullptr;
    }
    // Image sequences: the current-frame slot of the root's image object of that id, made and
    // added to the root's list when the root has none yet.
    if (type == ImageSequenceType && root && bindURI)
    {
        CImage* image = CImage::findOrConstruct(root->getDatabase(), bindURI, root);
        if (!image)
            return nullptr;
        u32* slot = image->getCurrentFrameSlot();
        image->drop(); // the root's list keeps it
        return slot;
    }
    return nullptr;
}

void ISceneNodeAnimator::forceBind()
{
    if (!m_boundNode)
        return;
    // If the bound node is not a root, root is null, and only node channels (transforms and
    // visibility) get targets.
    IRootSceneNode* root = dynamic_cast<IRootSceneNode*>(m_boundNode);
    for (s32 i = 0; i < getTargetCount(); ++i)
    {
        const SChannel* channel = getAnimationTrack(i);
        // Every target is recomputed and replaces the earlier one, and a track without a channel
        // gets null.
        setTarget(i, channel ? findTarget(*channel, getBindURI(i), root) : nullptr);
    }
}

void ISceneNodeAnimator::forceUnbindAll()
{
    if (!m_boundNode)
        return;
    // A node's removal drops its reference; keep this animator alive until the end.
    grab();
    for (s32 i = 0; i < getTargetCount(); ++i)
    {
        // Looks each node up again by its URI, because a target pointer may be a field inside the
        // node rather than the node itself.
        if (scene::ISceneNode* node = m_boundNode->getSceneNodeFromUID(getBindURI(i)))
            node->removeBindedAnimator(this);
        setTarget(i, nullptr);
    }
    m_boundNode = nullptr;
    // The drop may destroy this animator, so no member is touched after it.
    drop();
}

s32 ISceneNodeAnimator::findCompatible(const SChannel& channel) const
{
    for (s32 i = 0; i < getTargetCount(); ++i)
    {
        const SChannel* own = getAnimationTrack(i);
        if (!own || !sameText(getBindURI(i), getChannelURI(channel)))
            continue;
        // Morph-weight channels (type 14) match by target index because all the weights of one
        // mesh share the bind URI. Other channels match by type.
        if (channel.Type == 14 ? own->TargetIndex == channel.TargetIndex : own->Type == channel.Type)
            return i;
    }
    return -1;
}

bool ISceneNodeAnimator::hasCompatibleTarget(const SChannel& channel) const
{
    return findCompatible(channel) >= 0;
}

bool ISceneNodeAnimator::setCompatibleTarget(const SChannel& channel, void* target)
{
    const s32 i = findCompatible(channel);
    if (i < 0)
        return false;
    setTarget(i, target);
    return true;
}

void ISceneNodeAnimator::setTarget(const c8* bindURI, void* target)
{
    for (s32 i = 0; i < getTargetCount(); ++i)
        if (sameText(getBindURI(i), bindURI))
        {
            // Only the first track with this URI is set, even when several tracks animate the same
            // node.
            setTarget(i, target);
            return;
        }
}

void ISceneNodeAnimator::setEventsCallback(EventsCallback callback, void* userData)
{
    m_eventsCallback = callback;
    m_eventsUserData = userData;
    // The callback is stored and also passed on to the current manager, if there is one.
    if (m_eventsManager)
        m_eventsManager->setCallback(callback, userData);
}

void ISceneNodeAnimator::setEventsManager(CEventsManager* manager)
{
    if (m_eventsManager)
        m_eventsManager->drop();
    // The pointer is stored without grab, so the animator takes over the caller's reference and
    // the destructor releases it.
    m_eventsManager = manager;
}

} // namespace collada
} // namespace irr
