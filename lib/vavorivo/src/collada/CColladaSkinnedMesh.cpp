/*
 * Skins a source mesh on the processor. The constructor builds the source through the database,
 * reads the joints and the per-vertex influences from the skin record, and wraps each source
 * buffer in a proxy that skin fills once the driver hands out process storage. Influences are
 * stored flat in vertex order, m_counts holds how many each vertex kept, and each buffer's Offset
 * points at its first vertex's influences. Joint matrices are resolved lazily: attach sets the
 * node, prepareSkeletonMtxPtrCache finds each joint's node by scope id, and
 * prepareSkeletonMtxCache multiplies the absolute, inverse-bind and bind-shape matrices. onAnimate
 * and attach mark the pose stale so that skin and getBoundingBox recompute it.
 */
#include "collada/CColladaSkinnedMesh.h"

#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "SColladaSkinRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/ProxyProcessBuffers.h"
#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"
#include "collada/SourceGuard.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace irr
{
namespace scene
{

namespace
{
bool isIdentity(const f32* m)
{
    for (u32 i = 0; i < 16; ++i)
    {
        // i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal of the 4×4 matrix.
        const f32 expected = i % 5 == 0 ? 1.f : 0.f;
        if (std::fabs(m[i] - expected) > 1e-6f)
            return false;
    }
    return true;
}

//! a × b for affine matrices: the fourth row is taken as 0, 0, 0, 1.
core::matrix4 affineProduct(const core::matrix4& a, const core::matrix4& b)
{
    core::matrix4 r(core::matrix4::EM4CONST_NOTHING);
    // The matrices are column-major, so element [col * 4 + row] is used. Because b's fourth row is
    // 0, 0, 0, 1, a's translation column is added only into column 3.
    for (u32 col = 0; col < 4; ++col)
        for (u32 row = 0; row < 3; ++row)
            r[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] + a[8 + row] * b[col * 4 + 2] +
                               (col == 3 ? a[12 + row] : 0.f);
    r[3] = r[7] = r[11] = 0.f;
    r[15] = 1.f;
    // Clearing the flag makes isIdentity test the values instead of trusting a cached flag.
    r.setDefinitelyIdentityMatrix(false);
    return r;
}

core::vector3df transformPoint(const core::matrix4& m, const core::vector3df& p)
{
    // Translation sits at indices 12 to 14, column-major.
    return core::vector3df(m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12], m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13],
                           m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14]);
}

//! The box's corners transformed as points, each axis put back in order.
core::aabbox3df transformBox(const core::matrix4* m, const f32* box)
{
    // A box is six floats: the minimum x, y, z, then the maximum x, y, z.
    core::vector3df lo(box[0], box[1], box[2]);
    core::vector3df hi(box[3], box[4], box[5]);
    if (m && !m->isIdentity())
    {
        lo = transformPoint(*m, lo);
        hi = transformPoint(*m, hi);
    }
    core::aabbox3df out(lo, hi);
    // A transform can swap an axis, for example a mirror in x leaving lo.X > hi.X. Repair puts
    // each axis back in order.
    out.repair();
    return out;
}

} // namespace

CColladaSkinnedMesh::CColladaSkinnedMesh(const collada::CColladaDatabase& database, collada::SController& controller,
                                         res::vector<res::String>* strings, collada::IRootSceneNode* root,
                                         bool processBuffersOnDemand, video::IVideoDriver* driver)
    : IColladaSkinnedMesh(database), m_skin(nullptr), m_bindShapeIdentity(true), m_poseChanged(false),
      m_jointsUnresolved(true), m_sourceNeedsRelease(false), m_box(-1, -1, -1, 1, 1, 1), m_source(nullptr),
      m_strings(strings), m_node(nullptr), m_root(root)
{
    const collada::CResFile* file = m_database.getResFile();
    if (!file)
        return;
    const res::File& image = file->getFile();
    m_id = image.get(controller.Id);
    if (!m_id)
        m_id = "";
    m_skin = image.getAs<collada::SSkin>(controller.Data);
    // Without a skin record, resolveSkin and prepareSkinBuffers never run, so the mesh has no
    // joints and no buffers.
    if (!m_skin)
        return;

    // instanciateMesh: a source that leads back to a controller under construction is refused.
    const c8* source = image.get(m_skin->Source);
    collada::SourceGuard guard(&controller);
    if (source && *source == '#' && guard.isFirst())
    {
        // Skips the '#', so the lookups below get the bare id.
        ++source;
        collada::CColladaDatabase& db = const_cast<collada::CColladaDatabase&>(m_database);
        m_source = db.constructGeometry(source, root);
        collada::SController* named = m_source ? nullptr : db.findController(source);
        if (named && !collada::SourceGuard::isOpen(named))
            m_source = db.constructController(named, root);
    }
    if (m_source)
    {
        for (u32 i = 0; i < m_source->getMeshBufferCount(); ++i)
            m_materialBindings.push_back(nullptr);
        m_box = m_source->getBoundingBox();
    }

    m_bindShape.setM(m_skin->BindShapeMatrix);
    // A near-identity bind shape is replaced by an exact identity. The flag lets
    // prepareSkeletonMtxCache skip one product per joint.
    m_bindShapeIdentity = isIdentity(m_skin->BindShapeMatrix);
    if (m_bindShapeIdentity)
        m_bindShape.makeIdentity();
    // This must come before prepareSkinBuffers, whose Offsets are summed from m_counts.
    resolveSkin();
    prepareSkinBuffers(processBuffersOnDemand, driver);
}

CColladaSkinnedMesh::~CColladaSkinnedMesh()
{
    for (u32 i = 0; i < m_buffers.size(); ++i)
    {
        SSkinnedBuffer& entry = m_buffers[i];
        if (entry.Proxy)
            entry.Proxy->drop();
        delete entry.Binding;
    }
    // A source that goes with this mesh must not stay in the root's lists.
    if (m_source && m_root && m_source->getReferenceCount() == 1)
        m_root->forgetMesh(m_source);
    if (m_source)
        m_source->drop();
}

void CColladaSkinnedMesh::resolveSkin()
{
    const res::File& image = m_database.getResFile()->getFile();
    const collada::SSkin& skin = *m_skin;

    // Joints: their scope ids and inverse bind matrices must all resolve, or the skin has none.
    const u32 jointCount = skin.JointCount;
    const res::String* ids = jointCount ? image.get(skin.Joints, jointCount) : nullptr;
    const f32* inverse = jointCount ? image.get(skin.InverseBindMatrices, 16 * jointCount) : nullptr;
    const f32* boxes = jointCount && skin.HasJointBoxes ? image.get(skin.JointBoxes, 6 * jointCount) : nullptr;
    // If the ids or the inverse binds fail to resolve, m_joints stays empty and every influence
    // fails the joint check below.
    if (ids && inverse)
    {
        m_joints.reallocate(jointCount);
        for (u32 j = 0; j < jointCount; ++j)
        {
            SJoint joint;
            joint.Absolute = nullptr;
            joint.ScopeId = image.get(ids[j]);
            joint.InverseBind.setM(inverse + 16 * j);
            joint.Box = boxes ? boxes + 6 * j : nullptr;
            m_joints.push_back(joint);
        }
    }

    // Influences, per vertex of the source: pairs naming a joint or a weight out of range are dropped.
    u32 vertexCount = 0;
    // m_counts covers vertices up to the largest vertex end over the buffers, so each buffer's
    // range has an entry.
    for (u32 i = 0; m_source && i < m_source->getMeshBufferCount(); ++i)
        if (const IMeshBuffer* buffer = m_source->getMeshBuffer(i))
            vertexCount = core::max_(vertexCount, buffer->getVertexIndexEnd());
    const u8* counts = vertexCount ? image.get(skin.InfluenceCounts, vertexCount) : nullptr;
    m_counts.set_used(vertexCount);
    u32 pairCount = 0;
    for (u32 v = 0; counts && v < vertexCount; ++v)
        pairCount += counts[v];
    // Each pair is two u16 values: a joint index, then an index into the weights.
    const u16* pairs = pairCount ? image.get(skin.Influences, 2 * pairCount) : nullptr;
    u32 weightCount = 0;
    // weightCount becomes the largest weight index plus one; for example, indices 0, 4 and 2 give
    // 5.
    for (u32 p = 0; pairs && p < pairCount; ++p)
        weightCount = core::max_(weightCount, u32(pairs[2 * p + 1]) + 1);
    // The weights the image holds: the largest prefix of the ones named that fits in it.
    const f32* weights = nullptr;
    // For example, if the image holds only three of five weights, it ends at 3 and pairs naming
    // weights 3 or 4 are dropped.
    while (weightCount && !(weights = image.get(skin.Weights, weightCount)))
        --weightCount;

    m_influences.reallocate(pairCount);
    u32 p = 0;
    for (u32 v = 0; v < vertexCount; ++v)
    {
        u8 kept = 0;
        // If the pairs fail to resolve, every vertex keeps zero influences.
        const u32 n = pairs ? counts[v] : 0;
        // p advances on dropped pairs too, so it stays aligned with the image's pair list.
        // m_counts records only what was kept, so m_influences stays dense.
        for (u32 k = 0; k < n; ++k, ++p)
        {
            const u32 joint = pairs[2 * p];
            const u32 weight = pairs[2 * p + 1];
            if (joint >= m_joints.size() || weight >= weightCount)
                continue;
            m_influences.push_back(SInfluence{joint, weights[weight]});
            ++kept;
        }
        m_counts[v] = kept;
    }
}

void CColladaSkinnedMesh::prepareSkinBuffers(bool processBuffersOnDemand, video::IVideoDriver* driver)
{
    const u32 count = m_source ? m_source->getMeshBufferCount() : 0;
    for (u32 i = 0; i < count; ++i)
    {
        IMeshBuffer* buffer = m_source->getMeshBuffer(i);
        // A null source buffer still gets an entry with no proxy, so entry indices keep matching
        // buffer indices.
        SSkinnedBuffer entry = {nullptr, 0, nullptr};
        if (buffer)
        {
            entry.Proxy = new (MemHint(0)) collada::CMeshBufferProxy(buffer, &m_box);
            // The Offset is the number of kept influences of all earlier vertices. For example,
            // counts 2, 1, 3 and a first vertex of 2 give an Offset of 3.
            const u32 first = core::min_(buffer->getVertexIndexStart(), m_counts.size());
            for (u32 v = 0; v < first; ++v)
                entry.Offset += m_counts[v];
            video::S3DVertexComponentArrays& arrays = entry.Proxy->getArrays();
            // The streams stay empty until process storage or setIsSkinningEnabled(false) supplies
            // them.
            arrays.Position.Data = nullptr;
            arrays.Normal.Data = nullptr;
        }
        m_buffers.push_back(entry);
        if (!processBuffersOnDemand && driver && entry.Proxy)
        {
            collada::requestProcessBuffer(*driver, *entry.Proxy, EPBS_REGISTER, &m_buffers.getLast().Binding, true);
            m_prepared = true;
        }
    }
}

IMeshBuffer* CColladaSkinnedMesh::getMeshBuffer(u32 i) const
{
    return i < m_buffers.size() ? m_buffers[i].Proxy : nullptr;
}

void CColladaSkinnedMesh::attach(ISceneNode* node)
{
    // Both flags force a fresh joint lookup and pose rebuild for the new node.
    m_poseChanged = true;
    m_jointsUnresolved = true;
    m_node = node;
    prepareSkeletonMtxPtrCache();
}

void CColladaSkinnedMesh::prepareSkeletonMtxPtrCache()
{
    // When skinning is off, m_jointsUnresolved stays set, so the lookup happens on the first call
    // after skinning is enabled.
    if (!m_skinningEnabled || !m_jointsUnresolved)
        return;
    for (u32 j = 0; j < m_joints.size(); ++j)
    {
        SJoint& joint = m_joints[j];
        ISceneNode* found = m_node && joint.ScopeId ? m_node->getSceneNodeFromScopeID(joint.ScopeId) : nullptr;
        // A pointer into the found node is kept, so later moves of that node are read without
        // another lookup.
        joint.Absolute = found ? &found->getAbsoluteTransformation() : nullptr;
    }
    m_jointsUnresolved = false;
}

void CColladaSkinnedMesh::prepareSkeletonMtxCache()
{
    if (!m_skinningEnabled)
        return;
    prepareSkeletonMtxPtrCache();
    for (u32 j = 0; j < m_joints.size(); ++j)
    {
        SJoint& joint = m_joints[j];
        // A joint that was not found keeps the vertices where the identity puts them.
        if (!joint.Absolute)
        {
            joint.Matrix.makeIdentity();
            continue;
        }
        // The skinning matrix is Absolute × InverseBind × BindShape. An identity absolute skips
        // the first product.
        joint.Matrix =
            joint.Absolute->isIdentity() ? joint.InverseBind : affineProduct(*joint.Absolute, joint.InverseBind);
        if (!m_bindShapeIdentity)
            joint.Matrix = affineProduct(joint.Matrix, m_bindShape);
        joint.Matrix.setDefinitelyIdentityMatrix(false);
    }
    m_poseChanged = false;
}

void CColladaSkinnedMesh::computeBoundingBox()
{
    prepareSkeletonMtxCache();
    if (m_joints.empty())
        return;
    const u32 counted = m_joints.size() % 256;
    // Joint boxes resolve for all joints or for none, so checking the first joint decides the
    // case.
    if (m_joints[0].Box)
    {
        // Each joint's box is moved by the joint's absolute transform, not by its skinning matrix.
        m_box = transformBox(m_joints[0].Absolute, m_joints[0].Box);
        for (u32 j = 1; j < counted; ++j)
            m_box.addInternalBox(transformBox(m_joints[j].Absolute, m_joints[j].Box));
        return;
    }
    for (u32 j = 0; j < counted; ++j)
    {
        const core::matrix4* m = m_joints[j].Absolute;
        // Without boxes, the box spans the joints' origins, read from their translation columns.
        // An unfound joint counts as the origin.
        const core::vector3df at = m ? core::vector3df((*m)[12], (*m)[13], (*m)[14]) : core::vector3df(0, 0, 0);
        if (j == 0)
            m_box.reset(at);
        else
            m_box.addInternalPoint(at);
    }
}

const core::aabbox3df& CColladaSkinnedMesh::getBoundingBox() const
{
    // Recomputed lazily from a const getter, only after onAnimate, attach or enabling skinning has
    // marked the pose stale.
    if (m_poseChanged)
    {
        auto* self = const_cast<CColladaSkinnedMesh*>(this);
        self->computeBoundingBox();
        self->m_poseChanged = false;
    }
    return m_box;
}

void CColladaSkinnedMesh::onAnimate(u32 timeMs)
{
    if (m_source)
        m_source->onAnimate(timeMs);
    // The next skin or getBoundingBox call rebuilds the joint matrices.
    m_poseChanged = true;
}

u32 CColladaSkinnedMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                                     u32 buffer)
{
    if (!m_source || buffer >= m_buffers.size() || !m_buffers[buffer].Proxy)
        return 16;
    // The source is prepared first, so that a source that fills its own process buffer has current
    // data before skin reads it through the proxied buffer.
    const u32 a = m_source->onPrepareBufferForRendering(step, driver, buffer);
    // Only a draw step that took storage is remembered, so releaseProcessBuffer knows whether the
    // source needs a release.
    m_sourceNeedsRelease = step == EPBS_DRAW && (a & collada::ProcessBufferTaken);
    // With skinning off, the source's answer is passed on, and the proxy keeps the streams set by
    // setIsSkinningEnabled.
    if (!m_skinningEnabled || !driver)
        return a;
    SSkinnedBuffer& entry = m_buffers[buffer];
    const u32 b = collada::requestProcessBuffer(*driver, *entry.Proxy, step, &entry.Binding);
    if (b & collada::ProcessBufferTaken)
    {
        m_prepared = true;
        skin(buffer);
    }
    return b;
}

void CColladaSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    if (m_sourceNeedsRelease && m_source)
    {
        m_source->releaseProcessBuffer(driver, buffer);
        m_sourceNeedsRelease = false;
    }
    IColladaSkinnedMesh::releaseProcessBuffer(driver, buffer);
}

void CColladaSkinnedMesh::skin(u32 buffer)
{
    if (buffer >= m_buffers.size() || !m_buffers[buffer].Proxy)
        return;
    if (m_poseChanged)
        prepareSkeletonMtxCache();
    collada::CMeshBufferProxy& proxy = *m_buffers[buffer].Proxy;
    const video::S3DVertexComponentArrays* from = collada::arraysOf(proxy.getProxiedBuffer());
    video::S3DVertexComponentArrays& to = proxy.getArrays();
    if (!from || !to.Position.Data)
        return;
    const collada::SPositionReader position(*from);
    if (!position.Valid)
        return;
    const bool normals = to.Normal.Data && from->Normal.Data && from->Normal.Type == video::EVCT_FLOAT;
    const u32 first = proxy.getVertexIndexStart();
    // Clamped so that vertices beyond the influence table are not read.
    const u32 end = core::min_(proxy.getVertexIndexEnd(), m_counts.size());
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    // o walks the flat influence list: it starts at the buffer's Offset and grows by each vertex's
    // count.
    u32 o = m_buffers[buffer].Offset;
    for (u32 v = first; v < end; ++v)
    {
        const core::vector3df source = position(v);
        const core::vector3df normal =
            normals ? elementOf<core::vector3df>(from->Normal, v) : core::vector3df(0.f, 0.f, 0.f);
        // The weighted sum of the joints' transforms equals the weighted sum of the transformed
        // vertices; blending the matrices first costs one transform per vertex.
        f32 blend[12] = {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        f32 sum = 0.f;
        const u32 count = m_counts[v];
        for (u32 k = 0; k < count; ++k)
        {
            const SInfluence& influence = m_influences[o + k];
            const f32 w = influence.Weight;
            if (w == 0.f)
                continue;
            // blend is a 3×4 column-major matrix, with element [3c + r] taken from the joint's [4c
            // + r]; the fourth row is dropped.
            const f32* m = static_cast<const core::matrix4&>(m_joints[influence.Joint].Matrix).pointer();
            for (u32 c = 0; c < 4; ++c)
                for (u32 r = 0; r < 3; ++r)
                    blend[3 * c + r] += w * m[4 * c + r];
            sum += w;
        }
        o += count;
        core::vector3df p(nan, nan, nan);
        core::vector3df n(nan, nan, nan);
        // No influence, or weights that add up to nothing: no defined place.
        if (sum != 0.f)
        {
            // Weights are renormalised. For example, 0.5 and 0.3 sum to 0.8, and each blended
            // element is scaled by 1.25.
            if (sum != 1.f)
                for (f32& e : blend)
                    e *= 1.f / sum;
            p.set(blend[0] * source.X + blend[3] * source.Y + blend[6] * source.Z + blend[9],
                  blend[1] * source.X + blend[4] * source.Y + blend[7] * source.Z + blend[10],
                  blend[2] * source.X + blend[5] * source.Y + blend[8] * source.Z + blend[11]);
            // Normals take only the 3×3 part and are not rescaled to unit length.
            n.set(blend[0] * normal.X + blend[3] * normal.Y + blend[6] * normal.Z,
                  blend[1] * normal.X + blend[4] * normal.Y + blend[7] * normal.Z,
                  blend[2] * normal.X + blend[5] * normal.Y + blend[8] * normal.Z);
        }
        elementOf<core::vector3df>(to.Position, v) = p;
        if (normals)
            elementOf<core::vector3df>(to.Normal, v) = n;
    }
}

void CColladaSkinnedMesh::setIsSkinningEnabled(bool on)
{
    // The pose is marked stale only when switching from off to on; any other call clears the flag.
    m_poseChanged = !m_skinningEnabled && on;
    // While a frame is prepared, the driver's storage stays in the streams.
    if (!m_prepared)
    {
        for (u32 i = 0; i < m_buffers.size(); ++i)
        {
            SSkinnedBuffer& entry = m_buffers[i];
            if (!entry.Proxy)
                continue;
            video::S3DVertexComponentArrays& arrays = entry.Proxy->getArrays();
            const video::S3DVertexComponentArrays* from = collada::arraysOf(entry.Proxy->getProxiedBuffer());
            // Turning skinning on empties the streams for process storage. Turning it off points
            // them at the source's data, so the buffer draws the unskinned source.
            if (on || !from)
            {
                arrays.Position.Data = arrays.Normal.Data = nullptr;
                continue;
            }
            arrays.Position.Data = from->Position.Data;
            arrays.Position.Stride = from->Position.Stride;
            arrays.Normal.Data = from->Normal.Data;
            arrays.Normal.Stride = from->Normal.Stride;
        }
    }
    IColladaSkinnedMesh::setIsSkinningEnabled(on);
}

} // namespace scene
} // namespace irr
