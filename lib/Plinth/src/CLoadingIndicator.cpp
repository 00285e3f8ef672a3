#include "CLoadingIndicator.h"

#include "ApplicationShell.h"
#include "Device.h"

#include "host/ActivityIndicator.h"
#include "host/GLViewPlace.h"
#include "host/Record.h"
#include "host/ViewRoot.h"

CLoadingIndicator::CLoadingIndicator(irr::core::rect<int> rect)
    : m_visible(false), m_view(std::make_shared<host::ActivityIndicator>(0))
{
    host::Record::addActivityIndicator();
    attachView();
    SetRect(rect);
}

CLoadingIndicator::~CLoadingIndicator()
{
    m_view->removeFromSuperview();
    host::Record::removeActivityIndicator();
}

void CLoadingIndicator::SetRect(irr::core::rect<int> rect)
{
    m_rect = rect;
    // The view keeps the portrait bounds; the landscape game's logical screen is turned into them.
    const int screenHeight = Device::s_instance ? Device::s_instance->GetScreenHeight() : 320;
    const int screenWidth = Device::s_instance ? Device::s_instance->GetScreenWidth() : 480;
    const float x1 = float(rect.UpperLeftCorner.X);
    const float y1 = float(rect.UpperLeftCorner.Y);
    const float x2 = float(rect.LowerRightCorner.X);
    const float y2 = float(rect.LowerRightCorner.Y);
    switch (lastOrientation)
    {
    case 1:
        m_viewFrame = {x1, y1, x2 - x1, y2 - y1};
        break;
    case 3:
        m_viewFrame = {float(screenHeight) - y2, x1, y2 - y1, x2 - x1};
        break;
    case 4:
        m_viewFrame = {y1, float(screenWidth) - x2, y2 - y1, x2 - x1};
        break;
    default:
        return;
    }
    host::Record::setActivityIndicatorFrame(m_viewFrame.x, m_viewFrame.y, m_viewFrame.width, m_viewFrame.height);
    placeView();
}

void CLoadingIndicator::attachView()
{
    if (m_view->superview())
        return;
    // The OpenGL view lies beneath every other view of the window: so does what it holds. A view
    // standing for the GL view at the back of the window is that view: the indicator goes over it.
    const std::shared_ptr<host::View>& window = host::ViewRoot::window();
    const auto& views = window->subviews();
    size_t index = 0;
    while (index < views.size() && dynamic_cast<const host::GLViewPlace*>(views[index].get()))
        ++index;
    window->insertSubview(m_view, index);
}

void CLoadingIndicator::placeView()
{
    m_view->setFrame(host::ViewRoot::fromViewPoints(m_viewFrame));
}

void CLoadingIndicator::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Made here, in call order: a start and a stop made on threads of their own could land in the
    // other order and leave the indicator spinning.
    host::Record::setActivityIndicatorAnimating(visible);
    if (visible)
    {
        // The window's views may have been taken away since (the view tree was reset), and the
        // picture may have turned since the view was placed: it keeps its place on the screen.
        attachView();
        placeView();
        m_view->startAnimating();
    }
    else
        m_view->stopAnimating();
}
