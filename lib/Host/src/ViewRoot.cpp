#include "host/ViewRoot.h"

#include "host/GLViewPlace.h"
#include "host/Record.h"
#include "host/ViewFramebuffer.h"
#include "host/ViewPicture.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>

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

// Who takes a touch that landed on a view: the nearest view up from it that handles touches, or
// the GL view when the way up reaches the GL view's place first; else the tree swallows it.
struct Taker
{
    View* handler = nullptr;
    bool glView = false;
};

Taker takerOf(View* hit)
{
    for (View* v = hit; v && v != ViewRoot::window().get(); v = v->superview())
    {
        if (v->handlesTouches())
            return {v, false};
        if (dynamic_cast<GLViewPlace*>(v))
            return {nullptr, true};
    }
    return {};
}

// The turn between the portrait view's points and the tree's, those of the picture.
PictureTurn treeTurn()
{
    return {Record::pictureOrientation(), float(ViewFramebuffer::kWidth), float(ViewFramebuffer::kHeight)};
}

} // namespace

Rect ViewRoot::bounds()
{
    const PictureTurn turn = treeTurn();
    return {0.0f, 0.0f, turn.pictureWidth(), turn.pictureHeight()};
}

Rect ViewRoot::fromViewPoints(const Rect& rect)
{
    // A quarter turn keeps a rectangle a rectangle, between its turned corners.
    const PictureTurn turn = treeTurn();
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    turn.viewToPicture(rect.x, rect.y, ax, ay);
    turn.viewToPicture(rect.x + rect.width, rect.y + rect.height, bx, by);
    return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay)};
}

const std::shared_ptr<View>& ViewRoot::window()
{
    static const std::shared_ptr<View> root = std::make_shared<View>(bounds());
    // The picture may have turned since: the window stays the area its views are laid out in.
    const Rect area = bounds();
    const Rect& frame = root->frame();
    if (frame.width != area.width || frame.height != area.height)
        root->setFrame(area);
    return root;
}

bool ViewRoot::handleTouch(const Touch& portraitTouch)
{
    if (portraitTouch.finger < 0 || portraitTouch.finger >= kMaxFingers)
        return false;
    Touch touch = portraitTouch;
    const PictureTurn turn = treeTurn();
    turn.viewToPicture(portraitTouch.x, portraitTouch.y, touch.x, touch.y);
    turn.viewToPicture(portraitTouch.previousX, portraitTouch.previousY, touch.previousX, touch.previousY);
    Tracked& tracked = s_fingers[touch.finger];
    if (touch.phase == TouchPhase::Began)
    {
        tracked = Tracked{};
        View* hit = nullptr;
        const auto& subs = window()->subviews();
        for (auto it = subs.rbegin(); it != subs.rend() && !hit; ++it)
            hit = (*it)->hitTest(touch.x, touch.y);
        const Taker taker = takerOf(hit);
        if (!hit || taker.glView)
            return false;
        tracked.inTree = true;
        if (View* handler = taker.handler)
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
    // Views kept out of sight (an indicator that does not spin) cost the frame nothing.
    const auto& views = window()->subviews();
    if (std::none_of(views.begin(), views.end(),
                     [](const std::shared_ptr<View>& v) { return !v->isHidden() && v->alpha() > 0.0f; }))
    {
        View::clearNeedsDisplay();
        return;
    }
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
