// The base of every scene node: its place in the tree, its transformations, animators, culling and
// attribute exchange.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreList.h"
#include "CoreString.h"
#include "ECullingTypes.h"
#include "EDebugSceneTypes.h"
#include "ESceneNodeTypes.h"
#include "IAttributeExchangingObject.h"
#include "ISceneNodeAnimator.h"
#include "ITriangleSelector.h"
#include "Matrix4.h"
#include "Quaternion.h"
#include "SMaterial.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;

typedef core::list<ISceneNode*> ISceneNodeList;
typedef core::list<ISceneNodeAnimator*> ISceneNodeAnimatorList;

//! Option bits of a node (SetOption).
enum E_OPTION_FLAG : u32
{
    //! The node's OnAnimate and OnUpdateTime return at once: nothing below it runs.
    ESNO_FREEZE = 1
};

//! Bits of a node's change and state flags.
enum E_SCENE_NODE_FLAG : u32
{
    //! Animation marks: while either is set, every reading of the relative transformation rebuilds it.
    ESNF_ANIMATED_1 = 0x01,
    ESNF_ANIMATED_2 = 0x02,
    //! Animation mark: while set, every reading of the relative transformation refreshes its translation.
    ESNF_ANIMATED_TRANSLATION = 0x04,
    ESNF_SCALE_CHANGED = 0x08,
    ESNF_ROTATION_CHANGED = 0x10,
    ESNF_POSITION_CHANGED = 0x20,
    //! The absolute transformation changed this frame; children recompute when they see it.
    ESNF_ABSOLUTE_CHANGED = 0x40,
    //! The parent link changed.
    ESNF_PARENT_CHANGED = 0x80,
    //! The node is a debug object; scene files skip it.
    ESNF_DEBUG_OBJECT = 0x100,
    //! The cached world box is stale.
    ESNF_TRANSFORMED_BOX_STALE = 0x200
};

//! A node starts with one reference, which its creator drops once the node is attached (the parent
//! then holds it). Setters only mark what changed; the relative and absolute transformations and the
//! world box are rebuilt when next needed.
class ISceneNode : public virtual io::IAttributeExchangingObject
{
public:
    //! A node without parent and scene manager; it receives the manager when it is attached.
    ISceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
               const core::quaternion& rotation = core::quaternion(),
               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! Stores the manager and, when a parent is given, has the parent add the new node.
    ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
               const core::vector3df& position = core::vector3df(0, 0, 0),
               const core::quaternion& rotation = core::quaternion(),
               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ISceneNode(const ISceneNode&) = delete;
    ISceneNode& operator=(const ISceneNode&) = delete;

    //! Writes name, id, position, rotation, scale, visibility, culling and debug state; the editor
    //! options (flags exactly 2) add the camera offset and the rendering layer.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads what serializeAttributes writes; a "Rotation" stored as a vector is read as Euler angles
    //! in degrees.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Releases the children and the triangle selector.
    ~ISceneNode() override;

    //! Registers the visible subtree for drawing; the base only walks the children.
    virtual void OnRegisterSceneNode();

    //! Runs the animators, updates the absolute transformation and animates the children, unless the
    //! node is invisible or frozen.
    virtual void OnAnimate(u32 timeMs);

    //! Gives the time to the animators and the children, unless the node is invisible or frozen.
    virtual void OnUpdateTime(u32 timeMs);

    //! Draws the node for one registered entry; renderData is what was given at registration.
    virtual void render(void* renderData) = 0;

    //! Vertex count of a registered entry (the last key of the solid order); -1 when unknown.
    virtual s32 getRenderVertexCount(void* /*renderData*/) { return -1; }

    virtual const c8* getName() const { return m_name.c_str(); }

    //! A null name empties the name.
    virtual void setName(const c8* name);
    virtual void setName(const core::stringc& name) { m_name = name; }

    //! The node's box in its own space.
    virtual const core::aabbox3df& getBoundingBox() const = 0;

    //! The node's box in world space, rebuilt after the absolute transformation changed.
    virtual const core::aabbox3df& getTransformedBoundingBox() const;

    virtual const core::matrix4& getAbsoluteTransformation() const { return m_absoluteTransformation; }

    //! Copies the matrix (identity mark included) and marks the absolute transformation as changed.
    virtual void setAbsoluteTransformation(const core::matrix4& mat);

    //! The matrix of position, rotation and scale, rebuilt when one of them changed.
    virtual const core::matrix4& getRelativeTransformation() const;

    //! Takes position, rotation and scale from the matrix and keeps the matrix as it is.
    virtual void setRelativeTransformation(const core::matrix4& mat);

    virtual bool isVisible() const { return m_isVisible != 0; }

    //! The address of the visibility value.
    virtual s32* getVisibility() { return &m_isVisible; }

    //! Stores the value only (notifyVisibilityChanged is not called).
    virtual void setVisible(bool isVisible) { m_isVisible = isVisible ? 1 : 0; }

    //! Whether any of the given flag bits is set.
    virtual bool isAnimated(u32 flag) const { return (m_flags & flag) != 0; }

    //! Sets or clears the given flag bits.
    virtual void setIsAnimated(u32 flag, bool on);

    virtual s32 getID() const { return m_id; }
    virtual void setID(s32 id) { m_id = id; }

    //! Unique id and scope id; empty for the engine's own nodes.
    virtual const c8* getUID() const { return ""; }
    virtual const c8* getScopeID() const { return ""; }

    //! Takes a reference to the child, detaches it from its former parent and appends it; the child
    //! and its subtree take this node's scene manager. Null and the node itself are ignored.
    virtual void addChild(ISceneNode* child);

    //! Detaches a child and drops it; false when it is not a child of this node.
    virtual bool removeChild(ISceneNode* child);

    //! Detaches and drops every child.
    virtual void removeAll();

    //! Detaches the node from its parent, if any.
    virtual void remove();

    //! Appends and grabs the animator, then binds it to this node. Null is ignored.
    virtual void addAnimator(ISceneNodeAnimator* animator);

    //! Unbinds and drops the first occurrence of the animator.
    virtual void removeAnimator(ISceneNodeAnimator* animator);

    //! Unbinds and drops every animator.
    virtual void removeAnimators();

    //! Holds an animator for the node without running it. Null or one already held is ignored.
    virtual void addBindedAnimator(ISceneNodeAnimator* animator);
    virtual void removeBindedAnimator(ISceneNodeAnimator* animator);
    virtual void removeBindedAnimators();

    //! Material i, which the caller may change in place; valid for i below getMaterialCount(). A node
    //! without materials hands out a neutral placeholder whose changes do not last.
    virtual video::SMaterial& getMaterial(u32 i);
    virtual u32 getMaterialCount() const { return 0; }
    virtual void notifyMaterialChanged() {}

    virtual const core::vector3df& getScale() const { return m_relativeScale; }
    virtual void setScale(const core::vector3df& scale);
    virtual const core::quaternion& getRotation() const { return m_relativeRotation; }
    virtual void setRotation(const core::quaternion& rotation);
    virtual const core::vector3df& getPosition() const { return m_relativeTranslation; }
    virtual void setPosition(const core::vector3df& position);

    //! The translation of the absolute transformation.
    virtual core::vector3df getAbsolutePosition() const { return m_absoluteTransformation.getTranslation(); }

    //! E_DEBUG_SCENE_TYPE bits.
    virtual void setDebugDataVisible(s32 state) { m_debugDataVisible = state; }

    //! The user properties of nodes read from binary scenes; null here.
    virtual const void* getUserProperty() const { return nullptr; }
    virtual const c8* getUserPropertyStr() const { return nullptr; }

    virtual ITriangleSelector* getTriangleSelector() const { return m_triangleSelector; }

    //! Holds a reference to the new selector and releases the old one; null releases it.
    virtual void setTriangleSelector(ITriangleSelector* selector);

    //! Recomputes the absolute transformation when the parent's changed or something of this node
    //! did; recursive also updates every child.
    virtual void updateAbsolutePosition(bool recursive = false);

    virtual ESCENE_NODE_TYPE getType() const { return ESNT_UNKNOWN; }

    //! A copy holding one reference for the caller, or null for a kind that cannot be copied.
    virtual ISceneNode* clone() { return nullptr; }

    //! Free pointer for the game; the engine never reads it.
    virtual void setGameData(void* data) { m_gameData = data; }
    virtual void* getGameData() const { return m_gameData; }

    //! Added to the squared camera distance when the node's transparent entries are sorted.
    virtual void setCameraOffset(f32 offset) { m_cameraOffset = offset; }
    virtual f32 getCameraOffset() const { return m_cameraOffset; }

    //! Sort layer, used when the node registers with the layer 0x7FFFFFFF.
    virtual void setRenderingLayer(s32 layer) { m_renderingLayer = layer; }
    virtual s32 getRenderingLayer() const { return m_renderingLayer; }

    //! Hooks for node kinds.
    virtual void onMaterialChanged() {}
    virtual void resetTransform(bool /*recursive*/) {}

protected:
    //! Unbinds and releases every animator when the last reference goes.
    void onDelete() override;

public:
    //! Hook for node kinds; setVisible does not call it.
    virtual void notifyVisibilityChanged(bool /*visible*/) {}

    //! Called after the node's scene manager was replaced (after its children's).
    virtual void onChangedSceneManager() {}

    //! Sets or clears E_OPTION_FLAG bits.
    void SetOption(u32 option, bool on);

    ISceneNode* getParent() const { return m_parent; }
    const ISceneNodeList& getChildren() const { return m_children; }
    const ISceneNodeAnimatorList& getAnimators() const { return m_animators; }
    const ISceneNodeAnimatorList& getBindedAnimators() const { return m_bindedAnimators; }
    ISceneManager* getSceneManager() const { return m_sceneManager; }

    //! An E_CULLING_TYPE value; other values are never culled.
    void setAutomaticCulling(u32 state) { m_automaticCulling = state; }
    u32 getAutomaticCulling() const { return m_automaticCulling; }

    s32 isDebugDataVisible() const { return m_debugDataVisible; }
    bool isDebugObject() const { return (m_flags & ESNF_DEBUG_OBJECT) != 0; }

    // Operations on every material of the node (0 to getMaterialCount() - 1).
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool on);
    //! Layers 0 to 3; any other layer does nothing.
    void setMaterialTexture(u32 textureLayer, video::ITexture* texture);
    void setMaterialType(video::E_MATERIAL_TYPE newType);

    void setPosition(f32 x, f32 y, f32 z) { setPosition(core::vector3df(x, y, z)); }

    // Pre-order searches of the node and its subtree; null when nothing matches. Names and ids are
    // compared ignoring ASCII case; ESNT_ANY matches every node.
    ISceneNode* getSceneNodeFromName(const c8* name);
    ISceneNode* getSceneNodeFromUID(const c8* uid);
    ISceneNode* getSceneNodeFromScopeID(const c8* scopeId);
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type);

    //! Appends every node of the subtree of that type (every node for ESNT_ANY), in pre-order.
    void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes);

    //! Copies the source's name, transformations, id, triangle selector, culling, debug state, flags
    //! and visibility, clears the scene manager, and adds copies of the source's children and
    //! animators (those that can be copied).
    void cloneMembers(ISceneNode* source);

    //! Gives the node and its whole subtree the manager; each node's hook runs after its children's.
    void setSceneManager(ISceneManager* mgr);

protected:
    //! The attach step of addChild: records the parent and takes over its scene manager.
    void setParent(ISceneNode* newParent);

    //! The defaults of a copy's target: this node's parent and scene manager where none is given.
    void resolveCloneTarget(ISceneNode*& newParent, ISceneManager*& newManager) const
    {
        if (!newParent)
            newParent = m_parent;
        if (!newManager)
            newManager = m_sceneManager;
    }

    //! The last steps of a kind's copy: the member copy, then, when the copy has a parent, the creation
    //! reference goes to it. Returns the copy.
    ISceneNode* completeClone(ISceneNode* copy, ISceneNode* newParent);

    //! Sets position, rotation and scale from a matrix (translation, rotation by the trace method,
    //! lengths of the basis columns); the change marks stay set.
    void setTransformFromMatrix(const core::matrix4& mat);

    core::stringc m_name;
    core::matrix4 m_absoluteTransformation;
    //! Cache of the matrix built from position, rotation and scale.
    mutable core::matrix4 m_relativeTransformation;
    core::vector3df m_relativeTranslation;
    core::quaternion m_relativeRotation;
    core::vector3df m_relativeScale;
    //! Cache of the world box.
    mutable core::aabbox3df m_transformedBoundingBox;
    ISceneNode* m_parent;
    ISceneNodeList m_children;
    ISceneNodeAnimatorList m_animators;
    ISceneNodeAnimatorList m_bindedAnimators;
    s32 m_id;
    ISceneManager* m_sceneManager;
    ITriangleSelector* m_triangleSelector;
    u32 m_automaticCulling;
    u32 m_options;
    //! E_SCENE_NODE_FLAG bits; the lazy rebuilds clear theirs from const readers.
    mutable u32 m_flags;
    s32 m_isVisible;
    s32 m_debugDataVisible;
    void* m_gameData;
    f32 m_cameraOffset;
    s32 m_renderingLayer;

private:
    //! Unbinds and drops the first occurrence of the animator in the list.
    void unbindFirst(ISceneNodeAnimatorList& list, ISceneNodeAnimator* animator);

    //! Unbinds and drops every animator of the list and empties it.
    void unbindAll(ISceneNodeAnimatorList& list);

    //! Pre-order search for the first node whose text (read by getter) equals text ignoring case.
    ISceneNode* findByText(const c8* (ISceneNode::*getter)() const, const c8* text);

    //! Whether every component lies within 1e-6 of 1.
    static bool isUnitScale(const core::vector3df& scale);

    //! The parent's absolute transformation times the relative one, as an affine product.
    static void multiplyAffine(const core::matrix4& parent, const core::matrix4& relative, core::matrix4& out);
};
} // namespace scene
} // namespace irr
