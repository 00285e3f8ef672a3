// The game's input layer: one CTouch per finger with a small id that states follow from frame to
// frame, and the tilt angles and rotation speeds made from the accelerometer. Registered with the
// device at construction; its end-of-frame update runs after the game's, so every state sees a
// released touch exactly once.
#pragma once

#include "CSingleton.h"
#include "IAccelerometerListener.h"
#include "ITouchListener.h"
#include "IUpdateable.h"
#include "Vector3d.h"

#include "TouchScreen/CTouch.h"

#include <vector>

class CControlManager : public IUpdateable,
                        public ITouchListener,
                        public IAccelerometerListener,
                        public CSingleton<CControlManager>
{
public:
    //! Active, no touches, all tilt values 0; registers with the device singleton, which must exist.
    CControlManager();
    //! Deletes the touches. The device keeps its pointers: the game deletes the manager only when
    //! the device itself goes.
    ~CControlManager() override;

    //! End of frame: deletes the released and cancelled touches. Runs even while inactive.
    void OnUpdate(unsigned int elapsedMs) override;
    void OnTouchDown(int x, int y, void* handle) override;
    void OnTouchMoved(int x, int y, void* handle) override;
    void OnTouchUp(int x, int y, void* handle) override;
    //! Marks the touch cancelled: it goes at the end of the frame without a release.
    void OnTouchCancelled(int x, int y, void* handle) override;
    void OnAccelerate(irr::core::vector3d<float> sample) override;

    //! Appends a touch with the smallest id no live touch carries.
    void AddTouch(int x, int y, void* handle);
    //! Takes the touch out of the list and deletes it; a touch not in the list is left alone.
    void RemoveTouch(CTouch* touch);
    void ReleaseAllTouchs();
    //! The first touch in list order with that id, or null.
    CTouch* GetTouchWithId(int id);
    //! Live touches in order of touch-down.
    const std::vector<CTouch*>& GetTouches() const { return m_touches; }

    void Activate() { m_active = true; }
    void Deactivate() { m_active = false; }
    bool IsActive() const { return m_active; }

    float GetAccelRotFwdBack() const { return m_rotFwdBack; }
    float GetAccelRotSpeedFwdBack() const { return m_rotSpeedFwdBack; }
    float GetAccelRotLeftRight() const { return m_rotLeftRight; }
    float GetAccelRotSpeedLeftRight() const { return m_rotSpeedLeftRight; }
    //! Rotation speeds from the last two samples.
    float GetPhoneRotSpeedFwdBack() const;
    float GetPhoneRotSpeedLeftRight() const;

private:
    CTouch* FindByHandle(void* handle);

    std::vector<CTouch*> m_touches;
    float m_rotFwdBack;
    float m_rotSpeedFwdBack;
    float m_rotLeftRight;
    float m_rotSpeedLeftRight;
    irr::core::vector3d<float> m_accel;
    irr::core::vector3d<float> m_accelDelta;
    bool m_active;
};
