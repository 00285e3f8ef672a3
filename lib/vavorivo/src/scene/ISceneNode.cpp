// The scene node base: hierarchy, lazy transformations, animators, lookups and attributes.
#include "ISceneNode.h"

#include "IAttributes.h"

#include <strings.h>
#include <cwchar>

namespace irr
{
namespace scene
{
namespace
{
//! Flag bits whose change requires a reading of the relative transformation to rebuild it.
const u32 RELATIVE_CHANGE_BITS = ESNF_ANIMATED_1 | ESNF_ANIMATED_2 | ESNF_ANIMATED_TRANSLATION | ESNF_SCALE_CHANGED |
                                 ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED;

//! Changes that need the full rebuild (rotation or scale), not only the translation.
const u32 FULL_REBUILD_BITS = ESNF_ANIMATED_1 | ESNF_ANIMATED_2 | ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED;

// These are the bits set by setScale, setRotation and setPosition. Constructors start with all
// three, so the first read of the relative transformation does the full rebuild.
const u32 SETTER_BITS = ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED;

//! Euler degrees to radians, as scene files have always been read.
const f32 DEGREES_TO_RADIANS = 0.017453294f;

// The match ignores case. A null on either side never matches, so a null name finds no node.
bool sameText(const c8* a, const c8* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

//! Position of a culling value in AutomaticCullingNames, or -1 for a value without a name.
s32 cullingNameIndex(u32 value)
{
    // The names array ends at its null entry, and the values array is read at the same positions.
    for (s32 i = 0; AutomaticCullingNames[i]; ++i)
        if (AutomaticCullingValues[i] == value)
            return i;
    return -1;
}

//! A node without materials hands this out; it is reset on every call so that changes do not last.
video::SMaterial& placeholderMaterial()
{
    // The one static object is shared by every node that returns it. Reassigning it on each call
    // discards edits made through an earlier reference.
    static video::SMaterial material;
    material = video::SMaterial();
    return material;
}
} // namespace

// A node built here has no parent, so updateAbsolutePosition copies the freshly built relative
// transformation into the absolute one.
ISceneNode::ISceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                       const core::vector3df& scale)
    : m_relativeTranslation(position), m_relativeRotation(rotation), m_relativeScale(scale), m_parent(nullptr),
      m_id(id), m_sceneManager(nullptr), m_triangleSelector(nullptr), m_automaticCulling(EAC_BOX), m_options(0),
      m_flags(SETTER_BITS), m_isVisible(1), m_debugDataVisible(EDS_OFF), m_gameData(nullptr), m_cameraOffset(0.0f),
      m_renderingLayer(0)
{
    updateAbsolutePosition(false);
}

// m_parent stays null until addChild sets it through setParent. The parent then holds a reference,
// and the absolute transformation below already includes the parent's.
ISceneNode::ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
                       const core::quaternion& rotation, const core::vector3df& scale)
    : m_relativeTranslation(position), m_relativeRotation(rotation), m_relativeScale(scale), m_parent(nullptr),
      m_id(id), m_sceneManager(mgr), m_triangleSelector(nullptr), m_automaticCulling(EAC_BOX), m_options(0),
      m_flags(SETTER_BITS), m_isVisible(1), m_debugDataVisible(EDS_OFF), m_gameData(nullptr), m_cameraOffset(0.0f),
      m_renderingLayer(0)
{
    if (parent)
        parent->addChild(this);
    updateAbsolutePosition(false);
}

ISceneNode::~ISceneNode()
{
    // Children are released first. Each loses its parent and scene manager pointers before its
    // drop, so a child that lives on does not point back here.
    removeAll();
    if (m_triangleSelector)
        m_triangleSelector->drop();
    m_triangleSelector = nullptr;
    // Normally empty by now (onDelete ran); a node destroyed without its last drop still releases them.
    removeBindedAnimators();
    removeAnimators();
}

void ISceneNode::onDelete()
{
    removeBindedAnimators();
    removeAnimators();
}

// ---- Per-frame walks -------------------------------------------------------------------------

void ISceneNode::OnRegisterSceneNode()
{
    // An invisible node stops the walk, and none of its descendants are registered.
    if (!m_isVisible)
        return;
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->OnRegisterSceneNode();
}

void ISceneNode::OnAnimate(u32 timeMs)
{
    // A frozen or invisible node skips its animators, its transform update and its whole subtree.
    if (!m_isVisible || (m_options & ESNO_FREEZE))
        return;
    for (ISceneNodeAnimatorList::Iterator it = m_animators.begin(); it != m_animators.end(); ++it)
        (*it)->animateNode(this, timeMs);
    // Animators run first, so their changes to position, rotation or scale reach the absolute
    // transformation in the same frame. Children then update against it.
    updateAbsolutePosition(false);
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->OnAnimate(timeMs);
    // This bit is cleared only after every child has read it through updateAbsolutePosition.
    // Clearing it earlier would keep unchanged children on the old parent transformation.
    m_flags &= ~static_cast<u32>(ESNF_ABSOLUTE_CHANGED);
}

void ISceneNode::OnUpdateTime(u32 timeMs)
{
    if (!m_isVisible || (m_options & ESNO_FREEZE))
        return;
    for (ISceneNodeAnimatorList::Iterator it = m_animators.begin(); it != m_animators.end(); ++it)
        (*it)->updateTime(timeMs);
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->OnUpdateTime(timeMs);
}

// ---- Simple state ----------------------------------------------------------------------------

void ISceneNode::setName(const c8* name)
{
    // A null name is stored as an empty string.
    m_name = name ? name : "";
}

// Sets or clears any bits in m_flags, not only animation bits. deserializeAttributes uses it for
// ESNF_DEBUG_OBJECT.
void ISceneNode::setIsAnimated(u32 flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~flag;
}

void ISceneNode::SetOption(u32 option, bool on)
{
    if (on)
        m_options |= option;
    else
        m_options &= ~option;
}

void ISceneNode::setScale(const core::vector3df& scale)
{
    // The setters leave the cached matrices alone. The change shows at the next
    // getRelativeTransformation or updateAbsolutePosition.
    m_relativeScale = scale;
    m_flags |= ESNF_SCALE_CHANGED;
}

void ISceneNode::setRotation(const core::quaternion& rotation)
{
    m_relativeRotation = rotation;
    m_flags |= ESNF_ROTATION_CHANGED;
}

void ISceneNode::setPosition(const core::vector3df& position)
{
    m_relativeTranslation = position;
    m_flags |= ESNF_POSITION_CHANGED;
}

void ISceneNode::setTriangleSelector(ITriangleSelector* selector)
{
    // Grabbing before dropping keeps a selector that is already held from reaching zero references
    // when it is set again.
    if (selector)
        selector->grab();
    if (m_triangleSelector)
        m_triangleSelector->drop();
    m_triangleSelector = selector;
}

video::SMaterial& ISceneNode::getMaterial(u32 /*i*/)
{
    return placeholderMaterial();
}

// ---- Transformations -------------------------------------------------------------------------

bool ISceneNode::isUnitScale(const core::vector3df& scale)
{
    return core::equals(scale.X, 1.0f) && core::equals(scale.Y, 1.0f) && core::equals(scale.Z, 1.0f);
}

const core::matrix4& ISceneNode::getRelativeTransformation() const
{
    // With no change bit set, the cached matrix is returned as is.
    if (!(m_flags & RELATIVE_CHANGE_BITS))
        return m_relativeTransformation;

    // Rotation, scale or the two animation bits rebuild the 3x3 part from the quaternion.
    // Otherwise only the translation below is rewritten.
    if (m_flags & FULL_REBUILD_BITS)
    {
        m_relativeRotation.getMatrix(m_relativeTransformation);
        if (!isUnitScale(m_relativeScale))
        {
            // Each axis's three elements are multiplied by that axis's scale. With scale (2, 1,
            // 1), elements 0 to 2 double.
            f32* m = m_relativeTransformation.pointer();
            const f32 s[3] = {m_relativeScale.X, m_relativeScale.Y, m_relativeScale.Z};
            for (u32 axis = 0; axis < 3; ++axis)
                for (u32 k = 0; k < 3; ++k)
                    m[axis * 4 + k] *= s[axis];
        }
    }
    // Only the translation changed (or is animated): the rest of the cache stands.
    m_relativeTransformation.setTranslation(m_relativeTranslation);
    // Only the setter bits are cleared. The animation bits stay, so an animated node rebuilds on
    // every read.
    m_flags &= ~SETTER_BITS;
    return m_relativeTransformation;
}

// Each setter only stores its value and marks its bit, so their order does not matter.
void ISceneNode::setTransformFromMatrix(const core::matrix4& mat)
{
    setPosition(mat.getTranslation());
    setRotation(core::quaternion(mat));
    setScale(mat.getScale());
}

// The given matrix becomes the cache and the setter bits are cleared. The next read therefore
// returns mat itself, not a matrix rebuilt from its decomposed parts.
void ISceneNode::setRelativeTransformation(const core::matrix4& mat)
{
    setTransformFromMatrix(mat);
    m_relativeTransformation = mat;
    m_flags &= ~SETTER_BITS;
}

void ISceneNode::setAbsoluteTransformation(const core::matrix4& mat)
{
    // Children see ESNF_ABSOLUTE_CHANGED at their next update. This node's own relative parts stay
    // as they were, and a later change to them replaces mat.
    m_absoluteTransformation = mat;
    m_flags |= ESNF_ABSOLUTE_CHANGED;
}

// Both matrices are read as affine and column-major, using only their upper three rows. Out's
// fourth row becomes 0, 0, 0, 1. The parent's translation (elements 12 to 14) is added only to the
// fourth column. Out is written while the inputs are still read, so it must be a distinct matrix.
void ISceneNode::multiplyAffine(const core::matrix4& parent, const core::matrix4& relative, core::matrix4& out)
{
    f32* o = out.pointer();
    for (u32 c = 0; c < 4; ++c)
    {
        for (u32 r = 0; r < 3; ++r)
        {
            f32 sum =
                parent[r] * relative[c * 4] + parent[4 + r] * relative[c * 4 + 1] + parent[8 + r] * relative[c * 4 + 2];
            if (c == 3)
                sum += parent[12 + r];
            o[c * 4 + r] = sum;
        }
        o[c * 4 + 3] = (c == 3) ? 1.0f : 0.0f;
    }
}

void ISceneNode::updateAbsolutePosition(bool recursive)
{
    // A parent whose ESNF_ABSOLUTE_CHANGED is still set forces a rebuild here, even when this node
    // has no change of its own.
    const bool parentChanged = m_parent && (m_parent->m_flags & ESNF_ABSOLUTE_CHANGED);
    const u32 ownChanges = RELATIVE_CHANGE_BITS | ESNF_PARENT_CHANGED;
    if (parentChanged || (m_flags & ownChanges))
    {
        if (!m_parent)
        {
            // A root's absolute transformation is its relative one.
            m_absoluteTransformation = getRelativeTransformation();
        }
        else
        {
            const core::matrix4& p = m_parent->getAbsoluteTransformation();
            const core::matrix4& r = getRelativeTransformation();
            // When either side reports identity, the other is copied and the affine product is
            // skipped.
            if (p.getDefinitelyIdentityMatrix())
                m_absoluteTransformation = r;
            else if (r.getDefinitelyIdentityMatrix())
                m_absoluteTransformation = p;
            else
                multiplyAffine(p, r, m_absoluteTransformation);
        }
        // The box cache is marked stale so getTransformedBoundingBox recomputes it lazily. The
        // parent-changed bit is consumed here.
        m_flags |= ESNF_ABSOLUTE_CHANGED | ESNF_TRANSFORMED_BOX_STALE;
        m_flags &= ~static_cast<u32>(ESNF_PARENT_CHANGED);
    }

    // Recursion visits every child even when this node did not change, since each child checks its
    // own bits and its parent's.
    if (recursive)
        for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
            (*it)->updateAbsolutePosition(true);
}

const core::aabbox3df& ISceneNode::getTransformedBoundingBox() const
{
    // The transformed box is kept until the next rebuild of the absolute transformation marks it
    // stale again.
    if (m_flags & ESNF_TRANSFORMED_BOX_STALE)
    {
        m_transformedBoundingBox = getBoundingBox();
        m_absoluteTransformation.transformBoxEx(m_transformedBoundingBox);
        m_flags &= ~static_cast<u32>(ESNF_TRANSFORMED_BOX_STALE);
    }
    return m_transformedBoundingBox;
}

// ---- Hierarchy -------------------------------------------------------------------------------

void ISceneNode::addChild(ISceneNode* child)
{
    // Null and self are ignored. The grab keeps the child alive while its old parent drops it.
    // Re-adding an existing child moves it to the end of the list.
    if (!child || child == this)
        return;
    child->grab();
    // This detaches the child from its old parent. The remove inside setParent then finds no
    // parent.
    child->remove();
    m_children.push_back(child);
    child->setParent(this);
}

void ISceneNode::setParent(ISceneNode* newParent)
{
    // Bracketing with grab and drop keeps this node alive while remove() drops the old parent's
    // reference, which may be the last one.
    grab();
    remove();
    m_flags |= ESNF_PARENT_CHANGED;
    m_parent = newParent;
    // On a different scene manager, the whole subtree moves to it. Each node's
    // onChangedSceneManager runs, with this node last. A null parent keeps the current manager.
    if (newParent && newParent->m_sceneManager != m_sceneManager)
    {
        m_sceneManager = newParent->m_sceneManager;
        for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
            (*it)->setSceneManager(m_sceneManager);
        onChangedSceneManager();
    }
    drop();
}

bool ISceneNode::removeChild(ISceneNode* child)
{
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
    {
        if (*it != child)
            continue;
        // The pointers are cleared before the drop, which may destroy the child. Only the first
        // match is removed.
        child->m_parent = nullptr;
        child->m_sceneManager = nullptr;
        m_children.erase(it);
        child->drop();
        return true;
    }
    return false;
}

void ISceneNode::removeAll()
{
    // Swapping the list out first means m_children is already empty while children are dropped.
    ISceneNodeList detached;
    detached.swap(m_children);
    for (ISceneNodeList::Iterator it = detached.begin(); it != detached.end(); ++it)
    {
        (*it)->m_parent = nullptr;
        (*it)->m_sceneManager = nullptr;
        (*it)->drop();
    }
}

void ISceneNode::remove()
{
    if (m_parent)
        m_parent->removeChild(this);
}

void ISceneNode::setSceneManager(ISceneManager* mgr)
{
    m_sceneManager = mgr;
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->setSceneManager(mgr);
    onChangedSceneManager();
}

// ---- Animators -------------------------------------------------------------------------------

void ISceneNode::addAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    // The animator is in the list and grabbed before onBind is called.
    m_animators.push_back(animator);
    animator->grab();
    animator->onBind(this);
}

void ISceneNode::unbindFirst(ISceneNodeAnimatorList& list, ISceneNodeAnimator* animator)
{
    // The animator is erased before onUnbind and drop, so the list no longer holds it if the drop
    // destroys it. Only the first match goes.
    for (ISceneNodeAnimatorList::Iterator it = list.begin(); it != list.end(); ++it)
    {
        if (*it != animator)
            continue;
        list.erase(it);
        animator->onUnbind(this);
        animator->drop();
        return;
    }
}

void ISceneNode::unbindAll(ISceneNodeAnimatorList& list)
{
    // Swapping first leaves the member list empty while the animators are unbound and dropped.
    ISceneNodeAnimatorList detached;
    detached.swap(list);
    for (ISceneNodeAnimatorList::Iterator it = detached.begin(); it != detached.end(); ++it)
    {
        (*it)->onUnbind(this);
        (*it)->drop();
    }
}

void ISceneNode::removeAnimator(ISceneNodeAnimator* animator)
{
    unbindFirst(m_animators, animator);
}

void ISceneNode::removeAnimators()
{
    unbindAll(m_animators);
}

void ISceneNode::addBindedAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    // Duplicates are refused here, unlike addAnimator, which appends and grabs the same animator
    // again.
    for (ISceneNodeAnimatorList::Iterator it = m_bindedAnimators.begin(); it != m_bindedAnimators.end(); ++it)
        if (*it == animator)
            return;
    animator->grab();
    m_bindedAnimators.push_back(animator);
}

void ISceneNode::removeBindedAnimator(ISceneNodeAnimator* animator)
{
    unbindFirst(m_bindedAnimators, animator);
}

void ISceneNode::removeBindedAnimators()
{
    unbindAll(m_bindedAnimators);
}

// ---- Materials -------------------------------------------------------------------------------

void ISceneNode::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool on)
{
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setFlag(flag, on);
}

void ISceneNode::setMaterialTexture(u32 textureLayer, video::ITexture* texture)
{
    // An out-of-range layer is ignored for every material.
    if (textureLayer >= video::MATERIAL_MAX_TEXTURES)
        return;
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setTexture(textureLayer, texture);
}

void ISceneNode::setMaterialType(video::E_MATERIAL_TYPE newType)
{
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setMaterialType(newType);
}

// ---- Lookups ---------------------------------------------------------------------------------

ISceneNode* ISceneNode::findByText(const c8* (ISceneNode::*getter)() const, const c8* text)
{
    // The search is depth-first: this node, then its children in list order. The first match wins.
    if (sameText((this->*getter)(), text))
        return this;
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        if (ISceneNode* found = (*it)->findByText(getter, text))
            return found;
    return nullptr;
}

ISceneNode* ISceneNode::getSceneNodeFromName(const c8* name)
{
    return findByText(&ISceneNode::getName, name);
}

ISceneNode* ISceneNode::getSceneNodeFromUID(const c8* uid)
{
    return findByText(&ISceneNode::getUID, uid);
}

ISceneNode* ISceneNode::getSceneNodeFromScopeID(const c8* scopeId)
{
    return findByText(&ISceneNode::getScopeID, scopeId);
}

ISceneNode* ISceneNode::getSceneNodeFromType(ESCENE_NODE_TYPE type)
{
    // ESNT_ANY matches the starting node, so it returns this.
    if (type == ESNT_ANY || getType() == type)
        return this;
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        if (ISceneNode* found = (*it)->getSceneNodeFromType(type))
            return found;
    return nullptr;
}

void ISceneNode::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes)
{
    // ESNT_ANY collects the whole subtree, this node included.
    if (type == ESNT_ANY || getType() == type)
        outNodes.push_back(this);
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->getSceneNodesFromType(type, outNodes);
}

// ---- Copies ----------------------------------------------------------------------------------

void ISceneNode::cloneMembers(ISceneNode* source)
{
    // The flags are copied too, so the source's pending change bits and cached matrices carry
    // over. The parent, m_options, m_gameData, camera offset, rendering layer and bound animators
    // are not copied, and the scene manager is left null.
    m_name = source->m_name;
    m_absoluteTransformation = source->m_absoluteTransformation;
    m_relativeTransformation = source->m_relativeTransformation;
    m_relativeTranslation = source->m_relativeTranslation;
    m_relativeRotation = source->m_relativeRotation;
    m_relativeScale = source->m_relativeScale;
    m_id = source->m_id;
    // setTriangleSelector is used so the shared selector gains a reference for this node.
    setTriangleSelector(source->m_triangleSelector);
    m_automaticCulling = source->m_automaticCulling;
    m_debugDataVisible = source->m_debugDataVisible;
    m_flags = source->m_flags;
    m_isVisible = source->m_isVisible;
    m_sceneManager = nullptr;

    for (ISceneNodeList::Iterator it = source->m_children.begin(); it != source->m_children.end(); ++it)
    {
        // A child whose clone is null is left out. The drop releases clone's reference, leaving
        // the one addChild took.
        ISceneNode* copy = (*it)->clone();
        if (!copy)
            continue;
        addChild(copy);
        copy->drop();
    }
    for (ISceneNodeAnimatorList::Iterator it = source->m_animators.begin(); it != source->m_animators.end(); ++it)
    {
        // The drop releases createClone's reference, leaving the one addAnimator took. A null
        // clone is skipped.
        ISceneNodeAnimator* copy = (*it)->createClone();
        if (!copy)
            continue;
        addAnimator(copy);
        copy->drop();
    }
}

ISceneNode* ISceneNode::completeClone(ISceneNode* copy, ISceneNode* newParent)
{
    // When newParent is given, the copy's own reference is dropped, and whatever newParent holds
    // keeps it alive.
    copy->cloneMembers(this);
    if (newParent)
        copy->drop();
    return copy;
}

// ---- Attributes ------------------------------------------------------------------------------

void ISceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    out->addString("Name", m_name.c_str());
    out->addInt("Id", m_id);
    out->addVector3d("Position", getPosition());
    out->addQuaternion("Rotation", getRotation());
    out->addVector3d("Scale", getScale());
    out->addBool("Visible", isVisible());
    // By value name, so that every culling value reads back as itself; others become an empty literal.
    out->addEnum("AutomaticCulling", cullingNameIndex(m_automaticCulling), AutomaticCullingNames);
    out->addInt("DebugDataVisible", m_debugDataVisible);
    out->addBool("IsDebugObject", isDebugObject());
    // This is an exact comparison with EARWF_FOR_EDITOR, not a bit test. Reading uses the same
    // test.
    if (options && options->Flags == io::EARWF_FOR_EDITOR)
    {
        out->addFloat("Camera Offset", getCameraOffset());
        out->addInt("Rendering Layer", getRenderingLayer());
    }
}

void ISceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    m_name = in->getAttributeAsString("Name");
    m_id = in->getAttributeAsInt("Id");
    setPosition(in->getAttributeAsVector3d("Position"));

    core::quaternion rotation;
    // A Rotation stored as vector3d is read as Euler degrees. For example, (0, 90, 0) gives Y = 90
    // * 0.017453294 ≈ 1.5708 radians.
    const wchar_t* rotationKind = in->getAttributeTypeString("Rotation");
    if (rotationKind && std::wcscmp(rotationKind, L"vector3d") == 0)
    {
        const core::vector3df degrees = in->getAttributeAsVector3d("Rotation");
        rotation.set(degrees.X * DEGREES_TO_RADIANS, degrees.Y * DEGREES_TO_RADIANS, degrees.Z * DEGREES_TO_RADIANS);
    }
    else
    {
        rotation = in->getAttributeAsQuaternion("Rotation");
    }
    setRotation(rotation);
    setScale(in->getAttributeAsVector3d("Scale"));

    m_isVisible = in->getAttributeAsBool("Visible") ? 1 : 0;

    const s32 cullingIndex = in->getAttributeAsEnumeration("AutomaticCulling", AutomaticCullingNames);
    // An unknown name gives index -1 and stores static_cast<u32>(-1), which is 0xFFFFFFFF.
    m_automaticCulling = cullingIndex >= 0 ? AutomaticCullingValues[cullingIndex] : static_cast<u32>(-1);

    m_debugDataVisible = in->getAttributeAsInt("DebugDataVisible");
    // The debug-object state lives in m_flags and is set through setIsAnimated.
    setIsAnimated(ESNF_DEBUG_OBJECT, in->getAttributeAsBool("IsDebugObject"));

    if (options && options->Flags == io::EARWF_FOR_EDITOR)
    {
        setCameraOffset(in->getAttributeAsFloat("Camera Offset"));
        setRenderingLayer(in->getAttributeAsInt("Rendering Layer"));
    }
    // The setters only marked change bits, so this rebuilds the absolute transformation now. It
    // does not recurse, and children pick the change up at their own next update.
    updateAbsolutePosition(false);
}
} // namespace scene
} // namespace irr
