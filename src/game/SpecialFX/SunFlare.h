// The lens flare drawn over the view above water: five textured squares on the line from the sun's
// place on the screen to the screen centre, added onto the picture and fading as the sun moves
// sideways away from the centre.
#pragma once

#include "BaseTypes.h"
#include "Position2d.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "SMaterial.h"
#include "Vector2d.h"

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

class SunFlare
{
public:
    //! Loads the element textures through the video driver.
    SunFlare();
    //! Removes the element textures from the driver.
    virtual ~SunFlare();
    SunFlare(const SunFlare&) = delete;
    SunFlare& operator=(const SunFlare&) = delete;

    //! Places and fades the elements from the sun's place on the screen.
    virtual void Update();
    //! Draws the elements in 2D when the sun is within range.
    virtual void Render();
    //! The step of Update after the sun is projected to the screen point.
    void PlaceFor(const irr::core::position2di& sun);

    bool IsVisible() const { return m_visible; }
    const irr::core::vector2df& GetPosition(int i) const { return m_positions[i]; }
    irr::u32 GetAlpha(int i) const { return m_colours[i].getAlpha(); }

    static irr::video::S3DVertex s_vertices[4];
    static irr::u16 s_indexList[6];

private:
    irr::video::SMaterial m_material;
    bool m_visible;
    irr::s32 m_count;
    irr::core::vector2df* m_positions;
    irr::video::SColor* m_colours;
    irr::video::ITexture** m_textures;
};
