// The catalogue's pictures, in the art direction of the game's menus: each sample game's cover,
// icon and screenshots as small illustrations of what the game is about (the cover with the
// game's name, as a box cover would carry it), and the pages' furniture (backgrounds, header,
// buttons, tab icons, rating stars, the icon holder, the selection and the "new" badge).
#pragma once

#include <string>

namespace content::catalogue
{

//! The sample games' scenes.
enum class Scene
{
    Harbour, //!< Tide Runner: a speedboat racing across a harbour
    Summit,  //!< Peak Climber: a climber below a snowy peak
    Orbit    //!< Orbit Keeper: satellites round a station over a planet
};

//! Draws the pictures and encodes them as PNG through a scratch file in a folder being written.
class CatalogueArt
{
public:
    explicit CatalogueArt(const std::string& folder) : m_scratch(folder + "/.catalogue-picture.png") {}

    //! The cover (256 x 256) with the game's name.
    std::string cover(Scene scene, const std::string& name) const;
    //! The icon (57 x 57); a free version's carries a ribbon.
    std::string icon(Scene scene, bool free) const;
    //! A screenshot, landscape (240 x 160) or portrait (160 x 240); k picks the moment shown.
    std::string screenshot(Scene scene, int k, bool portrait) const;
    //! Page picture i of "window" (0 to 22, the catalogue's order) at its size.
    std::string window(int i, int width, int height) const;
    //! The try-out account's picture (64 x 64): an angler in a sun hat.
    std::string avatar() const;
    //! A language's pair of pictures of "window" (k 0 or 1): a plain button face.
    std::string language(int k) const;

private:
    std::string m_scratch;
};

} // namespace content::catalogue
