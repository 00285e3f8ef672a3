// The volume light scene node.
#include "scene/nodes/CVolumeLightSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"

namespace irr
{
namespace scene
{
namespace
{
const f32 DEFAULT_LP_DISTANCE = 8.f;
const core::vector3df DEFAULT_DIMENSIONS(1.f, 1.2f, 1.f);
//! Colour scale 1, source colour times source alpha plus destination colour, in the blend
//! renderer's packing.
const f32 VOLUME_BLEND = 66566.f;
// Tolerance on each coordinate of position and normal when vertices are merged.
const f32 SAME = 1e-6f;
//! Indices written by the foot and by each slice pair.
const u64 FOOT_INDICES = 6;
// Each slice pair is four triangles: the slice and its turned copy, two triangles each.
const u64 SLICE_INDICES = 12;
// The most vertices 16-bit indices can address.
const u64 MAX_VOLUME_VERTICES = 65535;

// Two vectors count as equal when every coordinate differs by at most SAME.
bool near(const core::vector3df& a, const core::vector3df& b)
{
    return a.X - b.X >= -SAME && a.X - b.X <= SAME && a.Y - b.Y >= -SAME && a.Y - b.Y <= SAME && a.Z - b.Z >= -SAME &&
           a.Z - b.Z <= SAME;
}

// Colour and texture coordinates must match exactly. Only position and normal get the tolerance.
bool sameVertex(const video::S3DVertex& a, const video::S3DVertex& b)
{
    return near(a.Pos, b.Pos) && near(a.Normal, b.Normal) && a.Color == b.Color && a.TCoords == b.TCoords;
}

//! The subdivision count an attribute may set.
u32 readSubdivisions(io::IAttributes* in, const c8* name)
{
    const s32 value = in->getAttributeAsInt(name);
    // Zero, negative or missing values read as 1.
    if (value < 1)
        return 1;
    // For example, 5000 becomes 2729. With 2729 on both axes the count is 6 + 12*2730*2 = 65526,
    // which still fits in 16 bits.
    if (static_cast<u32>(value) > CVolumeLightSceneNode::MAX_SUBDIVISIONS)
    {
        os::Printer::log("Volume light subdivisions lowered to the largest count it can build", name, ELL_WARNING);
        return CVolumeLightSceneNode::MAX_SUBDIVISIONS;
    }
    return static_cast<u32>(value);
}
} // namespace

CVolumeLightSceneNode::CVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot, video::SColor tail,
                                             const core::vector3df& position, const core::vector3df& rotation,
                                             const core::vector3df& scale)
    : IVolumeLightSceneNode(id, position, core::quaternion(rotation), scale), m_buffer(nullptr),
      m_lpDistance(DEFAULT_LP_DISTANCE), m_subdivideU(subdivU), m_subdivideV(subdivV), m_footColour(foot),
      m_tailColour(tail), m_lightDimensions(DEFAULT_DIMENSIONS)
{
    // The node owns the buffer and drops it in the destructor.
    m_buffer = new (MemHint(0)) CMeshBuffer<video::S3DVertex>();
    // A static hint fits because the geometry changes only when constructLight runs, and that ends
    // by marking the buffer dirty.
    m_buffer->setHardwareMappingHint(EHM_STATIC);
    constructLight();
}

CVolumeLightSceneNode::~CVolumeLightSceneNode()
{
    if (m_buffer)
        m_buffer->drop();
}

void CVolumeLightSceneNode::addToBuffer(const video::S3DVertex& v)
{
    const u32 count = m_buffer->Vertices.size();
    // The search runs from the newest vertex, since a repeat is most often among the last few
    // added.
    for (u32 i = count; i-- > 0;)
        if (sameVertex(m_buffer->Vertices[i], v))
        {
            // The cast fits: constructLight builds only when the index count is at most 65535, and
            // vertices never outnumber indices.
            m_buffer->Indices.push_back(static_cast<u16>(i));
            return;
        }
    m_buffer->Indices.push_back(static_cast<u16>(count));
    m_buffer->Vertices.push_back(v);
}

void CVolumeLightSceneNode::constructLight()
{
    // Clearing first keeps a rebuild from adding to the previous geometry. When the build is
    // refused, the buffer stays empty.
    m_buffer->Vertices.set_used(0);
    m_buffer->Indices.set_used(0);

    // Without sharing every index would bring its own vertex: a larger light could not be indexed
    // in 16 bits, so it builds nothing.
    const u64 indexCount = FOOT_INDICES + SLICE_INDICES * (static_cast<u64>(m_subdivideU) + 1) +
                           SLICE_INDICES * (static_cast<u64>(m_subdivideV) + 1);
    // For example, subdivisions of 3000 and 1 give 6 + 12*3001 + 12*2 = 36042, which is built.
    // 3000 and 3000 give 72030, which builds nothing.
    if (indexCount > MAX_VOLUME_VERTICES)
    {
        os::Printer::log("Volume light has too many subdivisions to build.", ELL_WARNING);
    }
    else
    {
        // The index count is also the most vertices the build can add, so neither array regrows
        // while building.
        const u32 reserve = static_cast<u32>(indexCount);
        m_buffer->Vertices.reallocate(reserve);
        m_buffer->Indices.reallocate(reserve);

        // The light point sits at (0, -ay, 0). With the defaults (distance 8, height 1.2) ay is
        // 9.6.
        const f32 ay = m_lpDistance * m_lightDimensions.Y;
        const f32 hx = m_lightDimensions.X * 0.5f;
        const f32 hz = m_lightDimensions.Z * 0.5f;
        const f32 height = m_lightDimensions.Y;
        const core::vector3df zero(0.f, 0.f, 0.f);

        // The top of a slice over foot point p, along the ray from the light point through it.
        auto top = [&](f32 px, f32 pz)
        {
            // The direction from the light point to the foot point (px, 0, pz) is (px, ay, pz).
            // Example with the defaults: the foot corner (0.5, 0, 0.5) gives a top near (0.562,
            // 1.197, 0.562), leaning outward.
            core::vector3df n(px, ay, pz);
            n.normalize();
            // The slice keeps the full light height along its slanted edge, so its top sits
            // slightly below that height.
            return core::vector3df(px, 0.f, pz) + n * height;
        };
        auto footPoint = [&](f32 px, f32 pz, f32 u, f32 v)
        { addToBuffer(video::S3DVertex(core::vector3df(px, 0.f, pz), zero, m_footColour, core::vector2df(u, v))); };
        auto topPoint = [&](f32 px, f32 pz, f32 u, f32 v)
        { addToBuffer(video::S3DVertex(top(px, pz), zero, m_tailColour, core::vector2df(u, v))); };

        // The foot rectangle is two triangles. The repeated corners merge, leaving 4 vertices and
        // 6 indices.
        footPoint(-hx, hz, 0.f, 1.f);
        footPoint(hx, hz, 1.f, 1.f);
        footPoint(hx, -hz, 1.f, 0.f);
        // The same corner again: addToBuffer finds it and only adds its index.
        footPoint(hx, -hz, 1.f, 0.f);
        footPoint(-hx, -hz, 0.f, 0.f);
        footPoint(-hx, hz, 0.f, 1.f);

        // Slices standing across the depth, each with its copy turned half a turn about y.
        f32 x = -hx;
        f32 u = 0.f;
        // With 0 subdivisions both steps are 0, and the loop runs once at x = -hx, with its mirror
        // at +hx.
        const f32 stepX = m_subdivideU ? m_lightDimensions.X / static_cast<f32>(m_subdivideU) : 0.f;
        const f32 stepU = m_subdivideU ? 1.f / static_cast<f32>(m_subdivideU) : 0.f;
        // The bound is inclusive, so n subdivisions give n+1 slices. For example, 2 gives x =
        // -0.5, 0 and 0.5 for a width of 1.
        for (u32 k = 0; k <= m_subdivideU; ++k)
        {
            footPoint(x, hz, u, 1.f);
            footPoint(x, -hz, u, 0.f);
            topPoint(x, hz, u, 1.f);

            footPoint(x, -hz, u, 0.f);
            topPoint(x, -hz, u, 0.f);
            topPoint(x, hz, u, 1.f);

            // The turned copy stands at -x, with v flipped along the depth, so the texture runs
            // the other way.
            topPoint(-x, -hz, u, 1.f);
            footPoint(-x, -hz, u, 1.f);
            footPoint(-x, hz, u, 0.f);

            footPoint(-x, hz, u, 0.f);
            topPoint(-x, hz, u, 0.f);
            topPoint(-x, -hz, u, 1.f);

            x += stepX;
            u += stepU;
        }

        // Slices standing across the width, with their turned copies.
        f32 z = -hz;
        f32 t = 0.f;
        const f32 stepZ = m_subdivideV ? m_lightDimensions.Z / static_cast<f32>(m_subdivideV) : 0.f;
        const f32 stepT = m_subdivideV ? 1.f / static_cast<f32>(m_subdivideV) : 0.f;
        for (u32 k = 0; k <= m_subdivideV; ++k)
        {
            // Each slice spans the full width at depth z, with u running from 0 to 1 along x.
            footPoint(-hx, z, 0.f, t);
            footPoint(hx, z, 1.f, t);
            topPoint(hx, z, 1.f, t);

            topPoint(hx, z, 1.f, t);
            topPoint(-hx, z, 0.f, t);
            footPoint(-hx, z, 0.f, t);

            // The turned copy stands at -z, with u reversed.
            footPoint(hx, -z, 0.f, t);
            footPoint(-hx, -z, 1.f, t);
            topPoint(-hx, -z, 1.f, t);

            topPoint(-hx, -z, 1.f, t);
            topPoint(hx, -z, 0.f, t);
            footPoint(hx, -z, 0.f, t);

            z += stepZ;
            t += stepT;
        }
    }

    // This also runs after a refused build, giving the empty buffer's box.
    m_buffer->recalculateBoundingBox();

    video::SMaterial& material = m_buffer->getMaterial();
    material.setMaterialType(video::EMT_ONETEXTURE_BLEND);
    material.setMaterialTypeParam(VOLUME_BLEND);
    // All normals are zero, so lighting would have nothing to work with.
    material.setFlag(video::EMF_LIGHTING, false);
    // Without depth writes, slices behind other slices are not hidden before they are blended in.
    material.setFlag(video::EMF_ZWRITE_ENABLE, false);

    // Vertices and indices both changed, so the hardware copy must be refreshed.
    m_buffer->setDirty(EBT_VERTEX_AND_INDEX);
}

void CVolumeLightSceneNode::OnRegisterSceneNode()
{
    // The material is passed along, so the manager can see the blended material.
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, &m_buffer->getMaterial(), nullptr, ESNRP_TRANSPARENT, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CVolumeLightSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    // Without a scene manager there is no driver to draw with.
    if (!driver || !m_buffer)
        return;
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    driver->setMaterial(m_buffer->getMaterial());
    driver->drawMeshBuffer(m_buffer);
}

video::SMaterial& CVolumeLightSceneNode::getMaterial(u32)
{
    return m_buffer->getMaterial();
}

void CVolumeLightSceneNode::setSubDivideU(u32 inU)
{
    // Each setter rebuilds at once, so setting U and V one after the other builds twice. The
    // setters do not clamp, so a count that is too large leaves the light empty.
    m_subdivideU = inU;
    constructLight();
}

void CVolumeLightSceneNode::setSubDivideV(u32 inV)
{
    m_subdivideV = inV;
    constructLight();
}

void CVolumeLightSceneNode::setFootColour(video::SColor inColour)
{
    m_footColour = inColour;
    constructLight();
}

void CVolumeLightSceneNode::setTailColour(video::SColor inColour)
{
    m_tailColour = inColour;
    constructLight();
}

void CVolumeLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("lpDistance", m_lpDistance);
    out->addInt("subDivideU", static_cast<s32>(m_subdivideU));
    out->addInt("subDivideV", static_cast<s32>(m_subdivideV));
    out->addColor("footColour", m_footColour);
    out->addColor("tailColour", m_tailColour);
    out->addVector3d("lightDimension", m_lightDimensions);
}

void CVolumeLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    m_lpDistance = in->getAttributeAsFloat("lpDistance");
    // The negated comparison also catches NaN, which every comparison reports as false.
    if (!(m_lpDistance >= DEFAULT_LP_DISTANCE))
        m_lpDistance = DEFAULT_LP_DISTANCE;
    m_subdivideU = readSubdivisions(in, "subDivideU");
    m_subdivideV = readSubdivisions(in, "subDivideV");
    m_footColour = in->getAttributeAsColor("footColour");
    m_tailColour = in->getAttributeAsColor("tailColour");
    m_lightDimensions = in->getAttributeAsVector3d("lightDimension");
    // The rebuild comes before the node's own attributes are read, so the geometry already matches
    // the new values.
    constructLight();
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CVolumeLightSceneNode::clone()
{
    // The translation goes through the constructor, with zero rotation and unit scale.
    // cloneMembers then copies the node's members.
    CVolumeLightSceneNode* copy = new (MemHint(0))
        CVolumeLightSceneNode(m_id, m_subdivideU, m_subdivideV, m_footColour, m_tailColour, m_relativeTranslation,
                              core::vector3df(0.f, 0.f, 0.f), core::vector3df(1.f, 1.f, 1.f));
    copy->cloneMembers(this);
    // The constructor's rebuild set a fresh material, so the source's material is copied over it
    // afterwards.
    copy->getMaterial(0) = getMaterial(0);
    return copy;
}
} // namespace scene
} // namespace irr
