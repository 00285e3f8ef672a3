// Sprite descriptions for the client's drawing tests, as JSON for make_bsprite.py, and the writer
// run into a bundle.
#pragma once

#include "online/kivra_packs/ClientBundle.h"

#include <string>

namespace kivra_test
{

//! count frames, frame f made of one module f (width(f) x height at 8 * f in the picture), so a
//! drawn region's source x names its frame. A font's glyph sheet is frame 0 with every module
//! (frames = false).
template <typename Width> std::string sheetJson(int count, Width width, int height, bool frames)
{
    std::string modules, fmodules, frameList;
    for (int m = 0; m < count; ++m)
    {
        const std::string comma = m ? "," : "";
        modules += comma + "[" + std::to_string(8 * m) + ", 0, " + std::to_string(width(m)) + ", " +
                   std::to_string(height) + "]";
        fmodules += comma + "[" + std::to_string(m) + ", 0, 0, 0]";
        frameList += comma + "[1, " + std::to_string(m) + "]";
    }
    if (!frames)
        frameList = "[" + std::to_string(count) + ", 0]";
    return R"({"modules": [)" + modules + R"(], "fmodules": [)" + fmodules + R"(], "frames": [)" + frameList + "]}";
}

//! Writes name.bsprite into the bundle from the JSON; the writer's exit status.
inline int writeSprite(const ClientBundle& bundle, const std::string& name, const std::string& json)
{
    return runWriter("kivra_sprites/make_bsprite.py", "'" + bundle.path(name + ".bsprite") + "' '" + json + "'");
}

} // namespace kivra_test
