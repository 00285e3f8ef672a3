// Collision and gravity for a moving node against a world's triangles.
#pragma once

#include "ISceneNodeAnimatorCollisionResponse.h"
#include "Triangle3d.h"

namespace irr
{
namespace scene
{
// Forward declaration for the non-owning manager pointer.
class ISceneManager;

class CSceneNodeAnimatorCollisionResponse : public ISceneNodeAnimatorCollisionResponse
{
public:
    //! gravityPerSecond is stored per millisecond. The world is held; the node and manager are not.
    CSceneNodeAnimatorCollisionResponse(ISceneManager* manager, ITriangleSelector* world, ISceneNode* object,
                                        const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
                                        const core::vector3df& ellipsoidTranslation, f32 slidingValue);
    ~CSceneNodeAnimatorCollisionResponse() override;

    bool isFalling() const override { return m_falling; }
    void setEllipsoidRadius(const core::vector3df& radius) override { m_radius = radius; }
    core::vector3df getEllipsoidRadius() const override { return m_radius; }
    // Stores the value as given, with no per-second conversion, unlike the constructor.
    void setGravity(const core::vector3df& gravity) override { m_gravity = gravity; }
    core::vector3df getGravity() const override { return m_gravity; }
    void setEllipsoidTranslation(const core::vector3df& translation) override { m_translation = translation; }
    core::vector3df getEllipsoidTranslation() const override { return m_translation; }
    void setWorld(ITriangleSelector* newWorld) override;
    ITriangleSelector* getWorld() const override { return m_world; }

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_COLLISION_RESPONSE; }

private:
    //! Starts over with this node: its position, its kind and a fresh fall.
    void follow(ISceneNode* node);

    // The node's position after the last frame. The next frame subtracts it to get the motion.
    core::vector3df m_lastPosition;
    core::vector3df m_radius;
    // Per millisecond. Scaled by the fall factor each frame while falling.
    core::vector3df m_gravity;
    // The offset from the node's position to the ellipsoid centre: centre = position -
    // translation.
    core::vector3df m_translation;
    ITriangleSelector* m_world;
    // The node being moved. It is not held.
    ISceneNode* m_object;
    ISceneManager* m_sceneManager;
    // The time of the last animateNode call, used to get the frame length.
    u32 m_lastTime;
    // When the current fall began. It sets how fast the fall has become.
    u32 m_fallingStartTime;
    f32 m_slidingValue;
    // Taken from each collision result. It starts the fall clock when it turns on.
    bool m_falling;
    // Decided in follow from the node's type. It enables the target correction.
    bool m_isCamera;
    // When true, a colliding camera's target moves with it. Starts true.
    bool m_animateCameraTarget;
    // Copied each frame as the triangle argument of the collision query.
    core::triangle3df m_refTriangle;
};
} // namespace scene
} // namespace irr
