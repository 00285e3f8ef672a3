// The checks of the frame-role table: every frame the game draws has a role, the roles fit the
// sprites and do not overlap, and the sizes and looks the screens rely on hold.
#include "SelfCheck.h"
#include "SpriteShapes.h"
#include "art/FrameRoles.h"
#include "art/Painters.h"

#include <string>

namespace content
{

namespace
{
// Label used in every finding; for example Frame(110, 4) gives "sprite 110 frame 4".
std::string Frame(int id, int frame)
{
    return "sprite " + std::to_string(id) + " frame " + std::to_string(frame);
}

void Size(int id, int frame, int& w, int& h)
{
    FrameSize(id, frame, w, h);
}

// Frames the screens lay at fixed points: the page arrows of the diary, leaderboards and
// location maps, the leaderboards' board arrows beside their tab.
const PlacedFrame kPlaced[] = {
    {110, 4, 5, 140, "previous page arrow"},
    {110, 6, 445, 140, "next page arrow"},
    {110, 76, 65, 78, "previous board arrow"},
    {110, 59, 360, 78, "next board arrow"},
};
} // namespace

std::string PlacementFault(const PlacedFrame& placed)
{
    int w, h;
    Size(placed.sprite, placed.frame, w, h);
    // Tests the frame's far edge against the 480 x 320 screen: the next page arrow at x 445 is
    // reported if its frame is wider than 35. The empty string returned otherwise is what
    // CheckFrameRoles treats as no fault.
    if (placed.x + w > 480 || placed.y + h > 320)
        return Frame(placed.sprite, placed.frame) + " (" + placed.what + ", " + std::to_string(w) + " x " +
               std::to_string(h) + " at " + std::to_string(placed.x) + ", " + std::to_string(placed.y) +
               ") runs off the screen";
    return std::string();
}

// For sprites 145 and 146, each look must show a single box frame at every step. Step 0 decides
// which frame is measured, that frame's role must use the tip-box or tutorial-box painter, and
// every later step must show the same frame. frameAt maps a sprite, a look and a step to a frame.
void CheckBoxLooks(std::vector<std::string>& findings, int (*frameAt)(int id, int anim, int step))
{
    for (int id : {145, 146})
        for (int a = 0; a < ShapeOf(id).anims; ++a)
        {
            // The game measures a look's box by its first frame.
            const int measured = frameAt(id, a, 0);
            const art::FrameRole* box = art::RoleOf(id, measured);
            const std::string look = "sprite " + std::to_string(id) + " look " + std::to_string(a);
            if (!box || (box->paint != art::PaintTipBox && box->paint != art::PaintTutorialBox))
            {
                findings.push_back(look + " is measured by frame " + std::to_string(measured) + ", which is no box");
                // Once the measured frame is not a box, its later steps are not compared.
                continue;
            }
            for (int k = 1; k < AnimLength(id, a); ++k)
                if (frameAt(id, a, k) != measured)
                    findings.push_back(look + " shows frame " + std::to_string(frameAt(id, a, k)) + " at step " +
                                       std::to_string(k) + ", not its box (frame " + std::to_string(measured) + ")");
        }
}

// Gathers every finding instead of stopping at the first. It checks that each drawn frame has a
// role, that each role fits its sprite and has no rival, that the fixed sizes and placements the
// screens use hold, and that the box looks and dialog panels are right.
void CheckFrameRoles(std::vector<std::string>& findings)
{
    int drawnCount = 0;
    const art::DrawnFrames* drawn = art::Drawn(drawnCount);
    // Sprite and frame ranges include both ends, and every frame in them must resolve to a role.
    for (int i = 0; i < drawnCount; ++i)
        for (int id = drawn[i].firstSprite; id <= drawn[i].lastSprite; ++id)
            for (int f = drawn[i].firstFrame; f <= drawn[i].lastFrame; ++f)
                if (!art::RoleOf(id, f))
                    findings.push_back(Frame(id, f) + " is drawn by the game but has no role");

    int roleCount = 0;
    const art::FrameRole* roles = art::Roles(roleCount);
    for (int i = 0; i < roleCount; ++i)
    {
        const art::FrameRole& r = roles[i];
        for (int id = r.firstSprite; id <= r.lastSprite; ++id)
            for (int f = r.firstFrame; f <= r.lastFrame; ++f)
            {
                // A frame number at or past the sprite's frame count does not exist in that
                // sprite.
                if (f >= ShapeOf(id).frames)
                    findings.push_back(Frame(id, f) + " has a role but the sprite has no such frame");
                else if (art::RoleOf(id, f) != &r)
                    findings.push_back(Frame(id, f) + " has two roles (\"" + art::RoleOf(id, f)->depicts +
                                       "\" and \"" + r.depicts + "\")");
            }
        // A size is accepted when neither side is negative and the two sides are either both zero
        // or both non-zero: 0 x 16 is reported and 0 x 0 passes.
        if (!r.paint || r.width < 0 || r.height < 0 || (r.width == 0) != (r.height == 0))
            findings.push_back(Frame(r.firstSprite, r.firstFrame) + ": its role has no painter or a bad size");
    }

    // Sizes the screens rely on.
    int w16, h16, w17, h17, w45, h45, w63, h63;
    Size(110, 16, w16, h16);
    Size(110, 17, w17, h17);
    Size(110, 45, w45, h45);
    Size(110, 63, w63, h63);
    if (w17 + 8 <= w16)
        findings.push_back("sprite 110: the slider track (frame 17) is not wider than its knob (frame 16)");
    // Out of 200, the heights of frames 63 and 45 must leave some room: a height of 120 for frame
    // 63 and 80 for frame 45 leaves 0, which is reported.
    if (200 - h63 - h45 <= 0)
        findings.push_back("sprite 110: the scroll arrows and thumb leave no track");
    int w, h;
    // ModuleOf gives the frame that module 15 uses, and that frame's width must equal the 480-wide
    // screen.
    Size(110, art::ModuleOf(110, 15), w, h);
    if (w != 480)
        findings.push_back("sprite 110: module 15 (the title bar) is not 480 wide");
    Size(108, art::ModuleOf(108, 0), w, h);
    if (w != h)
        findings.push_back("sprite 108: module 0 (the pause button) is not square");
    for (int track : {17, 37})
    {
        int tw, th;
        Size(140, track, tw, th);
        Size(140, track + 1, w, h);
        // Each track frame is compared with the frame after it, its thumb (17 with 18, 37 with
        // 38), and equal heights count as a fault.
        if (th <= h)
            findings.push_back("sprite 140: track frame " + std::to_string(track) + " is not taller than its thumb");
    }
    for (const PlacedFrame& placed : kPlaced)
    {
        const std::string fault = PlacementFault(placed);
        if (!fault.empty())
            findings.push_back(fault);
    }
    CheckBoxLooks(findings);
    // Each of these dialog panels must be at least 200 wide and 150 tall.
    for (int frame : {0, 1, 80, 86})
    {
        Size(110, frame, w, h);
        if (w < 200 || h < 150)
            findings.push_back(Frame(110, frame) + " is too small for a dialog panel");
    }
}

} // namespace content
