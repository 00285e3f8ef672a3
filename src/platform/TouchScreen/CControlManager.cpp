/*
 * Keeps a list of owned CTouch objects that the device's touch events fill and that is trimmed at
 * the end of each frame, plus tilt values recomputed from each accelerometer sample. Touch events
 * find their touch by the platform handle: a down adds one, moved and up update it, and OnUpdate
 * deletes those marked released or cancelled, so callers still see a finished touch for the rest
 * of that frame. While inactive, downs, moves, ups and accelerometer samples are dropped, but
 * cancels and the frame cleanup still run.
 */
#include "TouchScreen/CControlManager.h"

#include "Device.h"

#include <cmath>

CControlManager::CControlManager()
    : m_rotFwdBack(0.0f), m_rotSpeedFwdBack(0.0f), m_rotLeftRight(0.0f), m_rotSpeedLeftRight(0.0f),
      m_accel(0.0f, 0.0f, 0.0f), m_accelDelta(0.0f, 0.0f, 0.0f), m_active(true)
{
    Device* device = Device::s_instance;
    device->AddUpdateable(this);
    device->AddTouchListener(this);
    device->AddAccelerometerListener(this);
}

CControlManager::~CControlManager()
{
    ReleaseAllTouchs();
}

void CControlManager::OnUpdate(unsigned int /*elapsedMs*/)
{
    // The loop uses an index because erase shifts later entries down: with [released A, B], A goes
    // and B, now at index 0, is checked without advancing i.
    size_t i = 0;
    while (i < m_touches.size())
    {
        CTouch* touch = m_touches[i];
        if (touch->m_released || touch->m_cancelled)
        {
            m_touches.erase(m_touches.begin() + static_cast<long>(i));
            delete touch;
        }
        else
        {
            ++i;
        }
    }
}

CTouch* CControlManager::FindByHandle(void* handle)
{
    for (CTouch* touch : m_touches)
        if (touch->m_handle == handle)
            return touch;
    return nullptr;
}

void CControlManager::OnTouchDown(int x, int y, void* handle)
{
    // A second down for a handle that is already tracked is ignored, so one finger never owns two
    // touches.
    if (!m_active || FindByHandle(handle))
        return;
    AddTouch(x, y, handle);
}

void CControlManager::OnTouchMoved(int x, int y, void* handle)
{
    if (!m_active)
        return;
    if (CTouch* touch = FindByHandle(handle))
        touch->m_pos = irr::core::position2di(x, y);
}

void CControlManager::OnTouchUp(int /*x*/, int /*y*/, void* handle)
{
    if (!m_active)
        return;
    if (CTouch* touch = FindByHandle(handle))
        touch->m_released = true;
}

void CControlManager::OnTouchCancelled(int /*x*/, int /*y*/, void* handle)
{
    if (CTouch* touch = FindByHandle(handle))
        touch->m_cancelled = true;
}

// The scan restarts after each clash: with live ids 0 and 2 it tries 0, which is taken, then 1,
// which is free.
void CControlManager::AddTouch(int x, int y, void* handle)
{
    int id = 0;
    bool taken = true;
    while (taken)
    {
        taken = false;
        for (const CTouch* touch : m_touches)
            if (touch->m_id == id)
            {
                ++id;
                taken = true;
                break;
            }
    }
    m_touches.push_back(new CTouch(x, y, handle, id));
}

void CControlManager::RemoveTouch(CTouch* touch)
{
    for (size_t i = 0; i < m_touches.size(); ++i)
        if (m_touches[i] == touch)
        {
            m_touches.erase(m_touches.begin() + static_cast<long>(i));
            delete touch;
            return;
        }
}

void CControlManager::ReleaseAllTouchs()
{
    for (CTouch* touch : m_touches)
        delete touch;
    m_touches.clear();
}

CTouch* CControlManager::GetTouchWithId(int id)
{
    for (CTouch* touch : m_touches)
        if (touch->m_id == id)
            return touch;
    return nullptr;
}

float CControlManager::GetPhoneRotSpeedFwdBack() const
{
    return 30.0f * m_accelDelta.Z;
}

float CControlManager::GetPhoneRotSpeedLeftRight() const
{
    return 30.0f * m_accelDelta.Y;
}

// The delta is taken before m_accel is replaced, so the first sample's delta is measured from the
// zero vector.
void CControlManager::OnAccelerate(irr::core::vector3d<float> sample)
{
    if (!m_active)
        return;
    m_accelDelta = irr::core::vector3d<float>(sample.X - m_accel.X, sample.Y - m_accel.Y, sample.Z - m_accel.Z);
    m_accel = sample;

    // 2/pi: the angle in quarter turns, 1 with the screen up and -1 with it down.
    m_rotFwdBack = static_cast<float>(std::atan2(-static_cast<double>(sample.Z), static_cast<double>(sample.X)) *
                                      0.6366197723675814);
    m_rotSpeedFwdBack = GetPhoneRotSpeedFwdBack();
    // Without a device the orientation counts as 3; only orientation 4 keeps the sign of Y.
    const int orientation = Device::s_instance ? Device::s_instance->GetCurrentOrientation() : 3;
    m_rotLeftRight = orientation == 4 ? sample.Y : -sample.Y;
    m_rotSpeedLeftRight = GetPhoneRotSpeedLeftRight();
}
