// First-person camera control.
#pragma once

#include "CoreArray.h"
#include "ISceneNodeAnimatorCameraFPS.h"
#include "Position2d.h"
#include "SKeyMap.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{
class CSceneNodeAnimatorCameraFPS : public ISceneNodeAnimatorCameraFPS
{
public:
    //! moveSpeed in units per second, jumpSpeed in units per millisecond. Without a key map the
    //! arrow keys move and J jumps. The cursor control (may be null) is held.
    CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 moveSpeed, f32 jumpSpeed,
                                SKeyMap* keyMapArray, u32 keyMapSize, bool noVerticalMovement);
    ~CSceneNodeAnimatorCameraFPS() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_CAMERA_FPS; }

    f32 getMoveSpeed() const override { return m_moveSpeed; }
    void setMoveSpeed(f32 moveSpeed) override { m_moveSpeed = moveSpeed; }
    f32 getRotateSpeed() const override { return m_rotateSpeed; }
    void setRotateSpeed(f32 rotateSpeed) override { m_rotateSpeed = rotateSpeed; }
    void setKeyMap(SKeyMap* map, u32 count) override;
    void setVerticalMovement(bool allow) override { m_noVerticalMovement = !allow; }

private:
    gui::ICursorControl* m_cursorControl;
    f32 m_maxVerticalAngle;
    f32 m_moveSpeed;
    f32 m_rotateSpeed;
    f32 m_jumpSpeed;
    u32 m_lastAnimationTime;
    core::array<SKeyMap> m_keyMap;
    core::position2d<f32> m_centerCursor;
    core::position2d<f32> m_cursorPos;
    bool m_cursorKeys[6];
    bool m_firstUpdate;
    bool m_noVerticalMovement;
    //! The bindings given at construction, for clones.
    core::array<SKeyMap> m_constructionKeyMap;
};
} // namespace scene
} // namespace irr
