// The sprite animations placed on the five location maps, and where the bird flies.
#include "Menus/MenuServices.h"

#include "AnglecrestGame.h"
#include "Menus/LocationMenu.h"

namespace
{
// One row of the table. map indexes m_locationMenu, sprite is the id passed to GetSprite, and the
// remaining fields go unchanged to AddMapAnimation.
struct MapAnimationRow
{
    // transform bit 0 mirrors horizontally and bit 1 vertically, so 3 flips both ways.
    int map, sprite, animation, x, y, transform;
    // loops picks between drawing every frame and playing at random moments. behind picks the
    // lists drawn before the main image.
    bool loops, behind;
};

// In the order they are added; map 3's waterfall is listed twice on purpose.
const MapAnimationRow kMapAnimations[] = {
    {0, 88, 1, 207, 67, 0, false, false},   {0, 88, 1, 261, 242, 2, false, false},
    {0, 88, 2, 229, 202, 1, false, false},  {0, 111, 1, 324, 151, 0, false, false},
    {0, 111, 8, 141, 152, 0, false, false}, {0, 149, 0, 103, 209, 0, true, true},
    {0, 149, 0, 268, 85, 0, true, true},    {0, 149, 0, 309, 210, 0, true, true},
    {1, 88, 0, 73, 206, 0, false, false},   {1, 88, 0, 163, 224, 0, false, false},
    {1, 88, 0, 399, 181, 0, false, false},  {1, 88, 1, 266, 207, 0, false, false},
    {1, 88, 2, 369, 121, 3, false, false},  {1, 88, 2, 51, 134, 3, false, false},
    {1, 111, 4, 256, 53, 0, false, false},  {1, 111, 4, 105, 264, 0, false, false},
    {1, 111, 7, 192, 119, 0, false, false}, {1, 111, 8, 341, 246, 0, false, false},
    {1, 149, 0, 160, 104, 0, true, true},   {1, 149, 0, 135, 264, 0, true, true},
    {1, 149, 0, 277, 58, 0, true, true},    {2, 148, 1, 69, 93, 0, true, false},
    {2, 148, 0, 67, 99, 0, true, false},    {2, 148, 3, 86, 9, 0, false, false},
    {2, 148, 3, 164, 38, 0, false, false},  {2, 148, 3, 176, 76, 0, false, false},
    {2, 148, 2, 15, 132, 0, false, false},  {2, 148, 2, 112, 110, 0, false, false},
    {2, 148, 2, 186, 123, 0, false, false}, {2, 148, 2, 236, 178, 0, false, false},
    {2, 148, 2, 260, 196, 0, false, false}, {2, 148, 2, 362, 183, 0, false, false},
    {2, 111, 4, 409, 232, 0, false, false}, {2, 111, 3, 213, 134, 1, false, false},
    {2, 111, 6, 281, 173, 0, false, false}, {2, 149, 0, 98, 104, 0, true, true},
    {2, 149, 0, 235, 136, 0, true, true},   {2, 149, 0, 367, 196, 0, true, true},
    {3, 147, 0, 160, 243, 0, true, false},  {3, 147, 1, 143, 260, 0, false, false},
    {3, 88, 2, 359, 42, 1, false, false},   {3, 88, 2, 359, 42, 1, false, false},
    {3, 111, 1, 81, 291, 0, false, false},  {3, 111, 7, 277, 41, 0, false, false},
    {3, 111, 3, 141, 153, 0, false, false}, {3, 149, 0, 35, 54, 0, true, true},
    {3, 149, 0, 230, 165, 0, true, true},   {3, 149, 0, 107, 271, 0, true, true},
    {4, 111, 1, 250, 118, 0, false, false}, {4, 111, 0, 136, 128, 1, false, false},
    {4, 111, 6, 273, 292, 0, false, false}, {4, 111, 5, 241, 275, 0, false, false},
    {4, 148, 5, 172, 246, 0, false, false}, {4, 148, 4, 212, 260, 0, false, false},
    {4, 147, 2, 315, 107, 0, false, true},  {4, 149, 0, 7, 101, 0, true, true},
    {4, 149, 0, 247, 125, 0, true, true},   {4, 149, 0, 186, 226, 0, true, true},
};

//! The maps the bird flies over: map 0 gets it after its animations, map 4 before them.
const int kBirdAfterMap = 0;
const int kBirdBeforeMap = 4;
} // namespace

// Walks the table once, in order, adding each row to its map's layer. Each map's rows must be
// contiguous, since the bird switches are tied to the points where the map number changes.
void MenuServices::AddMapAnimations()
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    int previousMap = -1;
    for (const MapAnimationRow& row : kMapAnimations)
    {
        // On each change of map: leaving map 0 turns the birds on for its layer, and entering map
        // 4 turns them on before that map's first animation is added. So the first map 1 row
        // triggers layer 0, and the first map 4 row triggers layer 4.
        if (row.map != previousMap)
        {
            // This happens only when another row follows map 0's rows; here map 1 follows it.
            if (previousMap == kBirdAfterMap)
                m_locationMenu[kBirdAfterMap]->AddBirds();
            if (row.map == kBirdBeforeMap)
                m_locationMenu[kBirdBeforeMap]->AddBirds();
            previousMap = row.map;
        }
        // A layer must exist in m_locationMenu for every map number the table uses, 0 to 4.
        m_locationMenu[row.map]->AddMapAnimation(game->GetSprite(row.sprite), row.animation, row.x, row.y,
                                                 row.transform, row.loops, row.behind);
    }
}
