/*
 * Keeps a grid of (columns + 1) × (rows + 1) vertices and two triangles per cell; the index array
 * is built once, while Update recomputes every vertex's position and texture coordinates from the
 * accumulated time. Render draws whatever was last placed; the constructor places vertices at
 * rest, so it works before any Update.
 */
#include "Rendering/VertexPatch.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"

#include <algorithm>
#include <cmath>

namespace
{
// The landscape orientation whose texture coordinates run forward; the other one runs them back.
const int kForwardOrientation = 4;
} // namespace

VertexPatch::VertexPatch(irr::core::vector3d<float> cornerA, irr::core::vector3d<float> cornerB, int columns, int rows)
    : m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)), m_time(0), m_cornerA(cornerA), m_cornerB(cornerB)
{
    // Six indices per cell; columns and rows are already clamped, so a zero or negative count
    // gives one cell.
    m_indexCount = 6 * m_columns * m_rows;
    m_vertices = new irr::video::S3DVertex[GetVertexCount()];
    m_indices = new irr::u16[m_indexCount];

    for (int i = 0; i < GetVertexCount(); ++i)
    {
        irr::video::S3DVertex& v = m_vertices[i];
        v.Normal.set(0.f, 0.f, 0.f);
        v.Color = irr::video::SColor(255, 255, 255, 255);
        PlaceVertex(i, 0.0);
    }

    const int stride = m_columns + 1;
    irr::u16* out = m_indices;
    for (int cell = 0; cell < m_columns * m_rows; ++cell)
    {
        // e is the cell's top-left vertex: with 2 columns (stride 3), cell 3 is row 1, column 1,
        // so e = 4 and its triangles are 4,5,7 and 5,8,7.
        const int e = (cell / m_columns) * stride + cell % m_columns;
        const int triangles[6] = {e, e + 1, e + stride, e + 1, e + stride + 1, e + stride};
        for (int index : triangles)
            *out++ = static_cast<irr::u16>(index);
    }
}

VertexPatch::~VertexPatch()
{
    delete[] m_vertices;
    delete[] m_indices;
}

void VertexPatch::PlaceVertex(int i, double sway)
{
    // Same layout as the indices: column i mod (columns + 1), row i div (columns + 1).
    const float c = static_cast<float>(i % (m_columns + 1));
    const float r = static_cast<float>(i / (m_columns + 1));
    // Rows 0 and 1 stay fixed; the others sway 3 across and 1 along the rows.
    const double across = r >= 2.f ? 3.0 * sway : 0.0;
    const double along = r >= 2.f ? sway : 0.0;

    irr::video::S3DVertex& v = m_vertices[i];
    v.Pos.X = static_cast<float>(c * (m_cornerB.X - m_cornerA.X) / m_columns + across);
    v.Pos.Y = static_cast<float>(r * (m_cornerB.Y - m_cornerA.Y) / m_rows + along);
    v.Pos.Z = 0.f;

    const float u = r / m_rows;
    const float t = c / m_columns;
    // The other orientation reverses both coordinates, turning the image half round.
    if (lastOrientation == kForwardOrientation)
        v.TCoords.set(u, t);
    else
        v.TCoords.set(1.f - u, 1.f - t);
}

void VertexPatch::Update(unsigned int dtMs)
{
    m_time += dtMs;
    const int stride = m_columns + 1;
    for (int i = 0; i < GetVertexCount(); ++i)
    {
        // The phase advances one radian every 300 ms and one more per column, so the sway travels
        // across the grid.
        const float phase = static_cast<float>(i % stride) + static_cast<float>(m_time) * 0.0033333334f;
        PlaceVertex(i, std::sin(static_cast<double>(phase)));
    }
}

void VertexPatch::Render()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->drawVertexPrimitiveList(m_vertices, m_indices, 0, GetVertexCount(), m_indexCount / 3,
                                    irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT,
                                    nullptr);
}
