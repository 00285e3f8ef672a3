// Software skinning of 10,000 vertices, each weighted to two of eight chained joints, against a
// plain loop that does the same arithmetic on flat arrays (pull matrices computed once, the same
// moved flags, products and sums). The ratio of the two times is the cost of the mesh's own
// bookkeeping: walking the joint tree, range checks, the vertex kind dispatch.
#include "MemHint.h"
#include "scene/CSkinnedMesh.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace irr;
using scene::ISkinnedMesh;

const u32 VERTEX_COUNT = 10000;
const u32 JOINT_COUNT = 8;

//! Joints every 10 units up the Y axis, each turning a little about Z and X over 10 frames.
scene::CSkinnedMesh* makeMesh()
{
    scene::CSkinnedMesh* mesh = new (MemHint(0)) scene::CSkinnedMesh();
    scene::SSkinMeshBuffer* buffer = mesh->createBuffer();
    for (u32 v = 0; v < VERTEX_COUNT; ++v)
    {
        const f32 y = 80.f * static_cast<f32>(v) / VERTEX_COUNT;
        buffer->Vertices_Standard.push_back(
            video::S3DVertex(static_cast<f32>(v % 7), y, 0, 1, 0, 0, video::SColor(255, 255, 255, 255), 0, 0));
    }

    ISkinnedMesh::SJoint* parent = nullptr;
    for (u32 j = 0; j < JOINT_COUNT; ++j)
    {
        ISkinnedMesh::SJoint* joint = mesh->createJoint(parent);
        if (parent)
        {
            joint->LocalMatrix.setTranslation(core::vector3df(0, 10, 0));
            joint->AnimatedPosition.set(0, 10, 0);
        }
        for (u32 k = 0; k < 2; ++k)
        {
            ISkinnedMesh::SJointRotationKey* key = mesh->createRotationKey(joint);
            key->Frame = 10.f * k;
            key->Rotation = core::quaternion(0.1f * k, 0.f, 0.2f * k);
        }
        parent = joint;
    }
    const core::array<ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
    for (u32 v = 0; v < VERTEX_COUNT; ++v)
    {
        const u32 j = v * JOINT_COUNT / VERTEX_COUNT;
        const u32 next = j + 1 < JOINT_COUNT ? j + 1 : j - 1;
        const f32 strengths[2] = {0.6f, 0.4f};
        const u32 owners[2] = {j, next};
        for (u32 w = 0; w < 2; ++w)
        {
            ISkinnedMesh::SJointWeight* weight = mesh->createWeight(joints[owners[w]]);
            weight->BufferId = 0;
            weight->VertexId = v;
            weight->Strength = strengths[w];
        }
    }
    mesh->finalize();
    mesh->updateNormalsWhenAnimating(true);
    mesh->animateMesh(5.f, 1.f);
    return mesh;
}

u32 weightCount(const scene::CSkinnedMesh* mesh)
{
    u32 n = 0;
    for (u32 j = 0; j < mesh->getAllJoints().size(); ++j)
        n += mesh->getAllJoints()[j]->Weights.size();
    return n;
}

void BM_SkinMesh(benchmark::State& state)
{
    scene::CSkinnedMesh* mesh = makeMesh();
    for (auto _ : state)
    {
        mesh->skinMesh();
        benchmark::DoNotOptimize(mesh->getMeshBuffers()[0]->getVertex(VERTEX_COUNT - 1)->Pos.X);
    }
    state.SetItemsProcessed(state.iterations() * weightCount(mesh));
    mesh->drop();
}

//! The same work as skinMesh on flat arrays: one pull matrix per joint, weights as plain records.
void BM_PlainLoop(benchmark::State& state)
{
    scene::CSkinnedMesh* mesh = makeMesh();
    mesh->skinMesh();

    struct Weight
    {
        u32 vertex;
        f32 strength;
        core::vector3df pos;
        core::vector3df normal;
    };
    std::vector<core::matrix4> pulls;
    std::vector<std::vector<Weight>> weights;
    const core::array<ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
    for (u32 j = 0; j < joints.size(); ++j)
    {
        core::matrix4 pull;
        pull.setbyproduct(joints[j]->GlobalAnimatedMatrix, joints[j]->GlobalInversedMatrix);
        pulls.push_back(pull);
        weights.emplace_back();
        for (u32 w = 0; w < joints[j]->Weights.size(); ++w)
        {
            const ISkinnedMesh::SJointWeight& source = joints[j]->Weights[w];
            weights.back().push_back({source.VertexId, source.Strength, source.StaticPos, source.StaticNormal});
        }
    }
    std::vector<video::S3DVertex> vertices(VERTEX_COUNT);
    std::vector<u8> moved(VERTEX_COUNT);

    for (auto _ : state)
    {
        for (u8& m : moved)
            m = 0;
        for (size_t j = 0; j < pulls.size(); ++j)
        {
            const core::matrix4& pull = pulls[j];
            for (const Weight& w : weights[j])
            {
                core::vector3df p, n;
                pull.transformVect(p, w.pos);
                pull.rotateVect(n, w.normal);
                p *= w.strength;
                n *= w.strength;
                video::S3DVertex& v = vertices[w.vertex];
                if (!moved[w.vertex])
                {
                    moved[w.vertex] = 1;
                    v.Pos = p;
                    v.Normal = n;
                }
                else
                {
                    v.Pos += p;
                    v.Normal += n;
                }
            }
        }
        benchmark::DoNotOptimize(vertices[VERTEX_COUNT - 1].Pos.X);
    }
    state.SetItemsProcessed(state.iterations() * weightCount(mesh));
    mesh->drop();
}

BENCHMARK(BM_SkinMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
