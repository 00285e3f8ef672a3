// Doubles and builders for the skin tests.
#include "SkinTestSupport.h"

#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "host/Clock.h"
#include "io/CFileSystem.h"
#include "support/NumpyOracle.h"
#include "support/StubMaterialRenderer.h"

#include <sstream>

namespace skin_test
{
namespace
{
// Each component is preceded by a space, in X, Y, Z, W order, so the caller writes the label and
// the values follow on the same line.
void writeQuaternion(std::ostream& out, const core::quaternion& q)
{
    out << ' ' << q.X << ' ' << q.Y << ' ' << q.Z << ' ' << q.W;
}

void writeVector(std::ostream& out, const core::vector3df& v)
{
    out << ' ' << v.X << ' ' << v.Y << ' ' << v.Z;
}
} // namespace

// ---- Driver ----------------------------------------------------------------------------------

DrawRecorder::DrawRecorder(io::IFileSystem* fileSystem)
    : video::CNullDriver(fileSystem, core::dimension2d<s32>(480, 320))
{
    // Each built-in material type gets a stub renderer at its index, so any type a test sets has a
    // renderer.
    for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
        addAndDropMaterialRenderer(new (MemHint(0)) test_support::StubMaterialRenderer(i >= 13 && i <= 17));
}

void DrawRecorder::setMaterial(const video::SMaterial& material)
{
    // The base is still called so its own state stays current; the copy lets drawMeshBuffer tag
    // each draw with the type and wireframe flag in force.
    video::CNullDriver::setMaterial(material);
    m_current = material;
}

void DrawRecorder::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    video::CNullDriver::setTransform(state, mat);
    // Only the world matrix is kept, as that is what each draw records.
    if (state == video::ETS_WORLD)
        m_world = mat;
}

void DrawRecorder::drawMeshBuffer(const IMeshBuffer* mb)
{
    // The base driver is not called, so a draw only leaves this record; the pass comes from the
    // manager, ESNRP_NONE while none is set.
    draws.push_back({mb, m_current.MaterialType, m_current.getFlag(video::EMF_WIREFRAME), m_world,
                     manager ? manager->getSceneNodeRenderPass() : ESNRP_NONE});
}

void DrawRecorder::draw3DLine(const core::vector3df&, const core::vector3df&, video::SColor)
{
    // Lines are only counted; their ends and color are dropped.
    ++lines;
}

void DrawRecorder::draw3DBox(const core::aabbox3df& box, video::SColor)
{
    boxes.push_back(box);
}

bool DrawRecorder::queryFeature(video::E_VIDEO_DRIVER_FEATURE feature) const
{
    // Stencil support answers from the test-set flag so shadow tests can turn it off; every other
    // feature is left to the null driver.
    if (feature == video::EVDF_STENCIL_BUFFER)
        return stencil;
    return video::CNullDriver::queryFeature(feature);
}

// ---- Log and clock ---------------------------------------------------------------------------

size_t countLines(const test_support::LogCapture& log, const std::string& text, ELOG_LEVEL level)
{
    // A line counts only when both its text and its level match exactly.
    size_t n = 0;
    for (const test_support::LogCapture::Line& line : log.lines)
        if (line.text == text && line.level == level)
            ++n;
    return n;
}

// ---- Scene -----------------------------------------------------------------------------------

SceneFixture::SceneFixture()
{
    fileSystem = io::createFileSystem();
    // The driver is made before the scene manager, which is given it, and is then told the manager
    // so recorded draws can read the current pass.
    driver = new (MemHint(0)) DrawRecorder(fileSystem);
    smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
    driver->manager = smgr;
}

SceneFixture::~SceneFixture()
{
    // References are dropped in the reverse order of creation.
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}

// ---- Meshes ----------------------------------------------------------------------------------

SAnimatedMesh* framesMesh(u32 frameCount, std::vector<video::E_MATERIAL_TYPE> types)
{
    // Frame f holds one buffer per entry of types, in that order, each a single triangle whose
    // second vertex is at x = f + 1; frame 7's box therefore reaches x = 8.
    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
    for (u32 f = 0; f < frameCount; ++f)
    {
        SMesh* mesh = new (MemHint(0)) SMesh();
        for (video::E_MATERIAL_TYPE type : types)
        {
            SMeshBuffer* b = new (MemHint(0)) SMeshBuffer();
            const f32 reach = static_cast<f32>(f + 1);
            b->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, 0, -1, video::SColor(255, 255, 255, 255), 0, 0));
            b->Vertices.push_back(video::S3DVertex(reach, 0, 0, 0, 0, -1, video::SColor(255, 255, 255, 255), 1, 0));
            b->Vertices.push_back(video::S3DVertex(0, 1, 0, 0, 0, -1, video::SColor(255, 255, 255, 255), 0, 1));
            for (u16 i : {0, 1, 2})
                b->Indices.push_back(i);
            b->Material.setMaterialType(type);
            b->recalculateBoundingBox();
            mesh->addMeshBuffer(b);
            // Dropping after addMeshBuffer leaves the frame mesh as the buffer's holder, just as
            // the animated mesh becomes each frame's holder, so the caller gets only the one
            // returned reference.
            b->drop();
        }
        mesh->recalculateBoundingBox();
        animated->addMesh(mesh);
        mesh->drop();
    }
    // The whole-mesh box is computed once all frames are in.
    animated->recalculateBoundingBox();
    return animated;
}

TwoJointRig::TwoJointRig() : mesh(new (MemHint(0)) CSkinnedMesh())
{
    buffer = mesh->createBuffer();
    // Four vertices lie on the y axis from 0 to 3 and one lies off it; the indices join them into
    // three triangles that all share vertex 4.
    const f32 positions[5][3] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0.5f, 2.5f, 0.25f}};
    for (const auto& p : positions)
        buffer->Vertices_Standard.push_back(
            video::S3DVertex(p[0], p[1], p[2], 1, 0, 0, video::SColor(255, 255, 255, 255), 0, 0));
    for (u16 i : {0, 1, 4, 1, 2, 4, 2, 3, 4})
        buffer->Indices.push_back(i);

    root = mesh->createJoint();
    root->Name = "root";
    root->AnimatedScale.set(1, 1, 1);
    // tip is a child of root, placed 2 up the y axis both in its local matrix and in its animated
    // position.
    tip = mesh->createJoint(root);
    tip->Name = "tip";
    tip->LocalMatrix.setTranslation(core::vector3df(0, 2, 0));
    tip->AnimatedPosition.set(0, 2, 0);
    tip->AnimatedScale.set(1, 1, 1);

    // Strengths are raw and not scaled to sum to 1 per vertex: vertex 1 gets 2 from each joint,
    // vertex 2 gets 1 and 3, and vertex 4 splits 0.3 and 0.7.
    const struct
    {
        ISkinnedMesh::SJoint* joint;
        u32 vertex;
        f32 strength;
    } weights[] = {{root, 0, 1}, {root, 1, 2}, {tip, 1, 2},     {root, 2, 1},
                   {tip, 2, 3},  {tip, 3, 1},  {root, 4, 0.3f}, {tip, 4, 0.7f}};
    for (const auto& w : weights)
    {
        ISkinnedMesh::SJointWeight* weight = mesh->createWeight(w.joint);
        weight->BufferId = 0;
        weight->VertexId = w.vertex;
        weight->Strength = w.strength;
    }

    // Keys are made one list at a time: each creation may move the list's earlier records.
    const f32 frames[2] = {0.f, 10.f};
    const core::vector3df rootPositions[2] = {{0, 0, 0}, {1, 0.5f, 0}};
    const core::vector3df rootScales[2] = {{1, 1, 1}, {2, 1, 1}};
    const core::quaternion rootRotations[2] = {core::quaternion(), core::quaternion(0.f, 1.0471976f, 0.f)};
    const core::quaternion tipRotations[2] = {core::quaternion(), core::quaternion(0.f, 0.f, 1.5707964f)};
    for (u32 k = 0; k < 2; ++k)
    {
        ISkinnedMesh::SJointPositionKey* key = mesh->createPositionKey(root);
        key->Frame = frames[k];
        key->Position = rootPositions[k];
    }
    for (u32 k = 0; k < 2; ++k)
    {
        ISkinnedMesh::SJointScaleKey* key = mesh->createScaleKey(root);
        key->Frame = frames[k];
        key->Scale = rootScales[k];
    }
    for (u32 k = 0; k < 2; ++k)
    {
        ISkinnedMesh::SJointRotationKey* key = mesh->createRotationKey(root);
        key->Frame = frames[k];
        key->Rotation = rootRotations[k];
    }
    // tip has a single position key, at frame 0, equal to its rest offset.
    ISkinnedMesh::SJointPositionKey* tipPosition = mesh->createPositionKey(tip);
    tipPosition->Frame = 0.f;
    tipPosition->Position.set(0, 2, 0);
    for (u32 k = 0; k < 2; ++k)
    {
        ISkinnedMesh::SJointRotationKey* key = mesh->createRotationKey(tip);
        key->Frame = frames[k];
        key->Rotation = tipRotations[k];
    }
}

TwoJointRig::~TwoJointRig()
{
    mesh->drop();
}

std::string TwoJointRig::describe(f32 frame) const
{
    std::ostringstream out;
    // Nine significant digits are enough for each float to read back as the same value.
    out.precision(9);
    out << "frame " << frame << "\n";
    const core::array<ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
    for (u32 j = 0; j < joints.size(); ++j)
    {
        const ISkinnedMesh::SJoint* joint = joints[j];
        // A joint's parent index is found by searching every joint's children; a joint that none
        // lists stays at -1.
        s32 parent = -1;
        for (u32 p = 0; p < joints.size(); ++p)
            for (u32 c = 0; c < joints[p]->Children.size(); ++c)
                if (joints[p]->Children[c] == joint)
                    parent = static_cast<s32>(p);
        // The rest pose of these joints is a translation only.
        out << "joint " << parent;
        writeQuaternion(out, core::quaternion());
        writeVector(out, joint->LocalMatrix.getTranslation());
        out << "\n";
        for (u32 k = 0; k < joint->PositionKeys.size(); ++k)
        {
            // Key lines name the joint by its index j in getAllJoints, the same index used for
            // parents.
            out << "poskey " << j << ' ' << joint->PositionKeys[k].Frame;
            writeVector(out, joint->PositionKeys[k].Position);
            out << "\n";
        }
        for (u32 k = 0; k < joint->ScaleKeys.size(); ++k)
        {
            out << "scalekey " << j << ' ' << joint->ScaleKeys[k].Frame;
            writeVector(out, joint->ScaleKeys[k].Scale);
            out << "\n";
        }
        for (u32 k = 0; k < joint->RotationKeys.size(); ++k)
        {
            out << "rotkey " << j << ' ' << joint->RotationKeys[k].Frame;
            writeQuaternion(out, joint->RotationKeys[k].Rotation);
            out << "\n";
        }
    }
    // Vertex lines give position then normal, as the buffer holds them when describe is called.
    for (u32 v = 0; v < buffer->getVertexCount(); ++v)
    {
        out << "vertex";
        writeVector(out, buffer->getVertex(v)->Pos);
        writeVector(out, buffer->getVertex(v)->Normal);
        out << "\n";
    }
    // Weights are written per joint, with the joint index, the vertex and the raw strength.
    for (u32 j = 0; j < joints.size(); ++j)
        for (u32 w = 0; w < joints[j]->Weights.size(); ++w)
            out << "weight " << j << ' ' << joints[j]->Weights[w].VertexId << ' ' << joints[j]->Weights[w].Strength
                << "\n";
    return out.str();
}

std::vector<std::vector<double>> runSkinOracle(const std::string& description)
{
    // The description text is handed to a script under the source tree; the rows it returns are
    // its result as numbers.
    return test_support::runNumpyOracle(std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/skin/skin_oracle.py",
                                        description);
}

CSkinnedMesh* jointChain(const std::vector<const char*>& names)
{
    // Each name makes a joint under the one before, so the first is the only root and the last the
    // deepest; an empty list gives a mesh with no joints. The caller owns the mesh.
    CSkinnedMesh* mesh = new (MemHint(0)) CSkinnedMesh();
    ISkinnedMesh::SJoint* parent = nullptr;
    for (const char* name : names)
    {
        parent = mesh->createJoint(parent);
        parent->Name = name;
    }
    return mesh;
}
} // namespace skin_test
