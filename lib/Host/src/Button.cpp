#include "host/Button.h"

#include "host/ImageView.h"
#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>

namespace host
{

void Button::setImage(PicturePtr picture)
{
    m_image = std::move(picture);
    setNeedsDisplay();
}

void Button::sendActions()
{
    // An action may take the button out of the tree; the copy keeps the list alive meanwhile.
    const std::vector<Action> actions = m_actions;
    const std::shared_ptr<View> keep = shared_from_this();
    for (const Action& action : actions)
        if (action)
            action();
}

void Button::touchBegan(float, float)
{
    m_held = true;
}

void Button::touchEnded(float x, float y, bool cancelled)
{
    m_held = false;
    if (!cancelled && x >= 0.0f && y >= 0.0f && x < frame().width && y < frame().height)
        sendActions();
}

Rect Button::imageRect() const
{
    if (!m_image || m_image->width <= 0 || m_image->height <= 0)
        return {};
    const float bw = frame().width, bh = frame().height;
    const float scale = std::min({1.0f, bw / float(m_image->width), bh / float(m_image->height)});
    const float w = std::round(float(m_image->width) * scale), h = std::round(float(m_image->height) * scale);
    // Whole points, so that a picture at its own size keeps its pixels.
    return {std::floor((bw - w) / 2.0f), std::floor((bh - h) / 2.0f), w, h};
}

void Button::drawContent(ViewRenderer& renderer)
{
    View::drawContent(renderer);
    if (m_image)
        renderer.drawPicture(*m_image, imageRect());
}

void Button::dumpFields(JsonWriter& json) const
{
    if (m_image)
        json.field("image", ImageView::pictureName(m_image.get()));
    json.field("actions", int(m_actions.size()));
}

} // namespace host
