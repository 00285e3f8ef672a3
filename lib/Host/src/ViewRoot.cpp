#include "host/ViewRoot.h"

#include "host/Record.h"
#include "host/ViewFramebuffer.h"
#include "host/ViewRenderer.h"

namespace host
{

namespace
{

struct Tracked
{
    bool inTree = false;
    std::weak_ptr<View> handler;
};

Tracked s_fingers[kMaxFingers];

// The nearest view up from the hit one that handles touches (null: the tree swallows the touch).
View* handlerOf(View* hit)
{
    for (View* v = hit; v && v != ViewRoot::window().get(); v = v->superview())
        if (v->handlesTouches())
            return v;
    return nullptr;
}

// A portrait view point in the tree's points: those of the picture (see ViewPicture.h).
void toTree(int orientation, float& x, float& y)
{
    const float vx = x, vy = y;
    if (orientation == kOrientationLandscapeRight)
    {
        x = vy;
        y = float(ViewFramebuffer::kWidth) - vx;
    }
    else if (orientation == kOrientationLandscapeLeft)
    {
        x = float(ViewFramebuffer::kHeight) - vy;
        y = vx;
    }
}

} // namespace

Rect ViewRoot::bounds()
{
    const int orientation = Record::pictureOrientation();
    const float w = float(ViewFramebuffer::kWidth), h = float(ViewFramebuffer::kHeight);
    return orientation == kOrientationPortrait ? Rect{0.0f, 0.0f, w, h} : Rect{0.0f, 0.0f, h, w};
}

const std::shared_ptr<View>& ViewRoot::window()
{
    static const std::shared_ptr<View> root = std::make_shared<View>(Rect{0.0f, 0.0f, 320.0f, 480.0f});
    return root;
}

bool ViewRoot::handleTouch(const Touch& portraitTouch)
{
    if (portraitTouch.finger < 0 || portraitTouch.finger >= kMaxFingers)
        return false;
    Touch touch = portraitTouch;
    const int orientation = Record::pictureOrientation();
    toTree(orientation, touch.x, touch.y);
    toTree(orientation, touch.previousX, touch.previousY);
    Tracked& tracked = s_fingers[touch.finger];
    if (touch.phase == TouchPhase::Began)
    {
        tracked = Tracked{};
        View* hit = nullptr;
        const auto& subs = window()->subviews();
        for (auto it = subs.rbegin(); it != subs.rend() && !hit; ++it)
            hit = (*it)->hitTest(touch.x, touch.y);
        if (!hit)
            return false;
        tracked.inTree = true;
        if (View* handler = handlerOf(hit))
        {
            tracked.handler = handler->shared_from_this();
            float x = touch.x, y = touch.y;
            handler->convertFromRoot(x, y);
            handler->touchBegan(x, y);
        }
        return true;
    }
    if (!tracked.inTree)
        return false;
    if (const std::shared_ptr<View> handler = tracked.handler.lock())
    {
        float x = touch.x, y = touch.y;
        handler->convertFromRoot(x, y);
        if (touch.phase == TouchPhase::Moved)
            handler->touchMoved(x, y, touch.x - touch.previousX, touch.y - touch.previousY);
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled)
            handler->touchEnded(x, y, touch.phase == TouchPhase::Cancelled);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled)
        tracked = Tracked{};
    return true;
}

void ViewRoot::draw()
{
    ViewRenderer renderer(ViewFramebuffer::kWidth, ViewFramebuffer::kHeight, Record::pictureOrientation());
    renderer.draw(*window());
}

std::string ViewRoot::dumpJson()
{
    return window()->dumpJson();
}

void ViewRoot::reset()
{
    for (const auto& sub : std::vector<std::shared_ptr<View>>(window()->subviews()))
        sub->removeFromSuperview();
    for (Tracked& t : s_fingers)
        t = Tracked{};
}

} // namespace host
