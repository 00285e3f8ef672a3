// The default animator factory.
#include "scene/animators/CDefaultSceneNodeAnimatorFactory.h"

#include "ICursorControl.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimatorCollisionResponse.h"
#include "MemHint.h"
#include "scene/animators/CSceneNodeAnimatorCameraFPS.h"
#include "scene/animators/CSceneNodeAnimatorCameraMaya.h"

#include <cstring>

namespace irr
{
namespace scene
{
// Entry i names the animator type whose enum value is i, because the name lookups below cast
// indices straight to ESCENE_NODE_ANIMATOR_TYPE and back. The trailing null ends the list and is
// not counted in TYPE_COUNT.
const c8* const SceneNodeAnimatorTypeNames[] = {"flyCircle",  "flyStraight", "followSpline",      "rotation",
                                                "texture",    "deletion",    "collisionResponse", "cameraFPS",
                                                "cameraMaya", nullptr};

namespace
{
// The number of names before the null in SceneNodeAnimatorTypeNames. It must stay in step with
// that table and with the switch in createSceneNodeAnimator.
constexpr u32 TYPE_COUNT = 9;
} // namespace

CDefaultSceneNodeAnimatorFactory::CDefaultSceneNodeAnimatorFactory(ISceneManager* manager,
                                                                   gui::ICursorControl* cursorControl)
    : m_manager(manager), m_cursorControl(cursorControl)
{
    // The factory holds the cursor control so it can hand it to the camera animators it makes. The
    // manager is not grabbed.
    if (m_cursorControl)
        m_cursorControl->grab();
}

CDefaultSceneNodeAnimatorFactory::~CDefaultSceneNodeAnimatorFactory()
{
    // Balances the grab taken in the constructor.
    if (m_cursorControl)
        m_cursorControl->drop();
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type,
                                                                              ISceneNode* target)
{
    ISceneNodeAnimator* made = nullptr;
    switch (type)
    {
    case ESNAT_FLY_CIRCLE:
        // Circles the origin at radius 10 with speed 0.001, about the +Y axis.
        made = m_manager->createFlyCircleAnimator(core::vector3df(0, 0, 0), 10.0f, 0.001f, core::vector3df(0, 1, 0));
        break;
    case ESNAT_FLY_STRAIGHT:
        made =
            m_manager->createFlyStraightAnimator(core::vector3df(0, 0, 0), core::vector3df(100, 100, 100), 10000, true);
        break;
    case ESNAT_FOLLOW_SPLINE:
    {
        core::array<core::vector3df> points;
        points.push_back(core::vector3df(0, 0, 0));
        points.push_back(core::vector3df(10, 5, 10));
        // The spline starts with two points, (0,0,0) and (10,5,10).
        made = m_manager->createFollowSplineAnimator(0, points, 1.0f, 0.5f);
        break;
    }
    case ESNAT_ROTATION:
        made = m_manager->createRotationAnimator(core::vector3df(0.3f, 0, 0));
        break;
    case ESNAT_TEXTURE:
    {
        core::array<video::ITexture*> textures;
        // Starts with an empty texture list and 250 ms per frame. A scene file's attributes are
        // expected to supply the textures.
        made = m_manager->createTextureAnimator(textures, 250, true);
        break;
    }
    case ESNAT_DELETION:
        made = m_manager->createDeleteAnimator(5000);
        break;
    case ESNAT_COLLISION_RESPONSE:
        // No world is passed, so the animator's animateNode returns early until a world is set.
        // Gravity of -100 per second is stored as -0.1 per millisecond.
        made = m_manager->createCollisionResponseAnimator(nullptr, target, core::vector3df(30, 60, 30),
                                                          core::vector3df(0, -100.0f, 0), core::vector3df(0, 0, 0),
                                                          0.0005f);
        break;
    case ESNAT_CAMERA_FPS:
        // No key map is passed, so the camera gets the arrow-key and J defaults. A move speed of
        // 500 units per second is stored as 0.5 per millisecond, and the jump speed is 0.
        made = new (MemHint(0)) CSceneNodeAnimatorCameraFPS(m_cursorControl, 100.0f, 500.0f, 0.0f, nullptr, 0, false);
        break;
    case ESNAT_CAMERA_MAYA:
        made = new (MemHint(0)) CSceneNodeAnimatorCameraMaya(m_cursorControl, -1500.0f, 200.0f, 1500.0f);
        break;
    // Unknown values fall through to here, including the ESNAT_UNKNOWN the name overload passes on
    // a miss. They return null and attach nothing.
    default:
        break;
    }
    // The animator is attached only when both it and a target exist.
    if (made && target)
        target->addAnimator(made);
    return made;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(const c8* typeName, ISceneNode* target)
{
    s32 type = ESNAT_UNKNOWN;
    // Linear search over the counted names. For example, "rotation" matches at i = 3, giving
    // ESNAT_ROTATION. A null name skips the loop and leaves ESNAT_UNKNOWN.
    for (u32 i = 0; typeName && i < TYPE_COUNT; ++i)
    {
        if (std::strcmp(typeName, SceneNodeAnimatorTypeNames[i]) == 0)
        {
            type = static_cast<s32>(i);
            break;
        }
    }
    return createSceneNodeAnimator(static_cast<ESCENE_NODE_ANIMATOR_TYPE>(type), target);
}

u32 CDefaultSceneNodeAnimatorFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
    return TYPE_COUNT;
}

ESCENE_NODE_ANIMATOR_TYPE CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorType(u32 idx) const
{
    // An index maps to the enum value with the same number. An index past the count yields
    // ESNAT_UNKNOWN.
    return idx < TYPE_COUNT ? static_cast<ESCENE_NODE_ANIMATOR_TYPE>(idx) : ESNAT_UNKNOWN;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(u32 idx) const
{
    return idx < TYPE_COUNT ? SceneNodeAnimatorTypeNames[idx] : nullptr;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
    const s32 t = static_cast<s32>(type);
    // Values that are negative or at or past the count yield null instead of reading past the
    // table.
    return (t >= 0 && t < static_cast<s32>(TYPE_COUNT)) ? SceneNodeAnimatorTypeNames[t] : nullptr;
}
} // namespace scene
} // namespace irr
