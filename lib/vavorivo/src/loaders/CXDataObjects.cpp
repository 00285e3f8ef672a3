// The X file's data objects: frames become joints, Mesh objects become records for the buffer
// building, materials, skin weights and animation keys go to the skinned mesh. A parser returns
// false to stop the whole parse; what was read before stays.
#include "loaders/CXMeshFileLoader.h"

#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "loaders/LoaderFiles.h"
#include "loaders/MeshLoaderRules.h"
#include "scene/CSkinnedMesh.h"

#include <vector>

namespace irr
{
namespace scene
{
namespace
{
// Logs the message as a warning and returns false, so a parser can stop with a single return
// fail(...) line; the false then passes back up through the callers and ends the parse.
bool fail(const c8* message)
{
    os::Printer::log(message, ELL_WARNING);
    return false;
}

//! Logs a child object the parser does not know; true, so that it can lead a skip.
bool logUnknown(const c8* message, const core::stringc& token)
{
    os::Printer::log(message, token.c_str(), ELL_WARNING);
    return true;
}

//! Room for count more entries, but never more than the file could describe.
template <class T> void reserveMore(core::array<T>& list, u32 count)
{
    // The cap keeps a count read from the file from reserving memory on its own. A count of
    // 1000000 reserves only 4096 slots beyond the current size, and the list can still grow past
    // that as entries are added.
    list.reallocate(list.size() + (count < 4096 ? count : 4096));
}
} // namespace

// Reads one top-level token and hands the data object it names to its parser. The result is that
// parser's result, so false here stops the caller's object loop.
bool CXMeshFileLoader::parseDataObject()
{
    // An empty token means the reader has reached the end of the data.
    const core::stringc token = getNextToken();
    if (token.empty())
        return false;
    if (token == "template")
        return parseDataObjectTemplate();
    if (token == "Frame")
        return parseDataObjectFrame(nullptr, 1);
    if (token == "Mesh")
    {
        // The record is stored before it is parsed, so a mesh that fails part-way stays in
        // m_meshes with whatever was read. A top-level mesh gets no AttachedJointID, unlike one
        // inside a Frame.
        SXMesh* mesh = new (MemHint(0)) SXMesh;
        m_meshes.push_back(mesh);
        return parseDataObjectMesh(*mesh);
    }
    if (token == "AnimationSet")
        return parseDataObjectAnimationSet();
    if (token == "Material")
    {
        // A top-level material is kept with its name, so that a material list can later refer to
        // it with "{ name }".
        m_templateMaterials.push_back(SXNamedMaterial());
        SXNamedMaterial& named = m_templateMaterials.getLast();
        named.Name = getNextToken();
        return parseDataObjectMaterial(named.Material);
    }
    // A stray closing brace is only logged; the parse goes on with the next token.
    if (token == "}")
    {
        os::Printer::log("} found in dataObject", ELL_WARNING);
        return true;
    }
    // Any other top-level token is logged, and its object is skipped as a whole.
    os::Printer::log("Unknown data object in animation of .x file", token.c_str(), ELL_WARNING);
    return parseUnknownDataObject();
}

// Finds a joint's index by name through m_jointNumbers, a name-to-index map filled lazily. Each
// call first adds the joints created since the last call, so joints that frames, skin weights and
// animations create in any order can all be found. With duplicate names, emplace keeps the first
// index, so a later joint of the same name is never returned.
ISkinnedMesh::SJoint* CXMeshFileLoader::findJoint(const core::stringc& name, s32& number)
{
    // Joints made since the last look-up are named by now: number them, keeping the first of a name.
    core::array<ISkinnedMesh::SJoint*>& joints = m_mesh->getAllJoints();
    for (; m_jointsNumbered < joints.size(); ++m_jointsNumbered, ++m_jointSearchSteps)
        m_jointNumbers.emplace(std::string(joints[m_jointsNumbered]->Name.c_str(), joints[m_jointsNumbered]->Name.size()),
                               m_jointsNumbered);
    ++m_jointSearchSteps;
    const auto found = m_jointNumbers.find(std::string(name.c_str(), name.size()));
    // A missing name gives number -1 and null. A stored index that is no longer inside the joint
    // list also counts as not found.
    if (found == m_jointNumbers.end() || found->second >= joints.size())
    {
        number = -1;
        return nullptr;
    }
    number = static_cast<s32>(found->second);
    return joints[found->second];
}

// Makes parent the parent of child, using m_parents (child to parent) as the record of links made
// so far. The link is refused if it would give a joint a second, different parent, or if parent is
// child or lies below it.
void CXMeshFileLoader::linkJoint(ISkinnedMesh::SJoint* parent, ISkinnedMesh::SJoint* child)
{
    // Linking the same pair again is a quiet no-op; only a different parent is warned about.
    const auto known = m_parents.find(child);
    if (known != m_parents.end())
    {
        if (known->second != parent)
            os::Printer::log("X loader: a frame cannot have two parents", child->Name.c_str(), ELL_WARNING);
        return;
    }
    // A joint under itself or under one of its descendants would make the tree a loop.
    for (const ISkinnedMesh::SJoint* up = parent; up;)
    {
        if (up == child)
        {
            os::Printer::log("X loader: a frame cannot be its own child or its descendant's", child->Name.c_str(),
                             ELL_WARNING);
            return;
        }
        const auto above = m_parents.find(up);
        up = above == m_parents.end() ? nullptr : above->second;
    }
    // The link goes into both the parent's Children and m_parents, so later cycle walks see it.
    parent->Children.push_back(child);
    m_parents[child] = parent;
}

// Reads a Frame into a joint under parent. depth is 1 for a top-level frame and grows by one per
// nested frame, so nesting deeper than MAX_LOADER_NESTING stops the parse before recursion goes
// too deep. Returns true at the frame's closing brace.
bool CXMeshFileLoader::parseDataObjectFrame(ISkinnedMesh::SJoint* parent, u32 depth)
{
    if (depth > MAX_LOADER_NESTING)
        return fail("Frames nested too deeply in x file");
    core::stringc name;
    if (!readHeadOfDataObject(&name))
        return fail("No opening brace in Frame found in x file");

    s32 number = -1;
    // An unnamed frame never looks up a joint, so it always gets a new one. A named frame reuses a
    // joint that was already created under that name, for example by SkinWeights or Animation
    // naming it first.
    ISkinnedMesh::SJoint* joint = name.empty() ? nullptr : findJoint(name, number);
    if (joint)
    {
        if (parent)
            linkJoint(parent, joint);
    }
    else
    {
        // The new joint's index is taken as the last position in the joint list. Only this branch
        // records the parent directly in m_parents, because a fresh joint cannot close a loop.
        joint = m_mesh->createJoint(parent);
        joint->Name = name;
        number = static_cast<s32>(m_mesh->getAllJoints().size()) - 1;
        if (parent)
            m_parents[joint] = parent;
    }

    // Reads child objects until the frame's closing brace. Children get this joint as their parent
    // and depth + 1.
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Frame in x file.");
        if (token == "}")
            return true;
        bool ok;
        if (token == "Frame")
            ok = parseDataObjectFrame(joint, depth + 1);
        else if (token == "FrameTransformMatrix")
            ok = parseDataObjectTransformationMatrix(joint->LocalMatrix);
        else if (token == "Mesh")
        {
            SXMesh* mesh = new (MemHint(0)) SXMesh;
            // A mesh inside a frame remembers the frame's joint index, which is -1 only if the
            // lookup failed.
            mesh->AttachedJointID = number;
            m_meshes.push_back(mesh);
            ok = parseDataObjectMesh(*mesh);
        }
        else
            ok = logUnknown("Unknown data object in frame in x file", token) && parseUnknownDataObject();
        if (!ok)
            return false;
    }
}

// Reads the 16 numbers, then one semicolon and the closing brace; failure at either check stops
// the parse.
bool CXMeshFileLoader::parseDataObjectTransformationMatrix(core::matrix4& matrix)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Transformation Matrix found in x file");
    readMatrix(matrix);
    if (!checkForOneFollowingSemicolons())
        return fail("No finishing semicolon in Transformation Matrix found in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Transformation Matrix found in x file");
    return true;
}

// Reads positions and faces into the SXMesh, splitting every face into triangles, then reads child
// objects that add normals, texture coordinates, colours, materials and skin weights. Face data is
// kept as IndexCountPerFace, so children that list data per face can find where each face's
// triangles start in Indices.
bool CXMeshFileLoader::parseDataObjectMesh(SXMesh& mesh)
{
    core::stringc name;
    if (!readHeadOfDataObject(&name))
        return fail("No opening brace in Mesh found in x file");

    // Each vertex is 3 numbers. In binary, 1000 vertices with 4-byte floats need 12000 bytes left,
    // or the mesh is refused before anything is allocated.
    const u32 vertexCount = readInt();
    if (!countFits(vertexCount, 3, static_cast<u32>(m_floatSize), "Mesh vertices"))
        return false;
    mesh.Vertices.set_used(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        video::S3DVertex& v = mesh.Vertices[i];
        v.Pos.X = readFloat();
        v.Pos.Y = readFloat();
        v.Pos.Z = readFloat();
        // Normals, texture coordinates and colours start as zero, zero and opaque white; later
        // child objects overwrite them if present.
        v.Normal.set(0.f, 0.f, 0.f);
        v.TCoords.set(0.f, 0.f);
        v.Color = video::SColor(255, 255, 255, 255);
    }
    if (!checkForTwoFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Vertex Array found in x file");

    // Every face has at least a corner count and three indices, hence 4 values of 4 bytes each.
    const u32 faceCount = readInt();
    if (!countFits(faceCount, 4, 4, "Mesh faces"))
        return false;
    // Room for one triangle per face is set up front; each face with more than three corners grows
    // the list below.
    mesh.Indices.set_used(faceCount * 3);
    mesh.IndexCountPerFace.set_used(faceCount);
    std::vector<u32> corners;
    u32 next = 0;
    for (u32 f = 0; f < faceCount; ++f)
    {
        // A face with more than three corners is checked again against the bytes left, since one
        // count could otherwise claim billions of corners.
        const u32 cornerCount = readInt();
        if (cornerCount < 3)
            return fail("Invalid face count (<3) found in Mesh x file reader.");
        if (cornerCount > 3 && !countFits(cornerCount, 1, 4, "Mesh face corners"))
            return false;
        corners.resize(cornerCount);
        for (u32& corner : corners)
        {
            corner = readInt();
            if (corner >= vertexCount)
                return fail("Face index past the vertices found in Mesh in x file");
        }
        // A face of n corners gives n - 2 triangles, so a quad stores 6 indices and takes 3 more
        // slots than the one triangle prepared for it.
        mesh.IndexCountPerFace[f] = 3 * (cornerCount - 2);
        const u32 needed = mesh.Indices.size() + 3 * (cornerCount - 3);
        // Faces of more corners grow the list geometrically, not by each face's extra triangles.
        if (needed > mesh.Indices.allocated_size())
            mesh.Indices.reallocate(needed > 2 * mesh.Indices.allocated_size() ? needed
                                                                               : 2 * mesh.Indices.allocated_size());
        // next always points at the first unwritten index, so faces stay in file order in Indices.
        mesh.Indices.set_used(needed);
        // A face of more corners is a fan around its first.
        for (u32 t = 0; t + 2 < cornerCount; ++t)
        {
            // Corners 0,1,2,3 give the triangles (0,1,2) and (0,2,3).
            mesh.Indices[next++] = corners[0];
            mesh.Indices[next++] = corners[t + 1];
            mesh.Indices[next++] = corners[t + 2];
        }
    }
    if (!checkForTwoFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Face Array found in x file");

    // Reads child objects until the mesh's closing brace. VertexDuplicationIndices and DeclData
    // are skipped without a warning, and any failed child stops the parse.
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Mesh in x file.");
        if (token == "}")
            break;
        bool ok;
        if (token == "MeshNormals")
            ok = parseDataObjectMeshNormals(mesh);
        else if (token == "MeshTextureCoords")
            ok = parseDataObjectMeshTextureCoords(mesh);
        else if (token == "MeshVertexColors")
            ok = parseDataObjectMeshVertexColors(mesh);
        else if (token == "MeshMaterialList")
            ok = parseDataObjectMeshMaterialList(mesh);
        else if (token == "XSkinMeshHeader")
            ok = parseDataObjectSkinMeshHeader(mesh);
        else if (token == "SkinWeights")
            ok = parseDataObjectSkinWeights(mesh);
        else if (token == "VertexDuplicationIndices" || token == "DeclData")
            ok = parseUnknownDataObject();
        else
            ok = logUnknown("Unknown data object in mesh in x file", token) && parseUnknownDataObject();
        if (!ok)
            return false;
    }
    // A whole mesh written without a material list keeps its triangles on its one default material.
    if (mesh.FaceMaterialIndices.empty())
    {
        mesh.FaceMaterialIndices.set_used(mesh.Indices.size() / 3);
        for (u32 i = 0; i < mesh.FaceMaterialIndices.size(); ++i)
            mesh.FaceMaterialIndices[i] = 0;
    }
    return true;
}

// Normals in X have their own list and their own faces that point into it. This reads both and
// gives each triangle corner's vertex the normal its face names. The faces must match the mesh's
// faces in triangle count.
bool CXMeshFileLoader::parseDataObjectMeshNormals(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Mesh Normals found in x file");
    const u32 normalCount = readInt();
    if (!countFits(normalCount, 3, static_cast<u32>(m_floatSize), "Mesh normals"))
        return false;
    // All normals are read before the normal faces, because the faces refer to normals by index.
    std::vector<core::vector3df> normals(normalCount);
    for (core::vector3df& n : normals)
    {
        n.X = readFloat();
        n.Y = readFloat();
        n.Z = readFloat();
    }
    if (!checkForTwoFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Normals Array found in x file");

    const u32 faceCount = readInt();
    if (!countFits(faceCount, 4, 4, "Mesh normal faces"))
        return false;
    // Normal numbers and faces beyond the lists are read and left unused.
    auto setNormal = [&](u32 index, u32 normal)
    {
        // A vertex used by several faces keeps the normal of the last face that names it.
        if (normal < normals.size())
            mesh.Vertices[mesh.Indices[index]].Normal = normals[normal];
    };
    std::vector<u32> corners;
    // first is where face f's triangles start in Indices, advanced by each face's own index count.
    u32 first = 0;
    for (u32 f = 0; f < faceCount; ++f)
    {
        const u32 cornerCount = readInt();
        if (!countFits(cornerCount, 1, 4, "Mesh normal face corners"))
            return false;
        // Normal faces past the mesh's face list are read but change nothing.
        const bool known = f < mesh.IndexCountPerFace.size();
        // The signed cast keeps counts under 3 from wrapping. A 2-corner face gives 3 × (2 - 2) =
        // 0, which never equals the 3 or more indices of a real face, so it fails.
        if (known && 3 * (static_cast<s64>(cornerCount) - 2) != mesh.IndexCountPerFace[f])
            return fail("Not matching normal and face index count found in x file");
        corners.resize(cornerCount);
        for (u32& corner : corners)
            corner = readInt();
        if (!known)
            continue;
        for (u32 t = 0; t + 2 < cornerCount; ++t)
        {
            setNormal(first + 3 * t, corners[0]);
            setNormal(first + 3 * t + 1, corners[t + 1]);
            setNormal(first + 3 * t + 2, corners[t + 2]);
        }
        first += mesh.IndexCountPerFace[f];
    }
    if (!checkForTwoFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Face Normals Array found in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Mesh Normals found in x file");
    return true;
}

// Coordinates are per vertex, in vertex order. Pairs past the vertex list are still read, to keep
// the reader in step, but are dropped.
bool CXMeshFileLoader::parseDataObjectMeshTextureCoords(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Mesh Texture Coordinates found in x file");
    const u32 count = readInt();
    if (!countFits(count, 2, static_cast<u32>(m_floatSize), "Mesh texture coordinates"))
        return false;
    for (u32 i = 0; i < count; ++i)
    {
        const f32 u = readFloat();
        const f32 v = readFloat();
        if (i < mesh.Vertices.size())
            mesh.Vertices[i].TCoords.set(u, v);
    }
    if (!checkForTwoFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Texture Coordinates Array found in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Mesh Texture Coordinates Array found in x file");
    return true;
}

// Each entry names a vertex by index and gives it an RGBA colour. The mesh is marked as coloured
// even if the list turns out empty or too long.
bool CXMeshFileLoader::parseDataObjectMeshVertexColors(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace for Mesh Vertex Colors found in x file");
    mesh.HasVertexColors = true;
    const u32 count = readInt();
    // Each entry is an index plus four colour numbers, hence 5 values.
    if (!countFits(count, 5, 4, "Mesh vertex colours"))
        return false;
    for (u32 i = 0; i < count; ++i)
    {
        const u32 index = readInt();
        video::SColor colour;
        readRGBA(colour);
        checkForOneFollowingSemicolons();
        // Colours for indices past the vertex list are read and ignored.
        if (index < mesh.Vertices.size())
            mesh.Vertices[index].Color = colour;
    }
    if (!checkForOneFollowingSemicolons())
        return fail("No finishing semicolon in Mesh Vertex Colors Array found in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Mesh Vertex Colors found in x file");
    return true;
}

// Reads the material list: which material each face uses, then the materials themselves, given
// either inline or as references to named top-level materials. Face numbers become one entry per
// triangle in FaceMaterialIndices.
bool CXMeshFileLoader::parseDataObjectMeshMaterialList(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Mesh Material List found in x file");
    // The first number is the material count. It only sizes the reservation; the list is filled
    // from the objects that follow.
    reserveMore(mesh.Materials, readInt());

    // This count of face entries may be smaller than the face list; faces past it keep the last
    // material read.
    const u32 numbered = readInt();
    const u32 triangles = mesh.Indices.size() / 3;
    mesh.FaceMaterialIndices.set_used(triangles);
    u32 material = 0, t = 0;
    // A quad has 6 indices, so both of its triangles get the face's material; t stops at the
    // triangle count however the faces add up.
    for (u32 f = 0; f < mesh.IndexCountPerFace.size(); ++f)
    {
        if (f < numbered)
            material = readInt();
        for (u32 k = 0; k < mesh.IndexCountPerFace[f] / 3 && t < triangles; ++k)
            mesh.FaceMaterialIndices[t++] = material;
    }
    // In text, the face list ends with an extra semicolon that readInt has not consumed; it is
    // taken here.
    if (!m_binary && m_p < m_end && *m_p == ';')
        ++m_p;

    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Mesh Material list in .x file.");
        if (token == "}")
            return true;
        if (token == ";")
            continue;
        bool ok = true;
        // "{ name }" refers to a top-level Material. Every stored material of that name is copied
        // in, so a name used twice adds two materials and an unknown name adds none.
        if (token == "{")
        {
            const core::stringc name = getNextToken();
            for (u32 i = 0; i < m_templateMaterials.size(); ++i)
                if (m_templateMaterials[i].Name == name)
                    mesh.Materials.push_back(m_templateMaterials[i].Material);
            // This takes the reference's closing brace.
            getNextToken();
        }
        else if (token == "Material")
        {
            mesh.Materials.push_back(video::SMaterial());
            ok = parseDataObjectMaterial(mesh.Materials.getLast());
        }
        else
            ok = logUnknown("Unknown data object in material list in x file", token) && parseUnknownDataObject();
        if (!ok)
            return false;
    }
}

// Reads the Material body in order: diffuse RGBA, shininess, specular RGB, emissive RGB. Then a
// TextureFilename child can set texture slot 0. Returns true at the closing brace.
bool CXMeshFileLoader::parseDataObjectMaterial(video::SMaterial& material)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Mesh Material found in .x file");
    video::SColor colour;
    readRGBA(colour);
    material.setDiffuseColor(colour);
    // readRGBA has already taken the colour's own semicolon; this takes the one after the field.
    checkForOneFollowingSemicolons();
    material.setShininess(readFloat());
    readRGB(colour);
    material.setSpecularColor(colour);
    checkForOneFollowingSemicolons();
    readRGB(colour);
    material.setEmissiveColor(colour);
    checkForOneFollowingSemicolons();

    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Mesh Material in .x file.");
        if (token == "}")
            return true;
        // The child's name is matched without regard to case.
        if (token.equals_ignore_case("TextureFilename"))
        {
            core::stringc name;
            if (!parseDataObjectTextureFilename(name))
                return false;
            material.setTexture(0, findTexture(name));
        }
        else if (!logUnknown("Unknown data object in material in .x file", token) || !parseUnknownDataObject())
            return false;
    }
}

// Tries three places in turn: the name as written if the file system has it, then its base name in
// the X file's folder if that exists, and finally the stripped form of that path, passed to the
// driver without a check. Without a scene manager or driver, no texture is looked up.
video::ITexture* CXMeshFileLoader::findTexture(const core::stringc& name)
{
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    if (!driver)
        return nullptr;
    if (m_fileSystem && m_fileSystem->existFile(name))
        return driver->getTexture(name);
    const core::stringc besideFile = m_filePath + stripPathFromString(name, false);
    if (m_fileSystem && m_fileSystem->existFile(besideFile))
        return driver->getTexture(besideFile);
    return driver->getTexture(stripPathFromString(besideFile, false));
}

// The file name is a quoted string followed by a semicolon, then the closing brace.
bool CXMeshFileLoader::parseDataObjectTextureFilename(core::stringc& name)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Texture filename found in x file");
    if (!getNextTokenAsString(name))
        return fail("Unknown syntax while reading texture filename string in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Texture filename found in x file");
    return true;
}

// Stores the three counts on the mesh without checking them.
bool CXMeshFileLoader::parseDataObjectSkinMeshHeader(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Skin Mesh header found in .x file");
    mesh.MaxSkinWeightsPerVertex = readInt();
    mesh.MaxSkinWeightsPerFace = readInt();
    mesh.BoneCount = readInt();
    // In text, this consumes the separator that follows the third number, before the closing
    // brace.
    if (!m_binary)
        getNextToken();
    if (!checkForClosingBrace())
        return fail("No closing brace in skin mesh header in x file");
    return true;
}

// Adds one weight per listed vertex to the named joint, creating a parentless joint if the name is
// unknown so far. A Frame of that name found later reuses this joint. The weights' order is
// recorded in WeightJoint and WeightNum, so each can be matched to its joint and slot later.
bool CXMeshFileLoader::parseDataObjectSkinWeights(SXMesh& mesh)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Skin Weights found in .x file");
    core::stringc name;
    if (!getNextTokenAsString(name))
        return fail("Unknown syntax while reading transfrom node name string in .x file");
    mesh.HasSkinning = true;

    s32 number;
    ISkinnedMesh::SJoint* joint = findJoint(name, number);
    if (!joint)
    {
        // The new joint's index is the joint count from just before it was created.
        number = static_cast<s32>(m_mesh->getAllJoints().size());
        joint = m_mesh->createJoint(nullptr);
        joint->Name = name;
    }

    const u32 count = readInt();
    // Each weight is a vertex index plus a strength, hence 2 values.
    if (!countFits(count, 2, 4, "Skin Weights"))
        return false;
    // start is where this block of weights begins, since the joint may already hold weights from
    // another SkinWeights object or mesh.
    const u32 start = joint->Weights.size();
    joint->Weights.reallocate(start + count);
    mesh.WeightJoint.reallocate(mesh.WeightJoint.size() + count);
    mesh.WeightNum.reallocate(mesh.WeightNum.size() + count);
    for (u32 i = 0; i < count; ++i)
    {
        // These two lists run in step, one entry per weight: the joint's index, and the weight's
        // position in that joint's Weights.
        mesh.WeightJoint.push_back(static_cast<u32>(number));
        mesh.WeightNum.push_back(joint->Weights.size());
        ISkinnedMesh::SJointWeight* weight = m_mesh->createWeight(joint);
        weight->BufferId = 0;
        // VertexId is the vertex index in this mesh's own vertex list, read from the file's index
        // list.
        weight->VertexId = readInt();
    }
    // The file lists all indices first, then all strengths, so strengths are written into the
    // weights the loop above created, in the same order.
    for (u32 i = 0; i < count; ++i)
        joint->Weights[start + i].Strength = readFloat();
    // The block ends with the bone's offset matrix, stored as the joint's GlobalInversedMatrix.
    readMatrix(joint->GlobalInversedMatrix);
    if (!checkForOneFollowingSemicolons())
        return fail("No finishing semicolon in Skin Weights found in x file");
    if (!checkForClosingBrace())
        return fail("No closing brace in Skin Weights found in x file");
    return true;
}

// The set's name is read but not kept. Each Animation child is parsed, and other children are
// skipped with a warning.
bool CXMeshFileLoader::parseDataObjectAnimationSet()
{
    core::stringc name;
    if (!readHeadOfDataObject(&name))
        return fail("No opening brace in Animation Set found in x file");
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Animation set in x file.");
        if (token == "}")
            return true;
        const bool ok = token == "Animation" ? parseDataObjectAnimation()
                                             : logUnknown("Unknown data object in animation set in x file", token) &&
                                                   parseUnknownDataObject();
        if (!ok)
            return false;
    }
}

namespace
{
// Copies the keys onto the end of the list, after reserving for them once.
template <class Key> void appendKeys(core::array<Key>& to, const core::array<Key>& from)
{
    to.reallocate(to.size() + from.size());
    for (u32 i = 0; i < from.size(); ++i)
        to.push_back(from[i]);
}
} // namespace

// Keys are collected on the temporary joint first, because the "{ frame }" reference can come
// before or after the AnimationKey objects. They are added to the named joint only after the
// closing brace.
bool CXMeshFileLoader::parseDataObjectAnimation()
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Animation found in x file");
    ISkinnedMesh::SJoint keys;
    core::stringc frameName;
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return fail("Unexpected ending found in Animation in x file.");
        if (token == "}")
            break;
        bool ok = true;
        if (token == "AnimationKey")
            ok = parseDataObjectAnimationKey(&keys);
        else if (token == "AnimationOptions")
            ok = parseUnknownDataObject();
        else if (token == "{")
        {
            frameName = getNextToken();
            if (!checkForClosingBrace())
                return fail("Unexpected ending found in Animation in x file.");
        }
        else
            ok = logUnknown("Unknown data object in animation in x file", token) && parseUnknownDataObject();
        if (!ok)
            return false;
    }

    // Without a frame reference the keys are dropped, but parsing goes on.
    if (frameName.empty())
    {
        os::Printer::log("joint name was never given", ELL_WARNING);
        return true;
    }
    s32 number;
    // An animated name not met as a frame gets a new parentless joint, which a later Frame of that
    // name reuses.
    ISkinnedMesh::SJoint* joint = findJoint(frameName, number);
    if (!joint)
    {
        joint = m_mesh->createJoint(nullptr);
        joint->Name = frameName;
    }
    appendKeys(joint->PositionKeys, keys.PositionKeys);
    appendKeys(joint->ScaleKeys, keys.ScaleKeys);
    appendKeys(joint->RotationKeys, keys.RotationKeys);
    return true;
}

// Reads key values into joint's key lists. Type 0 is rotation, 1 scale, 2 position, and 3 or 4 a
// 16-number matrix that yields a rotation key and a position key.
bool CXMeshFileLoader::parseDataObjectAnimationKey(ISkinnedMesh::SJoint* joint)
{
    if (!readHeadOfDataObject())
        return fail("No opening brace in Animation Key found in x file");
    const u32 type = readInt();
    if (type > 4)
        return fail("Unknown key type found in Animation Key in x file");
    const u32 count = readInt();
    if (count == 0)
        checkForOneFollowingSemicolons();
    if (!countFits(count, 3, 4, "Animation Key"))
        return false;
    // The reservations follow the same type mapping: matrix keys reserve both rotation and
    // position keys.
    if (type == 0 || type >= 3)
        reserveMore(joint->RotationKeys, count);
    if (type == 1)
        reserveMore(joint->ScaleKeys, count);
    if (type >= 2)
        reserveMore(joint->PositionKeys, count);

    for (u32 i = 0; i < count; ++i)
    {
        // The key's time is read as an integer and stored as a float frame.
        const f32 frame = static_cast<f32>(readInt());
        const u32 values = readInt();
        if (type == 0)
        {
            if (values != 4)
                return fail("Expected 4 numbers in animation key in x file");
            // The file gives w first; the quaternion constructor takes it last.
            const f32 w = readFloat();
            const f32 x = readFloat();
            const f32 y = readFloat();
            const f32 z = readFloat();
            if (!checkForTwoFollowingSemicolons())
                return fail("No finishing semicolon after quaternion animation key in x file");
            ISkinnedMesh::SJointRotationKey* key = m_mesh->createRotationKey(joint);
            key->Frame = frame;
            key->Rotation = core::quaternion(x, y, z, w);
        }
        else if (type <= 2)
        {
            if (values != 3)
                return fail("Expected 3 numbers in animation key in x file");
            core::vector3df v;
            v.X = readFloat();
            v.Y = readFloat();
            v.Z = readFloat();
            if (!checkForTwoFollowingSemicolons())
                return fail("No finishing semicolon after vector animation key in x file");
            if (type == 2)
            {
                ISkinnedMesh::SJointPositionKey* key = m_mesh->createPositionKey(joint);
                key->Frame = frame;
                key->Position = v;
            }
            else
            {
                ISkinnedMesh::SJointScaleKey* key = m_mesh->createScaleKey(joint);
                key->Frame = frame;
                key->Scale = v;
            }
        }
        else
        {
            if (values != 16)
                return fail("Expected 16 numbers in animation key in x file");
            core::matrix4 m;
            for (u32 e = 0; e < 16; ++e)
                m[e] = readFloat();
            // A matrix key ends with two semicolons; only the second is checked.
            checkForOneFollowingSemicolons();
            if (!checkForOneFollowingSemicolons())
                return fail("No finishing semicolon after matrix animation key in x file");
            // The rotation comes from the matrix as a whole, and the translation from elements 12
            // to 14.
            ISkinnedMesh::SJointRotationKey* rotation = m_mesh->createRotationKey(joint);
            rotation->Frame = frame;
            rotation->Rotation = core::quaternion(m);
            ISkinnedMesh::SJointPositionKey* position = m_mesh->createPositionKey(joint);
            position->Frame = frame;
            position->Position.set(m[12], m[13], m[14]);
        }
    }
    // A check that took the closing brace gives it back.
    if (!checkForOneFollowingSemicolons() && m_p > m_buffer.data())
        --m_p;
    // In text, the step back in the line above puts m_p before a one-character "}" that the
    // semicolon check read; the binary check always succeeds, so binary never steps back.
    if (!checkForClosingBrace())
        return fail("No closing brace in animation key in x file");
    return true;
}

} // namespace scene
} // namespace irr
