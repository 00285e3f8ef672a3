// Orbit camera control: left drag rotates, right drag pans, both or the middle button zoom.
#pragma once

#include "ISceneNodeAnimatorCameraMaya.h"
#include "Position2d.h"
#include "Vector3d.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{
class CSceneNodeAnimatorCameraMaya : public ISceneNodeAnimatorCameraMaya
{
public:
    //! The cursor control (may be null) is held.
    CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 zoomSpeed,
                                 f32 translateSpeed);
    ~CSceneNodeAnimatorCameraMaya() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_CAMERA_MAYA; }

    f32 getMoveSpeed() const override { return m_translateSpeed; }
    void setMoveSpeed(f32 moveSpeed) override { m_translateSpeed = moveSpeed; }
    f32 getRotateSpeed() const override { return m_rotateSpeed; }
    void setRotateSpeed(f32 rotateSpeed) override { m_rotateSpeed = rotateSpeed; }
    f32 getZoomSpeed() const override { return m_zoomSpeed; }
    void setZoomSpeed(f32 zoomSpeed) override { m_zoomSpeed = zoomSpeed; }

private:
    // Indices into m_mouseKeys. BUTTON_COUNT sizes that array.
    enum EButton
    {
        BUTTON_LEFT = 0,
        BUTTON_MIDDLE,
        BUTTON_RIGHT,
        BUTTON_COUNT
    };

    // Set by OnEvent and read by animateNode. Left and right together, or middle alone, means
    // zoom.
    bool m_mouseKeys[BUTTON_COUNT];
    gui::ICursorControl* m_cursorControl;
    // The camera position from the last frame, used for the pan axes before it is recomputed.
    core::vector3df m_position;
    // Each drag flag is set on the first frame of its drag, when the start point is recorded, and
    // cleared on release, when the drag is committed.
    bool m_zooming;
    bool m_rotating;
    bool m_translating;
    f32 m_zoomSpeed;
    f32 m_rotateSpeed;
    f32 m_translateSpeed;
    core::position2d<f32> m_rotateStart;
    core::position2d<f32> m_zoomStart;
    core::position2d<f32> m_translateStart;
    // The committed orbit distance. While zooming, a preview is derived from it.
    f32 m_currentZoom;
    // The committed rotation in degrees, updated only when a left drag ends.
    f32 m_rotX;
    f32 m_rotY;
    core::vector3df m_target;
    //! The panning origin.
    core::vector3df m_oldTarget;
    // Only compared, never dereferenced. A different node resets the pan origin.
    ISceneNode* m_oldCamera;
    // The relative cursor position. It changes only through the cursor control.
    core::position2d<f32> m_mousePos;
};
} // namespace scene
} // namespace irr
