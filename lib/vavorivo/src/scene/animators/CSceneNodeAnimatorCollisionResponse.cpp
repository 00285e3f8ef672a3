// The collision response animator.
#include "scene/animators/CSceneNodeAnimatorCollisionResponse.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "MemHint.h"
#include "OsServices.h"

namespace irr
{
namespace scene
{
CSceneNodeAnimatorCollisionResponse::CSceneNodeAnimatorCollisionResponse(
    ISceneManager* manager, ITriangleSelector* world, ISceneNode* object, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
    : m_radius(ellipsoidRadius), m_gravity(gravityPerSecond * 0.001f), m_translation(ellipsoidTranslation),
      m_world(world), m_object(nullptr), m_sceneManager(manager), m_lastTime(0), m_fallingStartTime(0),
      m_slidingValue(slidingValue), m_falling(false), m_isCamera(false), m_animateCameraTarget(true),
      m_refTriangle(core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(0, 0, 0))
{
    if (m_world)
        m_world->grab();
    // follow sets the node and starts the clocks, even when the node is null.
    follow(object);
}

CSceneNodeAnimatorCollisionResponse::~CSceneNodeAnimatorCollisionResponse()
{
    if (m_world)
        m_world->drop();
}

void CSceneNodeAnimatorCollisionResponse::follow(ISceneNode* node)
{
    m_object = node;
    if (node)
    {
        m_lastPosition = node->getPosition();
        m_isCamera = node->getType() == ESNT_CAMERA;
    }
    m_lastTime = m_fallingStartTime = os::Timer::getTime();
}

void CSceneNodeAnimatorCollisionResponse::setWorld(ITriangleSelector* newWorld)
{
    // The fall restarts against the new world. The new world is grabbed before the old one is
    // dropped, so passing the current world again does not release it.
    m_falling = false;
    m_lastTime = m_fallingStartTime = os::Timer::getTime();
    if (newWorld)
        newWorld->grab();
    if (m_world)
        m_world->drop();
    m_world = newWorld;
}

void CSceneNodeAnimatorCollisionResponse::animateNode(ISceneNode* node, u32 timeMs)
{
    if (node != m_object)
    {
        // The first frame on a new node only records its state and moves nothing.
        follow(node);
        return;
    }
    if (!m_world || !m_object)
        return;

    const u32 previous = m_lastTime;
    m_lastTime = timeMs;
    core::vector3df pos = m_object->getPosition();
    // How far other code moved the node since the last frame. The collision query redoes that move
    // against the world.
    const core::vector3df motion = pos - m_lastPosition;
    // The fall speeds up with its duration times the frame time; formed in 64 bits so that a long
    // fall does not wrap around.
    f32 factor = 1.0f;
    if (m_falling)
        factor = static_cast<f32>(static_cast<u64>(timeMs - m_fallingStartTime) * static_cast<u64>(timeMs - previous));
    const core::vector3df gravityMotion = m_gravity * factor;

    // The collision query is skipped when neither the node nor gravity moves it.
    if (!(motion + gravityMotion).equals(core::vector3df(0.0f, 0.0f, 0.0f), 1e-6f))
    {
        core::triangle3df triangle = m_refTriangle;
        bool falling = false;
        // The ellipsoid centre is the last position minus the translation. The result gets the
        // translation added back.
        pos = m_sceneManager->getSceneCollisionManager()->getCollisionResultPosition(
                  m_world, m_lastPosition - m_translation, m_radius, motion, triangle, falling, m_slidingValue,
                  gravityMotion) +
              m_translation;
        if (!falling)
            m_falling = false;
        else
        {
            // The fall start is recorded only on the frame the node begins falling, so the
            // acceleration keeps growing through the fall.
            if (!m_falling)
                m_fallingStartTime = timeMs;
            m_falling = true;
        }
        m_object->setPosition(pos);
    }

    if (m_animateCameraTarget && m_isCamera)
    {
        ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(m_object);
        // Shifts the target by how far the collision moved the camera away from where its own
        // motion took it. This keeps the look direction the same.
        camera->setTarget(camera->getTarget() + (camera->getPosition() - m_lastPosition - motion));
    }
    // The position is read back from the node, so the next frame's motion is measured from what
    // was actually set.
    m_lastPosition = m_object->getPosition();
}

void CSceneNodeAnimatorCollisionResponse::serializeAttributes(io::IAttributes* out,
                                                              io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Radius", m_radius);
    // Gravity is written and read as the stored per-millisecond value.
    out->addVector3d("Gravity", m_gravity);
    out->addVector3d("Translation", m_translation);
    out->addBool("AnimateCameraTarget", m_animateCameraTarget);
}

void CSceneNodeAnimatorCollisionResponse::deserializeAttributes(io::IAttributes* in,
                                                                io::SAttributeReadWriteOptions* /*options*/)
{
    m_radius = in->getAttributeAsVector3d("Radius");
    m_gravity = in->getAttributeAsVector3d("Gravity");
    m_translation = in->getAttributeAsVector3d("Translation");
    m_animateCameraTarget = in->getAttributeAsBool("AnimateCameraTarget");
}

ISceneNodeAnimator* CSceneNodeAnimatorCollisionResponse::createClone()
{
    // Gravity is multiplied back by 1000 because the constructor divides by 1000. The clone
    // follows the same node and world.
    return new (MemHint(0)) CSceneNodeAnimatorCollisionResponse(m_sceneManager, m_world, m_object, m_radius,
                                                                m_gravity * 1000.0f, m_translation, m_slidingValue);
}
} // namespace scene
} // namespace irr
