/*
 * Draws a lens flare as a row of textured 2D quads, one per FLARE_ELEMENT_COUNT entry of
 * k_flareDef, placed along the line from the sun's point on the screen toward (240, 160). Update
 * projects the level's sun and hands that point to PlaceFor, which decides visibility and sets
 * each element's position and alpha. Render only reads those arrays, so Update has to run before
 * it for the frame to be current. The four static vertices and six indices are shared by all
 * instances and rewritten for each element drawn.
 */
#include "SpecialFX/SunFlare.h"

#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "data/WorldTables.h"

#include "ITexture.h"
#include "IVideoDriver.h"

irr::video::S3DVertex SunFlare::s_vertices[4];
// Two triangles over the corners top-left, top-right, bottom-left and bottom-right, which together
// cover the quad.
irr::u16 SunFlare::s_indexList[6] = {0, 1, 2, 1, 3, 2};

namespace
{
const irr::video::E_MATERIAL_TYPE kAdditive = irr::video::E_MATERIAL_TYPE(13);
const int kElements = FLARE_ELEMENT_COUNT;
} // namespace

SunFlare::SunFlare()
    : m_visible(false), m_count(kElements), m_positions(new irr::core::vector2df[kElements]),
      m_colours(new irr::video::SColor[kElements]), m_textures(new irr::video::ITexture*[kElements])
{
    m_material.setFlag(irr::video::EMF_LIGHTING, false);
    m_material.setFlag(irr::video::E_MATERIAL_FLAG(irr::video::EMF2D_VERTEX_ALPHA), true);
    m_material.setMaterialType(kAdditive);
    // The texture coordinates are set once here; Render changes only the vertices' positions and
    // colours.
    s_vertices[0].TCoords.set(0.f, 0.f);
    s_vertices[1].TCoords.set(1.f, 0.f);
    s_vertices[2].TCoords.set(0.f, 1.f);
    s_vertices[3].TCoords.set(1.f, 1.f);
    for (int i = 0; i < kElements; ++i)
    {
        m_positions[i].set(0.f, 0.f);
        m_colours[i] = irr::video::SColor(0, 0, 0, 0);
        m_textures[i] = CVavorivo::s_driver ? CVavorivo::s_driver->getTexture(k_flareDef[i].texture) : nullptr;
    }
}

SunFlare::~SunFlare()
{
    delete[] m_colours;
    delete[] m_positions;
    // Elements that share a file remove it again; a texture already gone is simply not found.
    for (int i = 0; i < kElements; ++i)
        if (CVavorivo::s_driver)
            CVavorivo::s_driver->removeTexture(m_textures[i]);
    delete[] m_textures;
    m_material.setTexture(0, nullptr);
}

void SunFlare::Update()
{
    irr::core::vector3df sun = CLevel::s_instance ? CLevel::s_instance->m_sunPosition : irr::core::vector3df(0, 0, 0);
    // Without a camera the projection lands far off screen and the flare is not shown.
    PlaceFor(CVavorivo::GetPositionInScreen(sun));
}

void SunFlare::PlaceFor(const irr::core::position2di& sun)
{
    // The flare shows only while the sun's X lies from -10 to 490, whatever its Y.
    m_visible = sun.X >= -10 && sun.X <= 490;
    if (!m_visible)
        return;
    m_material.setMaterialType(kAdditive);
    const float x = static_cast<float>(sun.X), y = static_cast<float>(sun.Y);
    // The fade is the sun's X distance from 240 over 245, capped at 1: at X 240 it is 0 (full
    // alpha), at 117.5 it is 0.5, and at -10 it is 250/245, capped to 1 (alpha 0).
    float d = static_cast<float>(240 - sun.X < 0 ? sun.X - 240 : 240 - sun.X) * 0.0040816325f;
    if (d > 1.f)
        d = 1.f;
    for (int i = 0; i < kElements; ++i)
    {
        const float f = k_flareDef[i].position;
        const float a = static_cast<float>(k_flareDef[i].maxAlpha);
        // f places the element between the sun (f 0) and (240, 160) (f 1); with f 0.5 and the sun
        // at (40, 60), it lands at (140, 110).
        m_positions[i].set(x + (240.f - x) * f, y + (160.f - y) * f);
        m_colours[i].setAlpha(static_cast<irr::u32>(a - a * d));
    }
}

void SunFlare::Render()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!m_visible || m_count < 1 || !driver)
        return;
    for (int i = 0; i < m_count; ++i)
    {
        const FlareDef& def = k_flareDef[i];
        const float px = m_positions[i].X, py = m_positions[i].Y;
        const float hw = def.width / 2.f, hh = def.height / 2.f;
        s_vertices[0].Pos.set(px - hw, py - hh, 0.f);
        s_vertices[1].Pos.set(px + hw, py - hh, 0.f);
        s_vertices[2].Pos.set(px - hw, py + hh, 0.f);
        s_vertices[3].Pos.set(px + hw, py + hh, 0.f);
        const irr::video::SColor colour(m_colours[i].getAlpha(), def.colour.getRed(), def.colour.getGreen(),
                                        def.colour.getBlue());
        for (irr::video::S3DVertex& vertex : s_vertices)
            vertex.Color = colour;
        m_material.setDiffuseColor(
            irr::video::SColor(0, def.colour.getRed(), def.colour.getGreen(), def.colour.getBlue()));
        m_material.setTexture(0, m_textures[i]);
        driver->set2DMaterial(m_material);
        // Four vertices and two triangles per element, one draw call each.
        driver->drawVertexPrimitiveList(s_vertices, s_indexList, 0, 4, 2, irr::video::EVT_STANDARD,
                                        irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT, nullptr);
    }
}
