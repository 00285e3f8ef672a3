#include "support/ScreenCues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace test_support
{
namespace cues
{
namespace
{
// The colours the game draws its controls in, with room for blending and shading.
bool teal(const Rgb& c)
{
    return c.r < 60 && c.g >= 100 && c.g <= 150 && c.b >= 100 && c.b <= 150 && std::abs(c.g - c.b) < 14;
}
bool lightTeal(const Rgb& c)
{
    return c.r >= 55 && c.r <= 115 && c.g >= 135 && c.g <= 180 && c.b >= 135 && c.b <= 180 && std::abs(c.g - c.b) < 14;
}
bool orange(const Rgb& c)
{
    return c.r > 200 && c.g >= 100 && c.g <= 180 && c.b < 125;
}
bool burntOrange(const Rgb& c)
{
    return c.r >= 160 && c.r <= 215 && c.g >= 65 && c.g <= 110 && c.b < 60;
}
// The catch panel's grey blue.
bool slateBlue(const Rgb& c)
{
    return c.r >= 70 && c.r <= 105 && c.g >= 100 && c.g <= 135 && c.b >= 135 && c.b <= 170 && c.b - c.r > 50;
}
// The dark blue of the depth panel, the tip box and the question boxes.
bool panelBlue(const Rgb& c)
{
    return c.r >= 24 && c.r <= 54 && c.g >= 62 && c.g <= 90 && c.b >= 104 && c.b <= 140 && c.b - c.g >= 28;
}
bool pauseTeal(const Rgb& c)
{
    return c.r < 35 && c.g >= 55 && c.g <= 95 && c.b >= 55 && c.b <= 100 && std::abs(c.g - c.b) < 14;
}
bool arrowRed(const Rgb& c)
{
    return c.r >= 180 && c.g <= 70 && c.b <= 70;
}
bool arrowGreen(const Rgb& c)
{
    return c.g >= 180 && c.r <= 90 && c.b <= 90;
}

// The gauge's tube: its middle column and its height.
const int kTubeLeft = 440, kTubeRight = 450, kTubeTop = 6, kTubeBottom = 92;
} // namespace

bool mainMenu(const ScreenLook& seen)
{
    return seen.share(195, 143, 285, 157, teal) > 0.4 && seen.share(195, 188, 285, 212, burntOrange) > 0.4;
}

bool anglerChoice(const ScreenLook& seen)
{
    return seen.share(285, 176, 350, 189, teal) > 0.4 && !mainMenu(seen) && questionButtons(seen).empty();
}

std::vector<double> questionButtons(const ScreenLook& seen)
{
    std::vector<double> middles;
    int runStart = -1;
    for (int y = 90; y <= 290; ++y)
    {
        const bool button = y < 290 && seen.share(200, y, 280, y + 1, teal) > 0.5;
        if (button && runStart < 0)
            runStart = y;
        if (!button && runStart >= 0)
        {
            if (y - runStart >= 8)
                middles.push_back((runStart + y) / 2.0);
            runStart = -1;
        }
    }
    // A question box holds its buttons on dark blue.
    if (middles.size() < 2 || seen.share(160, 100, 320, 120, panelBlue) < 0.3)
        middles.clear();
    return middles;
}

bool middleBox(const ScreenLook& seen)
{
    return seen.share(170, 120, 310, 200, panelBlue) > 0.35;
}

bool forwardArrow(const ScreenLook& seen)
{
    return seen.share(424, 279, 441, 296, orange) > 0.35;
}

bool reelingView(const ScreenLook& seen)
{
    return seen.share(70, 6, 180, 46, panelBlue) > 0.45;
}

bool castView(const ScreenLook& seen)
{
    const auto pauseButton = [](const Rgb& c) { return pauseTeal(c) || teal(c); };
    return seen.share(8, 10, 26, 28, pauseButton) > 0.5 && !reelingView(seen) && !catchPanel(seen);
}

bool reelHandle(const ScreenLook& seen, double& degrees)
{
    const auto knob = [](const Rgb& c)
    {
        return (c.r > 90 && c.r < 130 && c.b + 8 < c.g && c.g < 140) || (c.r > 200 && c.g < 170 && c.b < 110) ||
               (c.r >= 120 && c.r <= 175 && c.g >= 100 && c.g <= 145 && c.b >= 65 && c.b <= 115 && c.r > c.g + 10);
    };
    const double reelX = 88.0, reelY = 227.0;
    double x = 0.0, y = 0.0;
    if (seen.centre(13, 152, 164, 303, knob, x, y) < 20 || std::hypot(x - reelX, y - reelY) < 25.0)
        return false;
    degrees = std::atan2(reelY - y, x - reelX) * 180.0 / 3.14159265358979323846;
    return true;
}

bool reel(const ScreenLook& seen)
{
    const auto reelBlue = [](const Rgb& c)
    { return c.r < 70 && c.g >= 80 && c.g <= 135 && c.b >= 135 && c.b <= 195 && c.b - c.g > 40; };
    return seen.share(58, 197, 118, 257, reelBlue) > 0.3 || seen.share(362, 197, 422, 257, reelBlue) > 0.3;
}

bool slackGauge(const ScreenLook& seen, double& slack)
{
    // The gauge's round button under the tube (dark blue, darker over dark water), and the tube's
    // light rim.
    const auto button = [](const Rgb& c)
    { return c.r < 50 && c.g >= 55 && c.g <= 104 && c.b >= 90 && c.b <= 145 && c.b - c.g >= 25; };
    const auto rim = [](const Rgb& c)
    { return std::min({c.r, c.g, c.b}) > 170 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 45; };
    if (seen.share(438, 104, 452, 110, button) < 0.6 || seen.share(429, 20, 439, 80, rim) < 0.05 || !reelingView(seen))
        return false;
    // The fill (yellow at its top, green below) is the line's slack; the empty tube is dark blue,
    // and flashes grey while the line is tight.
    const auto filled = [](const Rgb& c) { return c.r > 60 && c.g > 100 && c.g > c.b + 30; };
    slack = seen.share(kTubeLeft, kTubeTop, kTubeRight, kTubeBottom, filled);
    return true;
}

bool biteCall(const ScreenLook& seen)
{
    const auto yellow = [](const Rgb& c) { return c.r > 230 && c.g > 190 && c.g < 230 && c.b > 60 && c.b < 120; };
    return seen.share(130, 140, 350, 210, yellow) > 0.01;
}

bool catchPanel(const ScreenLook& seen)
{
    // Light while it fades in over the scene, dark once it takes clicks.
    const auto button = [](const Rgb& c) { return teal(c) || lightTeal(c); };
    const auto panel = [](const Rgb& c) { return slateBlue(c) || panelBlue(c); };
    return seen.share(362, 241, 406, 254, button) > 0.3 && seen.share(235, 241, 300, 254, button) > 0.2 &&
           seen.share(250, 100, 440, 230, panel) > 0.3 && !reelingView(seen) && !anglerChoice(seen);
}

bool Tip::same(const Tip& other) const
{
    if (size == 0 || other.size == 0)
        return size == other.size;
    return std::hypot(x - other.x, y - other.y) < 8.0 && std::abs(size - other.size) < size / 8 + 200;
}

Tip tip(const ScreenLook& seen)
{
    // Below the depth panel (whose dark blue reaches down to row 63), left of the gauge.
    Tip found;
    const int x0 = 0, y0 = 66, x1 = 430, y1 = 320;
    const int hits = seen.centre(x0, y0, x1, y1, panelBlue, found.x, found.y);
    const double share = seen.share(x0, y0, x1, y1, panelBlue);
    found.size = static_cast<int>(share * (x1 - x0) * (y1 - y0));
    if (hits == 0 || found.size < 3000)
        return {};
    return found;
}

Arrow arrow(const ScreenLook& seen)
{
    // The dial sits in a lower corner (the right one, or the left one with the reel on the right)
    // with the arrow beside it on the side of the pull.
    struct Place
    {
        int x0, x1, side;
    };
    const Place places[] = {{330, 388, -1}, {432, 480, 1}, {0, 48, -1}, {92, 150, 1}};
    const int y0 = 245, y1 = 305;
    Arrow found;
    double best = 0.004;
    for (const Place& p : places)
    {
        const double red = seen.share(p.x0, y0, p.x1, y1, arrowRed);
        const double green = seen.share(p.x0, y0, p.x1, y1, arrowGreen);
        if (std::max(red, green) > best)
        {
            best = std::max(red, green);
            found.side = p.side;
            found.countered = green > red;
        }
    }
    return found;
}

} // namespace cues
} // namespace test_support
