// The content generator's selection for the front end's 3D background, for the tests whose game
// runs into the menus: the scenes, water and map water, the three anglers, the waypoints of the
// menu fish (with the levels' waypoints) and the species' models, every font and the sprites the
// background's build loads.
#pragma once

#include <string>

namespace test_support
{
//! "--only" options for the generator; add other sprites with extraSprites ("60,112", or "");
//! allModels writes every model rather than the three anglers alone.
inline std::string MenuBackgroundContent(const std::string& extraSprites, bool allModels = false)
{
    std::string sprites = "51,82,83,84,88,89,110,111,142,144,147,148,149,150";
    for (int id = 127; id <= 138; ++id)
        sprites += "," + std::to_string(id);
    if (!extraSprites.empty())
        sprites += "," + extraSprites;
    return " --only sprites:" + sprites + " --only fonts --only menu --only levels --only fish" +
           (allModels ? " --only models" : " --only models:FisherWoman.bdae,FisherMan.bdae,FisherMan2.bdae");
}

//! The options for a game run from the splash into the main menu and its strings: the background's
//! content with the menu's own sprites, and further options (" --only client") when given.
inline std::string MenuFrontEndContent(const std::string& extraOptions)
{
    std::string sprites = "109,145";
    for (int id = 112; id <= 126; ++id)
        sprites += "," + std::to_string(id);
    return MenuBackgroundContent(sprites) + " --only textures:splash1.png,white.png --only strings" + extraOptions;
}
} // namespace test_support
