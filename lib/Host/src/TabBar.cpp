#include "host/TabBar.h"

#include "host/Font.h"
#include "host/ImageView.h"
#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace host
{

namespace
{
const Color kBarColor{0.1f, 0.1f, 0.1f, 1.0f};
const Color kSelectedColor{0.3f, 0.3f, 0.3f, 1.0f};
const Color kBadgeColor{0.85f, 0.1f, 0.1f, 1.0f};
const float kBadgeSize = 18.0f;
// The item's title under its picture: small bold text, white on the selected item.
const FontSpec kCaptionFont{10.0f, true};
const float kCaptionTop = 34.0f;
const float kCaptionHeight = 13.0f;
// The room a title keeps from its item's edges, so that neighbouring titles and the screen's edges
// stay apart.
const int kCaptionMargin = 4;
const Color kCaptionColor{0.72f, 0.74f, 0.78f, 1.0f};
const Color kSelectedCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDisabledCaptionColor{0.45f, 0.46f, 0.48f, 1.0f};

//! The size the bar's titles share: the largest, from 10 points down to 8, at which each fits the
//! room within its item's margins (a title that does not fit at 8 points is cut).
float captionSize(const std::vector<ViewController*>& pages, int width)
{
    FontSpec font = kCaptionFont;
    if (!Font::available())
        return font.size;
    for (const ViewController* page : pages)
        while (font.size > 8.0f &&
               Font::lineWidth(const_cast<ViewController*>(page)->tabBarItem().title, font) > float(width))
            font.size -= 0.5f;
    return font.size;
}

//! An item's title drawn in its colour and size, as wide as the room within the item's margins;
//! kept per title, colour, width and size.
PicturePtr captionPicture(const std::string& text, const Color& color, int width, float size)
{
    static std::map<std::string, PicturePtr> made;
    const std::string key =
        text + "|" + std::to_string(color.r) + "|" + std::to_string(width) + "|" + std::to_string(size);
    PicturePtr& picture = made[key];
    if (!picture && Font::available())
    {
        FontSpec font = kCaptionFont;
        font.size = size;
        picture = Font::raster({text}, font, color, width, int(kCaptionHeight), TextAlignment::Center, true);
    }
    return picture;
}

//! A badge: its text in white bold on a red disc with a white rim, as wide as the text needs (a
//! pill past one digit). Kept per text: a bar shows few.
PicturePtr badgePicture(const std::string& text)
{
    static std::map<std::string, PicturePtr> made;
    PicturePtr& picture = made[text];
    if (picture)
        return picture;
    const FontSpec font{12.0f, true};
    const int h = int(kBadgeSize);
    const int w = std::max(h, int(std::ceil(Font::lineWidth(text, font))) + 8);
    auto disc = std::make_shared<Picture>(w, h);
    disc->name = "badge:" + text;
    const float r = h / 2.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The distance from the pill's middle segment, with a pixel of soft edge.
            const float cx = std::clamp(x + 0.5f, r, float(w) - r), dx = x + 0.5f - cx, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cover = std::clamp(r - d, 0.0f, 1.0f);
            const float rim = std::clamp(d - (r - 2.0f), 0.0f, 1.0f);
            uint8_t* p = &disc->rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(255.0f * (kBadgeColor.r + (1.0f - kBadgeColor.r) * rim));
            p[1] = uint8_t(255.0f * (kBadgeColor.g + (1.0f - kBadgeColor.g) * rim));
            p[2] = uint8_t(255.0f * (kBadgeColor.b + (1.0f - kBadgeColor.b) * rim));
            p[3] = uint8_t(255.0f * cover);
        }
    if (Font::available())
        if (PicturePtr label = Font::raster({text}, font, {1.0f, 1.0f, 1.0f, 1.0f}, w, h, TextAlignment::Center, true))
            for (size_t i = 0; i + 3 < label->rgba.size() && i + 3 < disc->rgba.size(); i += 4)
            {
                const float a = label->rgba[i + 3] / 255.0f;
                for (int c = 0; c < 3; ++c)
                    disc->rgba[i + c] = uint8_t(disc->rgba[i + c] * (1.0f - a) + 255.0f * a);
            }
    picture = disc;
    return picture;
}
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
    const int room = int(width) - 2 * kCaptionMargin;
    const float size = captionSize(m_pages, room);
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        const TabBarItem& item = m_pages[i]->tabBarItem();
        const float x = width * float(i);
        if (int(i) == m_selected)
            renderer.fillRect({x, 0.0f, width, frame().height}, kSelectedColor);
        if (item.image)
            renderer.drawPicture(*item.image, {std::floor(x + (width - float(item.image->width)) / 2.0f), 3.0f,
                                               float(item.image->width), float(item.image->height)});
        if (!item.title.empty())
        {
            const Color& color = !item.enabled              ? kDisabledCaptionColor
                                 : int(i) == m_selected ? kSelectedCaptionColor
                                                        : kCaptionColor;
            if (const PicturePtr caption = captionPicture(item.title, color, room, size))
                renderer.drawPicture(*caption, {std::floor(x) + float(kCaptionMargin), kCaptionTop,
                                                float(caption->width), float(caption->height)});
        }
        if (!item.badge.empty())
        {
            const PicturePtr badge = badgePicture(item.badge);
            renderer.drawPicture(*badge, {x + width - 4.0f - float(badge->width), 2.0f, float(badge->width),
                                          float(badge->height)});
        }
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
