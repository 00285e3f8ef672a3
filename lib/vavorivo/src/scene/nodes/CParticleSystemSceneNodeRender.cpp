// Drawing of the particle system node: one quad per particle facing the camera, all in one call.
#include "scene/nodes/CParticleSystemSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
//! The render data the node registers with and receives back when it is drawn.
void* const DRAW_ENTRY = reinterpret_cast<void*>(1);

//! Turns v by the rotation quaternion (x, y, z, w).
core::vector3df turned(const core::vector3df& v, f32 qx, f32 qy, f32 qz, f32 qw)
{
    return core::vector3df(
        v.X * (1 - 2 * qy * qy - 2 * qz * qz) + v.Y * (2 * qx * qy - 2 * qw * qz) + v.Z * (2 * qx * qz + 2 * qw * qy),
        v.X * (2 * qx * qy + 2 * qw * qz) + v.Y * (1 - 2 * qx * qx - 2 * qz * qz) + v.Z * (2 * qy * qz - 2 * qw * qx),
        v.X * (2 * qx * qz - 2 * qw * qy) + v.Y * (2 * qy * qz + 2 * qw * qx) + v.Z * (1 - 2 * qx * qx - 2 * qy * qy));
}

core::vector3df normalised(core::vector3df v)
{
    if (v.getLengthSQ() != 0.0f)
        v.normalize();
    return v;
}
} // namespace

void CParticleSystemSceneNode::OnRegisterSceneNode()
{
    // Returning early also skips the base call at the end, so a hidden or empty node keeps its
    // children out of the render queue as well.
    if (!isVisible() || m_particles.empty() || !m_sceneManager)
        return;
    // The non-null DRAW_ENTRY is passed as render data; render rebuilds the quads on any call but
    // draws only when it gets non-null data back.
    m_sceneManager->registerNodeForRendering(this, &m_buffer.getMaterial(), DRAW_ENTRY, ESNRP_AUTOMATIC, nullptr,
                                             SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CParticleSystemSceneNode::reallocateBuffers()
{
    const u32 n = m_particles.size();
    // The buffers only ever grow, so a shrinking particle count keeps the old capacity. For
    // example, 10 particles need 40 vertices and 60 indices.
    if (m_buffer.Vertices.size() >= n * 4 && m_buffer.Indices.size() >= n * 6)
        return;

    const u32 oldVertices = m_buffer.Vertices.size();
    m_buffer.Vertices.set_used(n * 4);
    static const f32 TCOORDS[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Only the newly added vertices get texture coordinates. The corner order (0,0), (0,1), (1,1),
    // (1,0) matches the position order written in render: top-left, bottom-left, bottom-right,
    // top-right.
    for (u32 i = oldVertices; i < m_buffer.Vertices.size(); ++i)
        m_buffer.Vertices[i].TCoords.set(TCOORDS[i % 4][0], TCOORDS[i % 4][1]);

    const u32 oldIndices = m_buffer.Indices.size();
    m_buffer.Indices.set_used(n * 6);
    u32 b = oldVertices;
    // Each group of six indices makes the triangles (q, q+2, q+1) and (q, q+3, q+2) over one
    // quad's four vertices. For example, the second quad, with b = 4, gets 4, 6, 5, 4, 7, 6.
    for (u32 i = oldIndices; i + 6 <= m_buffer.Indices.size(); i += 6, b += 4)
    {
        const u16 q = static_cast<u16>(b);
        const u16 group[6] = {q, static_cast<u16>(q + 2), static_cast<u16>(q + 1),
                              q, static_cast<u16>(q + 3), static_cast<u16>(q + 2)};
        for (u32 k = 0; k < 6; ++k)
            m_buffer.Indices[i + k] = group[k];
    }
}

void CParticleSystemSceneNode::render(void* renderData)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    // Without a driver or an active camera, neither the vertices nor the particle colours are
    // updated.
    if (!driver || !camera)
        return;

    bool sized = false, spun = false, faded = false;
    video::SColor fadeTarget;
    // Only the presence of each affector type matters here. With several fade-out affectors, the
    // target of the last one in the list is used.
    for (auto it = m_affectors.begin(); it != m_affectors.end(); ++it)
    {
        switch ((*it)->getType())
        {
        case EPAT_SIZE:
            sized = true;
            break;
        case EPAT_SPIN:
            spun = true;
            break;
        case EPAT_FADE_OUT:
            faded = true;
            fadeTarget = static_cast<IParticleFadeOutAffector*>(*it)->getTargetColor();
            break;
        default:
            break;
        }
    }

    // The quad's axes: side and up carry a half edge of 1, scaled per particle by its half size.
    core::vector3df side, up, normal;
    // Horizontal quads lie across the camera's up vector, which becomes their normal, with side
    // perpendicular to both the view direction and up.
    if (m_billboardType == EPBT_HORIZONTAL)
    {
        const core::vector3df view = normalised(camera->getTarget() - camera->getAbsolutePosition());
        normal = camera->getUpVector();
        side = normalised(view.crossProduct(normal));
        up = normalised(side.crossProduct(normal));
    }
    else
    {
        // Otherwise the axes come from entries 0/4/8, 1/5/9 and 2/6/10 of the view matrix, with
        // the second taken negated.
        const f32* c = camera->getViewMatrix().pointer();
        side.set(c[0], c[4], c[8]);
        up.set(-c[1], -c[5], -c[9]);
        normal.set(c[2], c[6], c[10]);
    }
    // Half extents; for example, Width 2 and Height 4 give side * 1 and up * 2.
    const core::vector3df horizontal = side * (m_particleSize.Width * 0.5f);
    const core::vector3df vertical = up * (m_particleSize.Height * 0.5f);

    // This must run before the loop, which writes four vertices at k * 4 for every particle.
    reallocateBuffers();

    // Without a fade-out affector there is no target to blend toward: colours stay.
    const bool blend = faded && m_transparency < 1.0f;
    for (u32 k = 0; k < m_particles.size(); ++k)
    {
        SParticle& p = m_particles[k];
        if (blend)
            p.color = p.color.getInterpolated(fadeTarget, m_transparency);

        // Sized quads take the particle's size as their edge (also when the node's size is 0).
        core::vector3df hh = sized ? side * (p.size * 0.5f) : horizontal;
        core::vector3df vv = sized ? up * (p.size * 0.5f) : vertical;
        if (spun)
        {
            // The half-angle sine and cosine form a quaternion for a turn of spinAngle radians
            // about the quad's normal.
            const f32 s = std::sin(p.spinAngle * 0.5f);
            const f32 qw = std::cos(p.spinAngle * 0.5f);
            hh = turned(hh, normal.X * s, normal.Y * s, normal.Z * s, qw);
            vv = turned(vv, normal.X * s, normal.Y * s, normal.Z * s, qw);
        }

        video::S3DVertex* v = &m_buffer.Vertices[k * 4];
        // The order is −side+up, −side−up, +side−up, +side+up, matching the texture corners set in
        // reallocateBuffers.
        v[0].Pos = p.position - hh + vv;
        v[1].Pos = p.position - hh - vv;
        v[2].Pos = p.position + hh - vv;
        v[3].Pos = p.position + hh + vv;
        for (u32 i = 0; i < 4; ++i)
        {
            v[i].Color = p.color;
            v[i].Normal = normal;
        }
    }

    // A null render data pointer leaves the quads updated but undrawn.
    if (!renderData)
        return;

    // Local particles follow the node's position only, not its rotation or scale.
    core::matrix4 world;
    // Global particles use the identity world matrix because their positions are already in world
    // space.
    if (!m_particlesAreGlobal)
        world.setTranslation(getAbsolutePosition());
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(m_buffer.getMaterial());
    const u32 n = m_particles.size();
    // Only n quads are drawn, even when the buffers hold more from an earlier, larger count.
    driver->drawVertexPrimitiveList(m_buffer.getVertices(), m_buffer.getIndices(), 0, n * 4, n * 2, video::EVT_STANDARD,
                                    m_buffer.getPrimitiveType(), m_buffer.getIndexType(), nullptr);
}
} // namespace scene
} // namespace irr
