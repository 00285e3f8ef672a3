// The checks of the frame-role table: every frame the game draws has a role, the roles fit the
// sprites and do not overlap, and the sizes the screens rely on hold.
#include "SelfCheck.h"
#include "SpriteShapes.h"
#include "art/FrameRoles.h"

#include <string>

namespace content
{

namespace
{
std::string Frame(int id, int frame)
{
    return "sprite " + std::to_string(id) + " frame " + std::to_string(frame);
}

void Size(int id, int frame, int& w, int& h)
{
    FrameSize(id, frame, w, h);
}
} // namespace

void CheckFrameRoles(std::vector<std::string>& findings)
{
    int drawnCount = 0;
    const art::DrawnFrames* drawn = art::Drawn(drawnCount);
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
                if (f >= ShapeOf(id).frames)
                    findings.push_back(Frame(id, f) + " has a role but the sprite has no such frame");
                else if (art::RoleOf(id, f) != &r)
                    findings.push_back(Frame(id, f) + " has two roles (\"" + art::RoleOf(id, f)->depicts +
                                       "\" and \"" + r.depicts + "\")");
            }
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
    if (200 - h63 - h45 <= 0)
        findings.push_back("sprite 110: the scroll arrows and thumb leave no track");
    int w, h;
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
        if (th <= h)
            findings.push_back("sprite 140: track frame " + std::to_string(track) + " is not taller than its thumb");
    }
    for (int frame : {0, 1, 80, 86})
    {
        Size(110, frame, w, h);
        if (w < 200 || h < 150)
            findings.push_back(Frame(110, frame) + " is too small for a dialog panel");
    }
}

} // namespace content
