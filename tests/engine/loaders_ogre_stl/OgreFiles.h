// Ogre mesh files for the tests: binary chunks assembled field by field (little-endian), and XML
// meshes that Ogre's own converter turns into binary files.
#pragma once

#include "WriterTestSupport.h"

#include "loaders/COgreMeshFileLoader.h"
#include "support/TempFolder.h"

#include <sstream>

namespace ogrestl_test
{
//! A chunk: id, length including the 6-byte header, payload.
inline std::string ogreChunk(u16 id, const std::string& payload)
{
    return Bytes().u16(id).i32(static_cast<s32>(6 + payload.size())).bytes(payload).data;
}

inline std::string ogreHeader(const std::string& version = "[MeshSerializer_v1.40]")
{
    return Bytes().u16(0x1000).bytes(version + "\n").data;
}

//! One vertex element: source, type, semantic, byte offset, index.
inline std::string ogreElement(u16 source, u16 semantic, u16 byteOffset)
{
    return ogreChunk(0x5110, Bytes().u16(source).u16(2).u16(semantic).u16(byteOffset).u16(0).data);
}

inline std::string ogreVertexBuffer(u16 bind, u16 vertexBytes, const std::vector<f32>& floats)
{
    Bytes data;
    for (f32 f : floats)
        data.f32(f);
    return ogreChunk(0x5200, Bytes().u16(bind).u16(vertexBytes).data + ogreChunk(0x5210, data.data));
}

inline std::string ogreGeometry(s32 vertexCount, const std::string& chunks)
{
    return ogreChunk(0x5000, Bytes().i32(vertexCount).data + chunks);
}

//! A submesh using the shared vertices (or followed by its own geometry in after).
inline std::string ogreSubMesh(const std::string& material, const std::vector<u32>& indices, bool wide,
                               bool shared = true, const std::string& after = "")
{
    Bytes b;
    b.bytes(material + "\n").u8(shared ? 1 : 0).i32(static_cast<s32>(indices.size())).u8(wide ? 1 : 0);
    for (u32 i : indices)
        wide ? b.i32(static_cast<s32>(i)) : b.u16(static_cast<u16>(i));
    return ogreChunk(0x4000, b.data + after);
}

inline std::string ogreMesh(const std::string& chunks)
{
    return ogreChunk(0x3000, Bytes().u8(0).data + chunks);
}

//! Positions only, three floats each, in one buffer of binding 0.
inline std::string positionGeometry(const std::vector<f32>& xyz)
{
    const s32 count = static_cast<s32>(xyz.size() / 3);
    return ogreGeometry(count, ogreChunk(0x5100, ogreElement(0, 1, 0)) + ogreVertexBuffer(0, 12, xyz));
}

//! An XML mesh of a 4-vertex quad (positions, normals and the given number of texture-coordinate
//! sets), as shared vertices of one submesh, or as two submeshes with their own vertices whose
//! sets are firstSets and sets (materials named with their set counts after the name).
inline std::string quadXml(u32 sets, const std::string& material = "wood", bool ownGeometry = false, u32 firstSets = 1)
{
    const auto geometry = [](const char* element, u32 count)
    {
        std::ostringstream x;
        x << "<" << element << " vertexcount=\"4\"><vertexbuffer positions=\"true\" normals=\"true\" texture_coords=\""
          << count << "\"";
        for (u32 s = 0; s < count; ++s)
            x << " texture_coord_dimensions_" << s << "=\"2\"";
        x << ">";
        const f32 p[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0.5f}};
        for (u32 v = 0; v < 4; ++v)
        {
            x << "<vertex><position x=\"" << p[v][0] << "\" y=\"" << p[v][1] << "\" z=\"" << p[v][2]
              << "\"/><normal x=\"0\" y=\"0.6\" z=\"0.8\"/>";
            for (u32 s = 0; s < count; ++s)
                x << "<texcoord u=\"" << (0.25f * v + s) << "\" v=\"" << (1.f - 0.25f * v) << "\"/>";
            x << "</vertex>";
        }
        x << "</vertexbuffer></" << element << ">";
        return x.str();
    };
    const std::string faces =
        "<faces count=\"2\"><face v1=\"0\" v2=\"1\" v3=\"2\"/><face v1=\"0\" v2=\"2\" v3=\"3\"/></faces>";
    std::ostringstream x;
    x << "<mesh>";
    if (!ownGeometry)
        x << geometry("sharedgeometry", sets) << "<submeshes><submesh material=\"" << material
          << "\" usesharedvertices=\"true\" use32bitindexes=\"false\" operationtype=\"triangle_list\">" << faces
          << "</submesh></submeshes>";
    else
    {
        x << "<submeshes>";
        for (u32 count : {firstSets, sets})
            x << "<submesh material=\"" << material << count
              << "\" usesharedvertices=\"false\" use32bitindexes=\"false\" operationtype=\"triangle_list\">" << faces
              << geometry("geometry", count) << "</submesh>";
        x << "</submeshes>";
    }
    x << "</mesh>";
    return x.str();
}

//! Converts an XML mesh to a binary one with Ogre's converter; the binary file's path.
inline std::string convertXml(const test_support::TempFolder& folder, const std::string& xml, const std::string& name)
{
    test_support::writeBytes(folder.path(name + ".mesh.xml"), xml);
    const std::string mesh = folder.path(name + ".mesh");
    EXPECT_EQ(0, test_support::runCommand("cd '" + folder.root() + "' && OgreXMLConverter -q '" + name +
                                          ".mesh.xml' '" + mesh + "' > /dev/null 2>&1"));
    return mesh;
}

//! Everything a loaded mesh holds that the file decides, as text, for comparing two loads.
inline std::string meshDump(scene::IAnimatedMesh* mesh)
{
    std::ostringstream out;
    scene::IMesh* frame = mesh->getMesh(0);
    for (u32 b = 0; b < frame->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = frame->getMeshBuffer(b);
        out << "buffer " << buffer->getVertexType() << "\n";
        for (u32 v = 0; v < buffer->getVertexCount(); ++v)
        {
            const video::S3DVertex& x =
                *reinterpret_cast<const video::S3DVertex*>(static_cast<const u8*>(buffer->getVertices()) +
                                                           v * video::getVertexPitchFromType(buffer->getVertexType()));
            out << x.Pos.X << " " << x.Pos.Y << " " << x.Pos.Z << " / " << x.Normal.X << " " << x.Normal.Y << " "
                << x.Normal.Z << " / " << x.TCoords.X << " " << x.TCoords.Y << " / " << x.Color.toARGB();
            if (buffer->getVertexType() == video::EVT_2TCOORDS)
            {
                const auto& t = static_cast<const video::S3DVertex2TCoords&>(x).TCoords2;
                out << " / " << t.X << " " << t.Y;
            }
            out << "\n";
        }
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            out << static_cast<const u16*>(buffer->getIndices())[i] << " ";
        out << "\n";
    }
    return out.str();
}
} // namespace ogrestl_test
