/*
 * Loads Milkshape files into a CSkinnedMesh held in m_mesh for one createMesh call. load copies
 * the file into memory and reads its sections in file order: vertices, triangles, groups,
 * materials with one buffer each, joints with their keys and, in version 4, extra weights. Size
 * checks throw LoadFailure, which load catches and logs before returning false. Positions, normals
 * and joint data are mirrored in z as they are read. Triangle corners then become buffer vertices,
 * merged through VertexIndex when equal within a tolerance, and their indices are handed to
 * buffers in group order.
 */
#include "loaders/CMS3DMeshFileLoader.h"

#include "IReadFile.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SSkinMeshBuffer.h"
#include "io/LittleEndianReader.h"
#include "loaders/LoaderFiles.h"
#include "loaders/MeshLoaderRules.h"
#include "scene/CSkinnedMesh.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace irr
{
namespace scene
{
namespace
{
// Default message of require and check.
const c8* const CORRUPTED = "Loading failed. Corrupted data found.";
// A new vertex may take indices 0 to 65,535 at most, the range of the u16 indices written below.
const u32 MAX_BUFFER_VERTICES = 65536;
const f32 SHARING_TOLERANCE = 0.000001f;

// bone is stored signed, but addWeights compares it as u8 with the joint count, so -1 reads as
// 255.
struct Ms3dVertex
{
    core::vector3df pos;
    s8 bone = -1;
};

// group indexes the group list; a value past its end sends the triangle to buffer 0.
struct Ms3dTriangle
{
    u16 vertices[3];
    core::vector3df normals[3];
    f32 s[3];
    f32 t[3];
    u8 group;
};

// material is a buffer index, with the file's 255 stored as 0.
struct Ms3dGroup
{
    u16 triangleCount;
    u16 material;
};

//! Extra bones and their weight bytes of one vertex (version 4).
struct Ms3dWeights
{
    s8 bones[3];
    u8 weights[3];
};

//! Thrown out of the readers to end the load with its message.
struct LoadFailure
{
    const c8* message;
};

// The components are read into named locals first because the order in which function arguments
// are evaluated is unspecified, and the file order must be x, y, z.
core::vector3df readVector(io::LittleEndianReader& in)
{
    const f32 x = in.readF32();
    const f32 y = in.readF32();
    const f32 z = in.readF32();
    return core::vector3df(x, y, z);
}

// Negates z; used for vertex positions and triangle normals, while joint positions are mirrored by
// hand and rotations through mirroredRotation.
core::vector3df readMirrored(io::LittleEndianReader& in)
{
    core::vector3df v = readVector(in);
    v.Z = -v.Z;
    return v;
}

//! A fixed-width text field, up to its first NUL.
core::stringc readField(io::LittleEndianReader& in, u32 width)
{
    core::stringc text;
    bool ended = false;
    for (u32 i = 0; i < width; ++i)
    {
        const c8 c = static_cast<c8>(in.readU8());
        ended = ended || c == 0;
        if (!ended)
            text.append(c);
    }
    return text;
}

// Throws when the reader has already run past the end or fewer than bytes remain; the record sizes
// passed below are summed from each record's fields.
void require(const io::LittleEndianReader& in, u32 bytes, const c8* message = CORRUPTED)
{
    if (in.overran() || bytes > in.remaining())
        throw LoadFailure{message};
}

void check(const io::LittleEndianReader& in)
{
    if (in.overran())
        throw LoadFailure{CORRUPTED};
}

//! A channel × 255, negative values 0, large ones saturated, low 8 bits kept.
u32 channelOf(f32 v)
{
    // For example 0.5 gives 127, 2.0 gives 510 & 0xFF = 254, and -1 or NaN gives 0, since NaN
    // fails scaled > 0.
    const f32 scaled = v * 255.f;
    if (!(scaled > 0.f))
        return 0;
    if (scaled >= 4294967295.f)
        return 0xFF;
    return static_cast<u32>(scaled) & 0xFF;
}

// The file stores red, green, blue, alpha; SColor takes alpha first.
video::SColor readColour(io::LittleEndianReader& in)
{
    const f32 r = in.readF32();
    const f32 g = in.readF32();
    const f32 b = in.readF32();
    const f32 a = in.readF32();
    return video::SColor(channelOf(a), channelOf(r), channelOf(g), channelOf(b));
}

//! The rotation of the file's angles with the z axis mirrored.
core::matrix4 mirroredRotation(const core::vector3df& angles)
{
    // Negating the entries at 2, 6, 8 and 9, those pairing z with x or y, equals mirroring z
    // before and after the rotation; the diagonal is untouched.
    core::matrix4 m;
    m.setRotationRadians(angles);
    f32* e = m.pointer();
    for (u32 i : {2u, 6u, 8u, 9u})
        e[i] = -e[i];
    return m;
}

bool within(f32 a, f32 b)
{
    // Inclusive on both sides: values exactly SHARING_TOLERANCE apart still count as equal.
    return a + SHARING_TOLERANCE >= b && a - SHARING_TOLERANCE <= b;
}

bool within(const core::vector3df& a, const core::vector3df& b)
{
    return within(a.X, b.X) && within(a.Y, b.Y) && within(a.Z, b.Z);
}

//! Positions and normals within the tolerance, colours and coordinates exactly equal.
bool sameVertex(const video::S3DVertex& a, const video::S3DVertex& b)
{
    return within(a.Pos, b.Pos) && within(a.Normal, b.Normal) && a.Color == b.Color && a.TCoords.X == b.TCoords.X &&
           a.TCoords.Y == b.TCoords.Y;
}

//! Finds, among a buffer's vertices, the first one sameVertex accepts, without looking at them
//! all: vertices are filed by position in cells much wider than the tolerance, so any match lies
//! lies in a cell the position reaches when moved by the tolerance.
class VertexIndex
{
public:
    // Keeps a reference to the buffer's vertex array, which must outlive this index; the array may
    // grow, since the index only reads it by position.
    explicit VertexIndex(const core::array<video::S3DVertex>& vertices) : m_vertices(vertices) {}

    //! The lowest index of an equal vertex; the vertex count when there is none.
    u32 find(const video::S3DVertex& v) const
    {
        // Only the cells a match could lie in: those of the position moved by twice the tolerance.
        const f32 reach = 2.f * SHARING_TOLERANCE;
        // best starts at the vertex count, the no-match answer, and only falls, so across cells
        // the lowest matching index wins.
        u32 best = m_vertices.size();
        for (s32 x = cellOf(v.Pos.X - reach); x <= cellOf(v.Pos.X + reach); ++x)
            for (s32 y = cellOf(v.Pos.Y - reach); y <= cellOf(v.Pos.Y + reach); ++y)
                for (s32 z = cellOf(v.Pos.Z - reach); z <= cellOf(v.Pos.Z + reach); ++z)
                {
                    const auto cell = m_cells.find(keyOf(x, y, z));
                    if (cell == m_cells.end())
                        continue;
                    for (u32 index : cell->second)
                        if (index < best && sameVertex(m_vertices[index], v))
                        {
                            best = index;
                            break; // a cell lists its vertices in rising order
                        }
                }
        return best;
    }

    //! Files the vertex just appended to the buffer.
    void add(u32 index)
    {
        // Must be called after the vertex is appended, since it reads the position back from the
        // array; filing in index order keeps each cell's list rising, which the early break in
        // find relies on.
        const core::vector3df& p = m_vertices[index].Pos;
        m_cells[keyOf(cellOf(p.X), cellOf(p.Y), cellOf(p.Z))].push_back(index);
    }

private:
    static s32 cellOf(f32 v)
    {
        // Cells are 1/1024 wide: 0.5 falls in cell 512 and -0.0001 in cell -1. Cells past ±1e9 are
        // pinned there and NaN goes to cell 0, so the s32 cast only sees values in range.
        const f32 cell = std::floor(v * 1024.f);
        if (!(cell > -1.e9f))
            return cell != cell ? 0 : -1000000000;
        return cell < 1.e9f ? static_cast<s32>(cell) : 1000000000;
    }
    static u64 keyOf(s32 x, s32 y, s32 z)
    {
        // Mixes the three cell numbers into one map key. Two cells can share a key, which only
        // costs extra sameVertex comparisons, since every candidate is checked.
        return (static_cast<u64>(static_cast<u32>(x)) * 0x9E3779B97F4A7C15ull) ^
               (static_cast<u64>(static_cast<u32>(y)) * 0xC2B2AE3D27D4EB4Full) ^ static_cast<u32>(z);
    }

    const core::array<video::S3DVertex>& m_vertices;
    std::unordered_map<u64, std::vector<u32>> m_cells;
};

video::ITexture* textureNamed(video::IVideoDriver* driver, const core::stringc& directory, core::stringc name)
{
    // Surrounding blanks are trimmed first, so a field of spaces counts as no texture.
    name.trim(" \t\n\r");
    if (name.empty() || !driver)
        return nullptr;
    return driver->getTexture(directory + stripPathFromString(name, false));
}

//! True when joint `from` is joint `ancestor` or lies below it.
bool isWithin(const std::vector<s32>& parents, s32 from, s32 ancestor)
{
    // Follows parent links upward from `from`; the step limit of one more than the joint count
    // ends the walk even if the links formed a loop. With parents {-1, 0, 1}, joint 2 is within
    // joint 0: 2, 1, 0.
    for (u32 steps = 0; from >= 0 && steps <= parents.size(); ++steps, from = parents[static_cast<u32>(from)])
        if (from == ancestor)
            return true;
    return false;
}
//! The weights of a new vertex: its own bone alone, or with version-4 records up to four bones
//! whose weight bytes count in hundredths and whose last takes what the others left.
void addWeights(CSkinnedMesh* mesh, s8 ownBone, const Ms3dWeights* extra, u16 bufferId, u32 vertexId)
{
    core::array<ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
    auto add = [&](s8 bone, f32 strength)
    {
        ISkinnedMesh::SJointWeight* w = mesh->createWeight(joints[static_cast<u8>(bone)]);
        w->BufferId = bufferId;
        w->VertexId = vertexId;
        w->Strength = strength;
    };
    // Bones are compared as u8 with the joint count, so a bone outside the created joints adds no
    // weight.
    auto counts = [&](s8 bone) { return static_cast<u8>(bone) < joints.size(); };
    if (!extra)
    {
        if (counts(ownBone))
            add(ownBone, 1.f);
        return;
    }
    // Own bone 4 with extra bones 5, 6, 7 and weight bytes 50, 0, 0: bone 4 gets 0.5 and bone 7
    // the remaining 0.5. With all weight bytes zero, sum stays 1 and bone 4 alone gets full
    // strength.
    f32 sum = 1.f;
    const s8 bones[3] = {ownBone, extra->bones[0], extra->bones[1]};
    for (u32 i = 0; i < 3; ++i)
        if (counts(bones[i]) && extra->weights[i] != 0)
        {
            const f32 strength = extra->weights[i] / 100.f;
            add(bones[i], strength);
            sum -= strength;
        }
    if (counts(extra->bones[2]) && sum > 0.f)
        add(extra->bones[2], sum);
    if (sum == 1.f && counts(ownBone))
        add(ownBone, 1.f);
}
} // namespace

CMS3DMeshFileLoader::CMS3DMeshFileLoader(video::IVideoDriver* driver) : m_driver(driver) {}

bool CMS3DMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".ms3d") != nullptr;
}

IAnimatedMesh* CMS3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // m_mesh is set only for the load and reset on both paths, so the loader keeps no mesh between
    // calls; a failed load drops the partly built mesh.
    m_mesh = new (MemHint(0)) CSkinnedMesh();
    if (!load(file))
    {
        m_mesh->drop();
        m_mesh = nullptr;
        return nullptr;
    }
    CSkinnedMesh* mesh = m_mesh;
    m_mesh = nullptr;
    // finalize runs only after a successful load, once all joints, keys and weights exist.
    mesh->finalize();
    return mesh;
}

bool CMS3DMeshFileLoader::load(io::IReadFile* file)
{
    const core::stringc fileName = file->getFileName();
    std::vector<u8> bytes;
    if (!readWholeFile(file, bytes))
    {
        os::Printer::log("Could not read full file. Loading failed", fileName.c_str(), ELL_ERROR);
        return false;
    }
    io::LittleEndianReader in(bytes.data(), static_cast<u32>(bytes.size()));
    try
    {
        // 14 bytes: a 10-byte signature and the s32 version.
        require(in, 14);
        if (std::memcmp(bytes.data(), "MS3D000000", 10) != 0)
            throw LoadFailure{"Not a valid Milkshape3D Model File. Loading failed"};
        in.skip(10);
        const s32 version = in.readS32();
        if (version != 3 && version != 4)
            throw LoadFailure{"Only Milkshape3D version 3 and 4 (1.3 to 1.8) is supported. Loading failed"};

        require(in, 2);
        const u16 vertexCount = in.readU16();
        // The whole vertex table is checked up front at 15 bytes each: a skipped byte, 12 bytes of
        // position, the bone and another skipped byte.
        require(in, vertexCount * 15u);
        std::vector<Ms3dVertex> vertices(vertexCount);
        for (Ms3dVertex& v : vertices)
        {
            in.readU8();
            v.pos = readMirrored(in);
            v.bone = in.readS8();
            in.readU8();
        }

        require(in, 2);
        const u16 triangleCount = in.readU16();
        // 70 bytes per triangle: a skipped u16, three u16 indices, three normals, three s and
        // three t values, and two bytes of which only the group is kept.
        require(in, triangleCount * 70u);
        std::vector<Ms3dTriangle> triangles(triangleCount);
        for (Ms3dTriangle& t : triangles)
        {
            in.readU16();
            for (u16& v : t.vertices)
            {
                v = in.readU16();
                // Checked here so the later vertices[fileVertex] lookups stay in range.
                if (v >= vertices.size())
                    throw LoadFailure{CORRUPTED};
            }
            for (core::vector3df& n : t.normals)
                n = readMirrored(in);
            for (f32& s : t.s)
                s = in.readF32();
            for (f32& tv : t.t)
                tv = in.readF32();
            in.readU8();
            t.group = in.readU8();
        }

        require(in, 2);
        const u16 groupCount = in.readU16();
        // 36 bytes is a group with no triangles; the length of its triangle list is only known
        // inside the record, so check catches an overrun after each group.
        require(in, groupCount * 36u);
        std::vector<Ms3dGroup> groups(groupCount);
        for (Ms3dGroup& g : groups)
        {
            in.skip(1 + 32);
            g.triangleCount = in.readU16();
            // The group's triangle list is skipped; triangles reach buffers through their own
            // group byte and the group counts at the end.
            in.skip(2u * g.triangleCount);
            const u8 material = in.readU8();
            g.material = material == 255 ? 0 : material;
            check(in);
        }

        require(in, 2);
        const u16 materialCount = in.readU16();
        const core::stringc directory = stripPathFromString(fileName, true);
        // With no materials one default buffer is made, so buffers[0] always exists for triangles
        // without a known material.
        if (materialCount == 0)
            m_mesh->createBuffer();
        for (u32 i = 0; i < materialCount; ++i)
        {
            // 361 bytes: 32 of name, four colours of 16, two f32, one byte and two 128-byte
            // texture names.
            require(in, 361);
            // Buffers are created in material order, so material i is buffer i.
            video::SMaterial& m = m_mesh->createBuffer()->Material;
            in.skip(32);
            m.setMaterialType(video::EMT_SOLID);
            m.setAmbientColor(readColour(in));
            m.setDiffuseColor(readColour(in));
            m.setSpecularColor(readColour(in));
            m.setEmissiveColor(readColour(in));
            m.setShininess(in.readF32());
            in.readF32();
            in.readU8();
            m.setTexture(0, textureNamed(m_driver, directory, readField(in, 128)));
            m.setTexture(2, textureNamed(m_driver, directory, readField(in, 128)));
        }

        // 14 bytes: frames per second, a skipped f32 and s32, and the joint count.
        require(in, 14);
        f32 framesPerSecond = in.readF32();
        // Values below 1, and NaN, fall back to 1.
        if (!(framesPerSecond >= 1.f))
            framesPerSecond = 1.f;
        in.readF32();
        in.readS32();
        const u16 jointCount = in.readU16();

        std::vector<core::stringc> parentNames;
        for (u32 i = 0; i < jointCount; ++i)
        {
            require(in, 93);
            // Every joint is created as a root; parents are linked by name after all joints are
            // read.
            ISkinnedMesh::SJoint* joint = m_mesh->createJoint(nullptr);
            in.readU8();
            joint->Name = readField(in, 32);
            parentNames.push_back(readField(in, 32));
            const core::vector3df rotation = readVector(in);
            const core::vector3df position = readVector(in);
            joint->LocalMatrix = mirroredRotation(rotation);
            joint->LocalMatrix.setTranslation(core::vector3df(position.X, position.Y, -position.Z));
            const u16 rotationKeys = in.readU16();
            const u16 positionKeys = in.readU16();
            for (u32 k = 0; k < rotationKeys; ++k)
            {
                require(in, 16);
                ISkinnedMesh::SJointRotationKey* key = m_mesh->createRotationKey(joint);
                // Key times are scaled to frames: 0.5 at 30 frames per second gives frame 15.
                key->Frame = in.readF32() * framesPerSecond;
                // The key's mirrored rotation is combined with the joint's rest matrix before the
                // quaternion is taken.
                key->Rotation = core::quaternion(joint->LocalMatrix * mirroredRotation(readVector(in)));
            }
            for (u32 k = 0; k < positionKeys; ++k)
            {
                require(in, 16);
                ISkinnedMesh::SJointPositionKey* key = m_mesh->createPositionKey(joint);
                key->Frame = in.readF32() * framesPerSecond;
                const core::vector3df offset = readVector(in);
                // Position keys are offsets from the rest position, added before z is mirrored.
                key->Position = core::vector3df(position.X + offset.X, position.Y + offset.Y, -position.Z - offset.Z);
            }
        }

        std::vector<Ms3dWeights> extraWeights;
        if (version == 4 && in.remaining() > 0)
        {
            // The version-4 trailer: a skipped s32, then four blocks, each a count of records made
            // of an s32 and an s32 byte length followed by that many skipped bytes.
            in.readS32();
            for (u32 block = 0; block < 4; ++block)
            {
                const u32 count = in.readU32();
                for (u32 c = 0; c < count && !in.overran(); ++c)
                {
                    in.readS32();
                    in.skip(static_cast<u32>(in.readS32()));
                }
                check(in);
            }
            if (in.remaining() > 0)
            {
                const s32 subVersion = in.readS32();
                // Weight records are 6 bytes for sub-version 1 and 10 otherwise, with the last 4
                // skipped.
                const u32 stride = subVersion == 1 ? 6 : 10;
                require(in, static_cast<u32>(vertices.size()) * stride);
                extraWeights.resize(vertices.size());
                for (Ms3dWeights& w : extraWeights)
                {
                    for (s8& b : w.bones)
                        b = in.readS8();
                    for (u8& b : w.weights)
                        b = in.readU8();
                    in.skip(stride - 6);
                }
                // Data left after the weights must be absent or at least 4 + 12 bytes per joint;
                // with 3 joints, 1 to 39 remaining bytes fail.
                if (in.remaining() > 0 && in.remaining() < 4u + 12u * jointCount)
                    throw LoadFailure{"Loading failed. Corrupted data found"};
            }
        }

        // A parent that is the joint itself or one of its descendants is not linked, so the
        // hierarchy stays a tree.
        core::array<ISkinnedMesh::SJoint*>& joints = m_mesh->getAllJoints();
        std::vector<s32> parents(joints.size(), -1);
        for (u32 i = 0; i < joints.size(); ++i)
            for (u32 j = 0; j < joints.size(); ++j)
            {
                // The first other joint with the parent's name is taken, whether or not it gets
                // linked; a name with no match leaves the joint a root.
                if (j == i || joints[j]->Name != parentNames[i])
                    continue;
                // parents is filled as links are made, so later checks see earlier links. If A
                // names B and B names A, A goes under B; B's check then walks A, B and finds B, so
                // B stays a root.
                if (isWithin(parents, static_cast<s32>(j), static_cast<s32>(i)))
                    os::Printer::log("Joint parent would contain the joint itself; it stays a root", fileName.c_str(),
                                     ELL_WARNING);
                else
                {
                    joints[j]->Children.push_back(joints[i]);
                    parents[i] = static_cast<s32>(j);
                }
                break;
            }

        core::array<SSkinMeshBuffer*>& buffers = m_mesh->getMeshBuffers();
        std::vector<VertexIndex> vertexIndices;
        // One vertex index per buffer, built before any vertex is added; no buffer is created
        // after this point.
        for (u32 b = 0; b < buffers.size(); ++b)
            vertexIndices.emplace_back(buffers[b]->Vertices_Standard);
        std::vector<u16> indices;
        indices.reserve(triangles.size() * 3);
        for (const Ms3dTriangle& t : triangles)
        {
            // A group byte past the group list, or a group whose material has no buffer, sends the
            // triangle to buffer 0 with white colour.
            const u32 material = t.group < groups.size() ? groups[t.group].material : buffers.size();
            const bool known = material < buffers.size();
            SSkinMeshBuffer* buffer = buffers[known ? material : 0];
            const u16 bufferId = static_cast<u16>(known ? material : 0);
            const video::SColor colour = known ? buffer->Material.DiffuseColor : video::SColor(0xFFFFFFFF);
            // Corners are taken in reverse order, which restores the facing that the z mirror
            // turned around.
            for (s32 corner = 2; corner >= 0; --corner)
            {
                const u16 fileVertex = t.vertices[corner];
                const video::S3DVertex vertex(vertices[fileVertex].pos, t.normals[corner], colour,
                                              core::vector2df(t.s[corner], t.t[corner]));
                core::array<video::S3DVertex>& list = buffer->Vertices_Standard;
                VertexIndex& search = vertexIndices[bufferId];
                const u32 index = search.find(vertex);
                // No equal vertex was found: the new one takes the next index, gets its weights
                // under that index, is appended, and only then filed, since add reads it back from
                // the array.
                if (index == list.size())
                {
                    if (index >= MAX_BUFFER_VERTICES)
                        throw LoadFailure{"Loading failed. Too many vertices in one mesh buffer."};
                    addWeights(m_mesh, vertices[fileVertex].bone,
                               extraWeights.empty() ? nullptr : &extraWeights[fileVertex], bufferId, index);
                    list.push_back(vertex);
                    search.add(index);
                }
                // indices holds every triangle's three indices in file order, each relative to its
                // own buffer.
                indices.push_back(static_cast<u16>(index));
            }
        }

        u32 next = 0;
        for (const Ms3dGroup& g : groups)
        {
            SSkinMeshBuffer* buffer = buffers[g.material < buffers.size() ? g.material : 0];
            // Each group takes its triangleCount triples in turn until the indices run out;
            // triples past the groups' total reach no buffer.
            for (u32 i = 0; i < g.triangleCount && next + 3 <= indices.size(); ++i, next += 3)
                for (u32 k = 0; k < 3; ++k)
                    buffer->Indices.push_back(indices[next + k]);
        }
        // The indices were made against each triangle's own buffer but go out in group order: a
        // file whose triangles are not stored group by group hands a buffer indices of another.
        for (u32 b = 0; b < buffers.size(); ++b)
            dropTrianglesPastEnd(buffers[b]->Indices, buffers[b]->Vertices_Standard.size(), fileName.c_str());
    }
    catch (const LoadFailure& failure)
    {
        // Any throw from the readers above ends here; createMesh then drops the partly built mesh.
        os::Printer::log(failure.message, fileName.c_str(), ELL_ERROR);
        return false;
    }
    return true;
}

} // namespace scene
} // namespace irr
