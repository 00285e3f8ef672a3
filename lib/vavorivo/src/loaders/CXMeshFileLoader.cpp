// The X loader's entry points and the building of buffers from the Mesh records: one buffer per
// material, vertices shared by triangles of several materials copied into each, and the skin
// weights moved from file numbering to buffer and vertex numbers.
#include "loaders/CXMeshFileLoader.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "scene/CSkinnedMesh.h"

#include <cstring>
#include <vector>

namespace irr
{
namespace scene
{
namespace
{
//! The most vertices 16-bit indices reach in one buffer.
const u32 MAX_BUFFER_VERTICES = 65536;
} // namespace

CXMeshFileLoader::CXMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
}

CXMeshFileLoader::~CXMeshFileLoader()
{
    // Frees the SXMesh records and clears the joint maps left by the last parse, even one that
    // stopped early.
    reset();
}

bool CXMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    if (!fileName)
        return false;
    const size_t length = std::strlen(fileName);
    // The match is case-sensitive, so "a.X" is refused. The length check keeps strcmp from reading
    // before the start of names shorter than two characters.
    return length >= 2 && std::strcmp(fileName + length - 2, ".x") == 0;
}

IAnimatedMesh* CXMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    m_mesh = new (MemHint(0)) CSkinnedMesh();
    m_jointSearchSteps = 0;
    // Kept in result because reset clears m_mesh. Every parse step adds its joints and buffers to
    // m_mesh.
    CSkinnedMesh* result = m_mesh;
    // On failure the half-built mesh is dropped and null is returned. reset runs either way, so
    // the next file starts from an empty state.
    if (load(file))
        result->finalize();
    else
    {
        result->drop();
        result = nullptr;
    }
    reset();
    return result;
}

bool CXMeshFileLoader::load(io::IReadFile* file)
{
    if (!readFileIntoMemory(file))
        return false;
    // Reads top-level data objects until parseDataObject returns false.
    while (parseDataObject())
    {
    }
    // One mesh that cannot be built fails the whole load.
    for (u32 i = 0; i < m_meshes.size(); ++i)
        if (!buildMesh(*m_meshes[i]))
            return false;
    return true;
}

bool CXMeshFileLoader::buildMesh(SXMesh& mesh)
{
    // A mesh with no material list still gets one default-material buffer, so every triangle has a
    // buffer to go to.
    if (mesh.Materials.empty())
        mesh.Materials.push_back(video::SMaterial());
    // The skinned mesh's number for this mesh's first buffer. Weights below add their buffer's
    // material number to it.
    const u32 base = m_mesh->getMeshBufferCount();
    core::array<ISkinnedMesh::SJoint*>& joints = m_mesh->getAllJoints();
    for (u32 m = 0; m < mesh.Materials.size(); ++m)
    {
        SSkinMeshBuffer* buffer = m_mesh->createBuffer();
        mesh.Buffers.push_back(buffer);
        buffer->Material = mesh.Materials[m];
        // An unskinned mesh inside a frame is attached to its frame's joint by buffer number. The
        // buffer just created is the last one.
        if (!mesh.HasSkinning && mesh.AttachedJointID >= 0)
            joints[static_cast<u32>(mesh.AttachedJointID)]->AttachedMeshes.push_back(m_mesh->getMeshBufferCount() - 1);
    }

    const u32 triangles = mesh.FaceMaterialIndices.size();
    // A material number past the materials takes the first.
    for (u32 t = 0; t < triangles; ++t)
        if (mesh.FaceMaterialIndices[t] >= mesh.Materials.size())
            mesh.FaceMaterialIndices[t] = 0;

    // Each vertex takes its triangle's material colour. A vertex shared by several materials ends
    // with the colour of the last triangle naming it, and any copy made below inherits that
    // colour.
    if (!mesh.HasVertexColors)
        for (u32 t = 0; t < triangles; ++t)
            for (u32 k = 0; k < 3; ++k)
                mesh.Vertices[mesh.Indices[3 * t + k]].Color =
                    mesh.Buffers[mesh.FaceMaterialIndices[t]]->Material.DiffuseColor;

    // Each vertex belongs to the buffer of the first triangle naming it; other materials get copies.
    std::vector<s32> vertexBuffer(mesh.Vertices.size(), -1);
    bool duplicated = false;
    for (u32 t = 0; t < triangles; ++t)
    {
        const s32 material = static_cast<s32>(mesh.FaceMaterialIndices[t]);
        for (u32 k = 0; k < 3; ++k)
        {
            u32& index = mesh.Indices[3 * t + k];
            // Example: vertex 5 is used first by a material-0 triangle, then by a material-1
            // triangle. The first marks vertexBuffer[5] = 0; the second appends a copy as vertex
            // N, rewrites its index to N and marks vertexBuffer[N] = 1.
            if (vertexBuffer[index] != -1 && vertexBuffer[index] != material)
            {
                const video::S3DVertex copy = mesh.Vertices[index];
                mesh.Vertices.push_back(copy);
                index = mesh.Vertices.size() - 1;
                // Keeps vertexBuffer as long as Vertices, so the write under this block lands
                // inside it.
                vertexBuffer.push_back(-1);
                // The warning is logged at most once per mesh.
                if (!duplicated)
                    os::Printer::log("X loader", "Duplicated vertex, animation might be corrupted.", ELL_WARNING);
                duplicated = true;
            }
            vertexBuffer[index] = material;
        }
    }

    std::vector<u32> vertexPosition;
    // With no triangles no vertex is placed and vertexPosition stays empty, so every weight below
    // takes the out-of-range path.
    if (triangles > 0)
    {
        // A first pass counts the vertices of each buffer, to refuse an overflow and to reserve
        // space. counts is then zeroed and reused for triangles.
        std::vector<u32> counts(mesh.Buffers.size(), 0);
        for (s32 b : vertexBuffer)
            if (b >= 0)
                ++counts[static_cast<size_t>(b)];
        for (u32 b = 0; b < mesh.Buffers.size(); ++b)
        {
            if (counts[b] > MAX_BUFFER_VERTICES)
            {
                os::Printer::log("X loader: a mesh buffer would need more vertices than 16-bit indices reach",
                                 ELL_ERROR);
                return false;
            }
            mesh.Buffers[b]->Vertices_Standard.reallocate(counts[b]);
            counts[b] = 0;
        }
        vertexPosition.assign(mesh.Vertices.size(), 0);
        // Vertices go to their buffers in file order. vertexPosition maps a file vertex number to
        // its place in its buffer, and vertices no triangle uses are dropped.
        for (u32 v = 0; v < mesh.Vertices.size(); ++v)
        {
            if (vertexBuffer[v] < 0)
                continue;
            core::array<video::S3DVertex>& vertices =
                mesh.Buffers[static_cast<u32>(vertexBuffer[v])]->Vertices_Standard;
            vertexPosition[v] = vertices.size();
            vertices.push_back(mesh.Vertices[v]);
        }
        for (u32 t = 0; t < triangles; ++t)
            ++counts[mesh.FaceMaterialIndices[t]];
        for (u32 b = 0; b < mesh.Buffers.size(); ++b)
            mesh.Buffers[b]->Indices.reallocate(counts[b] * 3);
        // Indices are rewritten to buffer positions. The cap above keeps every position within
        // u16.
        for (u32 t = 0; t < triangles; ++t)
        {
            core::array<u16>& indices = mesh.Buffers[mesh.FaceMaterialIndices[t]]->Indices;
            for (u32 k = 0; k < 3; ++k)
                indices.push_back(static_cast<u16>(vertexPosition[mesh.Indices[3 * t + k]]));
        }
    }

    // Each weight read still holds a file vertex number in VertexId. The weight is found by joint
    // and weight number and moved to a buffer position and an absolute buffer number.
    for (u32 i = 0; i < mesh.WeightJoint.size(); ++i)
    {
        ISkinnedMesh::SJoint* joint = joints[mesh.WeightJoint[i]];
        ISkinnedMesh::SJointWeight& weight = joint->Weights[mesh.WeightNum[i]];
        u32 v = weight.VertexId;
        // A vertex no triangle uses is in no buffer either.
        if (v >= vertexPosition.size() || vertexBuffer[v] < 0)
        {
            os::Printer::log("X loader: Weight id out of range", ELL_WARNING);
            weight.Strength = 0.f;
            // An unplaced weight loses its strength and is pointed at vertex 0. If vertex 0 is
            // unplaced too, the weight gets position 0 of buffer base.
            v = 0;
        }
        const bool placed = v < vertexPosition.size() && vertexBuffer[v] >= 0;
        weight.VertexId = placed ? vertexPosition[v] : 0;
        weight.BufferId = static_cast<u16>(base + (placed ? static_cast<u32>(vertexBuffer[v]) : 0));
    }
    return true;
}

void CXMeshFileLoader::reset()
{
    // Returns the loader to its state before any file, which both createMesh and the destructor
    // rely on.
    m_binary = false;
    m_binaryNumCount = 0;
    m_floatSize = 0;
    m_p = nullptr;
    m_end = nullptr;
    m_templateMaterials.clear();
    // The storage stays for the next file: handing a file-sized block back and taking it again
    // costs more than the whole parse.
    m_buffer.clear();
    // The SXMesh records are owned here and are deleted before the array is emptied.
    for (u32 i = 0; i < m_meshes.size(); ++i)
        delete m_meshes[i];
    m_meshes.clear();
    m_filePath = "";
    m_parents.clear();
    m_jointNumbers.clear();
    m_jointsNumbered = 0;
    // Only cleared, not dropped: createMesh has already handed the mesh on or dropped it.
    m_mesh = nullptr;
}

} // namespace scene
} // namespace irr
