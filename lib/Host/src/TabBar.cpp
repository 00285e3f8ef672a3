#include "host/TabBar.h"

#include "host/ImageView.h"
#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <cmath>

namespace host
{

namespace
{
const Color kBarColor{0.1f, 0.1f, 0.1f, 1.0f};
const Color kSelectedColor{0.3f, 0.3f, 0.3f, 1.0f};
const Color kBadgeColor{0.85f, 0.1f, 0.1f, 1.0f};
} // namespace

TabBar::TabBar() : View({0.0f, 480.0f - kHeight, 320.0f, kHeight}) {}

void TabBar::setViewControllers(const std::vector<ViewController*>& pages)
{
    m_pages = pages;
    setNeedsDisplay();
}

void TabBar::setSelectedIndex(int index)
{
    m_selected = index;
    setNeedsDisplay();
}

void TabBar::touchEnded(float x, float y, bool cancelled)
{
    if (cancelled || m_pages.empty() || y < 0.0f || y >= frame().height || x < 0.0f || x >= frame().width)
        return;
    const int index = int(x / (frame().width / float(m_pages.size())));
    if (index < 0 || index >= int(m_pages.size()) || !m_pages[size_t(index)]->tabBarItem().enabled)
        return;
    setSelectedIndex(index);
    if (m_onSelect)
        m_onSelect(index);
}

void TabBar::drawContent(ViewRenderer& renderer)
{
    renderer.fillRect({0.0f, 0.0f, frame().width, frame().height}, kBarColor);
    if (m_pages.empty())
        return;
    const float width = frame().width / float(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        const TabBarItem& item = m_pages[i]->tabBarItem();
        const float x = width * float(i);
        if (int(i) == m_selected)
            renderer.fillRect({x, 0.0f, width, frame().height}, kSelectedColor);
        if (item.image)
            renderer.drawPicture(*item.image, {std::floor(x + (width - float(item.image->width)) / 2.0f), 3.0f,
                                               float(item.image->width), float(item.image->height)});
        if (!item.badge.empty())
            renderer.fillRect({x + width - 22.0f, 2.0f, 18.0f, 18.0f}, kBadgeColor);
    }
}

void TabBar::dumpFields(JsonWriter& json) const
{
    json.field("selectedIndex", m_selected);
    json.beginArray("items");
    for (const ViewController* page : m_pages)
    {
        const TabBarItem& item = const_cast<ViewController*>(page)->tabBarItem();
        json.beginObject();
        json.field("title", item.title);
        json.field("image", ImageView::pictureName(item.image.get()));
        if (!item.badge.empty())
            json.field("badge", item.badge);
        json.field("enabled", item.enabled);
        json.endObject();
    }
    json.endArray();
}

} // namespace host
