// A flat grid of textured triangles whose rows from the third on sway with a sine of time, so that
// a picture drawn through it ripples. It holds geometry only: the caller sets the material first.
#pragma once

#include "S3DVertex.h"
#include "Vector3d.h"

class VertexPatch
{
public:
    //! A grid from (0, 0, 0) spanning B - A in x and y, of the given numbers of cells across and
    //! down (each at least 1).
    VertexPatch(irr::core::vector3d<float> cornerA, irr::core::vector3d<float> cornerB, int columns, int rows);
    ~VertexPatch();
    VertexPatch(const VertexPatch&) = delete;
    VertexPatch& operator=(const VertexPatch&) = delete;

    //! Adds dtMs to the patch's time and moves the vertices and their texture coordinates.
    void Update(unsigned int dtMs);

    //! Draws the triangles with the driver's current material.
    void Render();

    const irr::video::S3DVertex* GetVertices() const { return m_vertices; }
    const irr::u16* GetIndices() const { return m_indices; }
    int GetVertexCount() const { return (m_columns + 1) * (m_rows + 1); }
    int GetIndexCount() const { return m_indexCount; }

private:
    //! Puts vertex i at its rest position swayed by s, with the texture coordinates of the
    //! current landscape orientation.
    void PlaceVertex(int i, double sway);

    irr::video::S3DVertex* m_vertices;
    irr::u16* m_indices;
    int m_columns;
    int m_rows;
    int m_indexCount;
    unsigned int m_time;
    irr::core::vector3d<float> m_cornerA;
    irr::core::vector3d<float> m_cornerB;
};
