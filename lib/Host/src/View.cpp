/*
 * Keeps a tree of views. Each parent holds shared pointers to its subviews, and each subview holds
 * a raw pointer back to its parent. Every change to a view's look or place sets one file-wide
 * redraw flag rather than a flag per view. The tree also serves hit testing, conversion of root
 * coordinates into a view's own, and a JSON dump of each view with its subviews.
 */
#include "host/View.h"

#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <algorithm>

namespace host
{

namespace
{
// One flag is shared by every view. It starts true so that the first frame is drawn.
bool s_treeNeedsDisplay = true;
}

Picture::~Picture()
{
    ViewRenderer::releaseTextures(*this);
}

View::View(const Rect& frame) : m_frame(frame) {}

// Subviews held elsewhere outlive their parent. Clearing the back pointer keeps them from reaching
// it after it is gone.
View::~View()
{
    for (auto& sub : m_subviews)
        sub->m_superview = nullptr;
}

void View::setFrame(const Rect& frame)
{
    m_frame = frame;
    setNeedsDisplay();
}

void View::setAlpha(float alpha)
{
    m_alpha = alpha;
    setNeedsDisplay();
}

void View::setHidden(bool hidden)
{
    // Only an actual change marks the tree for redrawing.
    if (m_hidden != hidden)
        setNeedsDisplay();
    m_hidden = hidden;
}

void View::setBackgroundColor(const Color& color)
{
    m_background = color;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    m_clips = clips;
    setNeedsDisplay();
}

void View::setMirror(bool mirrored)
{
    // Stored as a scale factor of -1 or 1 rather than a bool.
    m_mirror = mirrored ? -1.0f : 1.0f;
    setNeedsDisplay();
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    insertSubview(view, m_subviews.size());
}

// A null view or the view itself is ignored, and an index past the end appends. A view already
// among these subviews is removed first, so the index counts positions after that removal.
void View::insertSubview(const std::shared_ptr<View>& view, size_t index)
{
    if (!view || view.get() == this)
        return;
    const std::shared_ptr<View> keep = view; // the old superview may hold the only reference
    keep->removeFromSuperview();
    keep->m_superview = this;
    m_subviews.insert(m_subviews.begin() + std::ptrdiff_t(std::min(index, m_subviews.size())), keep);
    setNeedsDisplay();
}

void View::removeFromSuperview()
{
    View* parent = m_superview;
    if (!parent)
        return;
    m_superview = nullptr;
    auto& list = parent->m_subviews;
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const std::shared_ptr<View>& v) { return v.get() == this; });
    if (it != list.end())
        list.erase(it); // may delete this view: nothing of it is touched afterwards
    s_treeNeedsDisplay = true;
}

View* View::viewWithTag(int tag)
{
    // Returns the first match in depth-first order, checking this view before its subviews.
    if (m_tag == tag)
        return this;
    for (auto& sub : m_subviews)
        if (View* found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

void View::setNeedsDisplay()
{
    s_treeNeedsDisplay = true;
}

bool View::treeNeedsDisplay()
{
    return s_treeNeedsDisplay;
}

void View::clearNeedsDisplay()
{
    s_treeNeedsDisplay = false;
}

// Walks up to the root first, then each level subtracts its frame origin and adds its parent's
// bounds offset. With a root at frame (0,0) and bounds offset (0,5), a child at (3,4) turns root
// point (50,50) into (47,51).
void View::convertFromRoot(float& x, float& y) const
{
    if (m_superview)
    {
        m_superview->convertFromRoot(x, y);
        x += m_superview->boundsX();
        y += m_superview->boundsY();
    }
    x -= m_frame.x;
    y -= m_frame.y;
}

View* View::hitTest(float x, float y)
{
    // x and y are in the superview's coordinates. A skipped view hides all its subviews from hits
    // as well.
    if (m_hidden || m_alpha < 0.01f || !m_interaction)
        return nullptr;
    const float lx = x - m_frame.x;
    const float ly = y - m_frame.y;
    const bool inside = lx >= 0.0f && ly >= 0.0f && lx < m_frame.width && ly < m_frame.height;
    // Without clipping, a point outside the frame is still tested against subviews, so a subview
    // that sticks out can be hit.
    if (!inside && m_clips)
        return nullptr;
    // Later subviews lie above earlier ones.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (View* hit = (*it)->hitTest(lx + boundsX(), ly + boundsY()))
            return hit;
    return inside ? this : nullptr;
}

void View::drawContent(ViewRenderer& renderer)
{
    if (m_background.a > 0.0f)
        renderer.fillRect({0.0f, 0.0f, m_frame.width, m_frame.height}, m_background);
}

void View::dumpFields(JsonWriter& json) const
{
    (void)json;
}

void View::dump(JsonWriter& json) const
{
    // Writes only fields that differ from their defaults. Subclasses add theirs through dumpFields
    // before the subviews are written.
    json.beginObject();
    json.field("kind", kind());
    json.numbers("frame", {m_frame.x, m_frame.y, m_frame.width, m_frame.height});
    if (m_tag != 0)
        json.field("tag", m_tag);
    if (m_alpha != 1.0f)
        json.field("alpha", double(m_alpha));
    if (m_hidden)
        json.field("hidden", true);
    if (m_mirror != 1.0f)
        json.field("mirrored", true);
    if (m_background.a > 0.0f)
        json.numbers("background", {m_background.r, m_background.g, m_background.b, m_background.a});
    dumpFields(json);
    if (!m_subviews.empty())
    {
        json.beginArray("subviews");
        for (const auto& sub : m_subviews)
            sub->dump(json);
        json.endArray();
    }
    json.endObject();
}

std::string View::dumpJson() const
{
    JsonWriter json;
    dump(json);
    return json.text();
}

} // namespace host
