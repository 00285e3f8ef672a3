#include "host/ActivityIndicator.h"

#include "host/Clock.h"
#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>

namespace host
{

ActivityIndicator::ActivityIndicator(int style) : View({0.0f, 0.0f, 37.0f, 37.0f}), m_style(style)
{
    m_interaction = false;
    setHidden(true);
}

void ActivityIndicator::startAnimating()
{
    m_animating = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    setHidden(true);
}

namespace
{

constexpr int kSpokes = 12;
// The wheel turns by one spoke this often: a whole turn a second.
constexpr uint64_t kStepMillis = 1000 / kSpokes;

// The indicator's pictures at its size, one per spoke leading, made when first shown and kept
// until the size changes.
struct SpokesCache : View::DrawCache
{
    int width = 0;
    int height = 0;
    PicturePtr pictures[kSpokes];
};

// Twelve rounded spokes round a clear middle, the leading one brightest and the others fading
// behind it round the circle, as a wheel turning clockwise leaves them: white with a thin grey rim,
// so that they read on dark and on pale pages alike (grey for the small grey style). Spoke 0
// points up, the others follow clockwise.
PicturePtr spokes(int width, int height, bool grey, int leader)
{
    auto picture = std::make_shared<Picture>(width, height);
    picture->name = "activity";
    const double cx = width / 2.0, cy = height / 2.0, r = std::min(width, height) / 2.0;
    const double inner = r * 0.45, outer = r * 0.92, half = r * 0.09, rim = std::max(1.0, r * 0.05);
    const double shade = grey ? 0.45 : 1.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            double alpha = 0.0, light = 0.0;
            for (int k = 0; k < kSpokes; ++k)
            {
                const double a = k * M_PI / 6.0, ux = std::sin(a), uy = -std::cos(a);
                // Distance from the spoke's centre line, between its two ends.
                const double along = std::clamp(px * ux + py * uy, inner, outer);
                const double d = std::hypot(px - along * ux, py - along * uy);
                // 11 for the leading spoke, 0 for the one just ahead of it.
                const int behind = (k - leader + kSpokes - 1) % kSpokes;
                const double fade = 0.25 + 0.75 * behind / double(kSpokes - 1);
                const double body = std::clamp(half + 0.5 - d, 0.0, 1.0);
                const double edge = std::clamp(half + rim + 0.5 - d, 0.0, 1.0);
                if (edge * fade > alpha)
                {
                    alpha = edge * fade;
                    light = edge > 0.0 ? body / edge : 0.0;
                }
            }
            const double v = 0.35 + (shade - 0.35) * light;
            uint8_t* px8 = &picture->rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            px8[0] = px8[1] = px8[2] = uint8_t(std::lround(v * 255.0));
            px8[3] = uint8_t(std::lround(alpha * 255.0));
        }
    return picture;
}

} // namespace

void ActivityIndicator::drawContent(ViewRenderer& renderer)
{
    const int width = int(std::lround(frame().width)), height = int(std::lround(frame().height));
    if (width <= 0 || height <= 0)
        return;
    auto* cache = dynamic_cast<SpokesCache*>(drawCache().get());
    if (!cache)
    {
        drawCache() = std::make_unique<SpokesCache>();
        cache = static_cast<SpokesCache*>(drawCache().get());
    }
    if (cache->width != width || cache->height != height)
    {
        *cache = SpokesCache();
        cache->width = width;
        cache->height = height;
    }
    const int leader = leadingSpoke();
    PicturePtr& picture = cache->pictures[leader];
    if (!picture)
        picture = spokes(width, height, m_style == kGrayStyle, leader);
    renderer.drawPicture(*picture, {0.0f, 0.0f, float(width), float(height)});
    // A turning wheel needs the next frame too.
    if (m_animating)
        renderer.keepDrawing();
}

int ActivityIndicator::leadingSpoke() const
{
    // Spoke 11 leads at the start of each turn; a stopped wheel stands still.
    const uint64_t step = m_animating ? Clock::nowMillis() / kStepMillis : 0;
    return int((uint64_t(kSpokes - 1) + step) % uint64_t(kSpokes));
}

void ActivityIndicator::dumpFields(JsonWriter& json) const
{
    json.field("style", m_style);
    json.field("animating", m_animating);
}

} // namespace host
