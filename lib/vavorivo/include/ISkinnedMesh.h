// The skeletal mesh: mesh buffers deformed by a hierarchy of joints that carry key-frame animation
// and vertex weights. Loaders build it with the create operations and call finalize; the animated
// mesh node then animates and skins it frame by frame.
#pragma once

#include "CoreArray.h"
#include "IAnimatedMesh.h"
#include "Matrix4.h"
#include "Quaternion.h"
#include "SSkinMeshBuffer.h"

namespace irr
{
namespace scene
{
class IBoneSceneNode;
class ISceneManager;
class ISceneNode;

//! How values between two keys are found.
enum E_INTERPOLATION_MODE : s32
{
    //! The value of the first key at or after the frame.
    EIM_CONSTANT = 0,
    //! Linear for positions and scales, spherical for rotations (the default).
    EIM_LINEAR,
    EIM_COUNT
};

class ISkinnedMesh : public IAnimatedMesh
{
public:
    //! How much one joint moves one vertex. The loader sets the buffer, the vertex and the strength;
    //! finalize fills the bind pose.
    struct SJointWeight
    {
        //! Index into the mesh's buffers.
        u16 BufferId = 0;
        u32 VertexId = 0;
        f32 Strength = 0.f;
        //! The vertex's position and normal when the weights were prepared.
        core::vector3df StaticPos;
        core::vector3df StaticNormal;
    };

    struct SJointPositionKey
    {
        f32 Frame = 0.f;
        core::vector3df Position;
    };

    struct SJointScaleKey
    {
        f32 Frame = 0.f;
        core::vector3df Scale;
    };

    struct SJointRotationKey
    {
        f32 Frame = 0.f;
        core::quaternion Rotation;
    };

    //! One joint; owned by the mesh and made only by createJoint. Keys of one list must be in rising
    //! frame order.
    struct SJoint
    {
        //! Matched by text against other meshes' joints.
        core::stringc Name;
        //! Relative to the parent joint; set by the loader.
        core::matrix4 LocalMatrix;
        core::array<SJoint*> Children;
        //! Buffers moved rigidly by this joint.
        core::array<u32> AttachedMeshes;
        core::array<SJointPositionKey> PositionKeys;
        core::array<SJointScaleKey> ScaleKeys;
        core::array<SJointRotationKey> RotationKeys;
        core::array<SJointWeight> Weights;
        //! The local matrix composed with every parent's (finalize).
        core::matrix4 GlobalMatrix;
        core::matrix4 GlobalAnimatedMatrix;
        core::matrix4 LocalAnimatedMatrix;
        core::vector3df AnimatedPosition;
        core::vector3df AnimatedScale;
        core::quaternion AnimatedRotation;
        //! The inverse bind matrix; a loader may set it, otherwise finalize computes it.
        core::matrix4 GlobalInversedMatrix;
        //! The joint whose keys animate this one: itself after finalize, another mesh's joint after
        //! useAnimationFrom, null when unmatched.
        SJoint* UseAnimationFrom = nullptr;
        //! When set, the local animated matrix is taken as the global animated matrix.
        bool GlobalSkinningSpace = false;
        //! Index of the key found last time in each list, tried first next time; -1 for none.
        s32 PositionHint = -1;
        s32 ScaleHint = -1;
        s32 RotationHint = -1;
    };

    ~ISkinnedMesh() override {}

    virtual u32 getJointCount() const = 0;

    //! The joint's name, or null for a number out of range.
    virtual const c8* getJointName(u32 number) const = 0;

    //! Index of the first joint of that name, or -1.
    virtual s32 getJointNumber(const c8* name) const = 0;

    //! Takes the key frames of another skinned mesh, joint by joint by name; true when every joint
    //! found a partner.
    virtual bool useAnimationFrom(const ISkinnedMesh* mesh) = 0;

    //! Whether skinning also turns the normals.
    virtual void updateNormalsWhenAnimating(bool on) = 0;

    virtual void setInterpolationMode(E_INTERPOLATION_MODE mode) = 0;

    //! Computes every joint's animated values for the frame, blended with the current ones by blend
    //! (1: replaced), and rebuilds the local animated matrices.
    virtual void animateMesh(f32 frame, f32 blend) = 0;

    //! Brings the global animated matrices up to date and, unless skinning is left to the hardware,
    //! deforms the buffers.
    virtual void skinMesh() = 0;

    //! Turns every buffer into tangent vertices and fills normals, tangents and binormals.
    virtual void convertMeshToTangents() = 0;

    //! Switches skinning on the processor off (true) or on; returns the state now in force.
    virtual bool setHardwareSkinning(bool on) = 0;

    virtual core::array<SSkinMeshBuffer*>& getMeshBuffers() = 0;
    virtual core::array<SJoint*>& getAllJoints() = 0;
    virtual const core::array<SJoint*>& getAllJoints() const = 0;

    //! Prepares the mesh once the loader is done.
    virtual void finalize() = 0;

    //! A new buffer owned by the mesh.
    virtual SSkinMeshBuffer* createBuffer() = 0;

    //! A new joint owned by the mesh, appended to the parent's children when a parent is given.
    virtual SJoint* createJoint(SJoint* parent = nullptr) = 0;

    // New records appended to a joint's lists (which may move: earlier pointers into the same list
    // become invalid); null for a null joint.
    virtual SJointWeight* createWeight(SJoint* joint) = 0;
    virtual SJointPositionKey* createPositionKey(SJoint* joint) = 0;
    virtual SJointScaleKey* createScaleKey(SJoint* joint) = 0;
    virtual SJointRotationKey* createRotationKey(SJoint* joint) = 0;

    //! True when the mesh has no animation.
    virtual bool isStatic() = 0;

    // Exchange with bone scene nodes; the node list is indexed like the joint list, and a missing or
    // null node leaves its joint alone.

    //! Copies the joints' local animated transformations and hints into the nodes.
    virtual void recoverJointsFromMesh(core::array<IBoneSceneNode*>& jointChildSceneNodes) = 0;

    //! Builds the joints' local animated matrices from the nodes and takes their hints.
    virtual void transferJointsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes) = 0;

    //! Takes the nodes' key search hints only.
    virtual void transferOnlyJointsHintsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes) = 0;

    //! Appends one bone node per joint to the list and hangs them below meshNode in the joint
    //! hierarchy; the parents hold the nodes.
    virtual void createJoints(core::array<IBoneSceneNode*>& jointChildSceneNodes, ISceneNode* meshNode,
                              ISceneManager* sceneManager) = 0;
};

} // namespace scene
} // namespace irr
