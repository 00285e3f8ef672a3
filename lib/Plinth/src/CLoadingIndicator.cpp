#include "CLoadingIndicator.h"

#include "ApplicationShell.h"
#include "Device.h"

#include "host/Record.h"

CLoadingIndicator::CLoadingIndicator(irr::core::rect<int> rect) : m_visible(false)
{
    host::Record::addActivityIndicator();
    SetRect(rect);
}

CLoadingIndicator::~CLoadingIndicator()
{
    host::Record::removeActivityIndicator();
}

void CLoadingIndicator::SetRect(irr::core::rect<int> rect)
{
    m_rect = rect;
    // The view keeps the portrait bounds; the landscape game's logical screen is turned into them.
    const int screenHeight = Device::s_instance ? Device::s_instance->GetScreenHeight() : 320;
    const int screenWidth = Device::s_instance ? Device::s_instance->GetScreenWidth() : 480;
    const int x1 = rect.UpperLeftCorner.X;
    const int y1 = rect.UpperLeftCorner.Y;
    const int x2 = rect.LowerRightCorner.X;
    const int y2 = rect.LowerRightCorner.Y;
    switch (lastOrientation)
    {
    case 1:
        host::Record::setActivityIndicatorFrame(x1, y1, x2 - x1, y2 - y1);
        break;
    case 3:
        host::Record::setActivityIndicatorFrame(screenHeight - y2, x1, y2 - y1, x2 - x1);
        break;
    case 4:
        host::Record::setActivityIndicatorFrame(y1, screenWidth - x2, y2 - y1, x2 - x1);
        break;
    default:
        break;
    }
}

void CLoadingIndicator::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Made here, in call order: a start and a stop made on threads of their own could land in the
    // other order and leave the indicator spinning.
    host::Record::setActivityIndicatorAnimating(visible);
}
