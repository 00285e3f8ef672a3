/*
 * Reads a ".csm" level in file order through a little-endian reader: the version, groups,
 * visibility groups in version 5, light maps, then meshes whose surfaces are appended to one flat
 * list. Each count loop also stops once the reader reports an overrun, and reservations and light
 * map sizes are checked against the bytes left, so a count larger than the data does not size a
 * buffer. Values the level does not use are skipped by their byte lengths.
 */
#include "loaders/CSMFile.h"

#include "io/LittleEndianReader.h"

namespace irr
{
namespace scene
{
namespace
{
// Per vertex: position, normal, three colour words, texture and light map coordinates, five groups
// of 12 bytes.
const u32 VERTEX_SIZE = 60;
// Three s32 indices.
const u32 TRIANGLE_SIZE = 12;
const u32 PAIR_SIZE = 8;

//! A record count of the file; zero and negative counts mean none.
u32 countOf(s32 value)
{
    return value > 0 ? static_cast<u32>(value) : 0;
}

//! Reserve room for at most as many records as the bytes left can hold.
u32 reservable(const io::LittleEndianReader& in, u32 count, u32 recordSize)
{
    // Example: 600 bytes left and 60-byte records allow 10, so a count of 1000 reserves 10.
    const u32 present = in.remaining() / recordSize;
    return count < present ? count : present;
}

void skipString(io::LittleEndianReader& in)
{
    in.readString<core::stringc>();
}

core::vector3df readVector(io::LittleEndianReader& in)
{
    const f32 x = in.readF32();
    const f32 y = in.readF32();
    const f32 z = in.readF32();
    return core::vector3df(x, y, z);
}
} // namespace

void CSMFile::load(io::LittleEndianReader& in)
{
    lightMaps.clear();
    surfaces.clear();
    // The version decides the layout below: only 5 adds visibility groups and 4 more bytes per
    // mesh.
    version = in.readS32();

    // Groups: two values, a name and a colour.
    for (u32 i = countOf(in.readS32()); i > 0 && !in.overran(); --i)
    {
        in.skip(8);
        skipString(in);
        in.skip(12);
    }
    if (version == 5)
    {
        // Visibility groups: a name, a flag and a colour.
        for (u32 i = countOf(in.readS32()); i > 0 && !in.overran(); --i)
        {
            skipString(in);
            in.skip(16);
        }
    }
    for (u32 i = countOf(in.readS32()); i > 0 && !in.overran(); --i)
        if (!loadLightMap(in))
            return;
    for (u32 i = countOf(in.readS32()); i > 0 && !in.overran(); --i)
        loadMesh(in, version == 5);
    // Entities and the camera are not used.
}

bool CSMFile::loadLightMap(io::LittleEndianReader& in)
{
    CSMLightMap map;
    map.width = in.readS32();
    map.height = in.readS32();
    if (map.width < 0 || map.height < 0)
        return false;
    // The product is taken in 64 bits so two large sides cannot wrap; at four bytes a pixel, 100
    // by 50 needs 20000 bytes left.
    const u64 pixelCount = static_cast<u64>(map.width) * static_cast<u64>(map.height);
    if (pixelCount * 4 > in.remaining())
        return false;
    map.pixels.resize(static_cast<size_t>(pixelCount));
    for (u32& pixel : map.pixels)
    {
        // Four bytes in the engine's 32-bit colour format, kept as the word they make.
        pixel = in.readU32();
    }
    lightMaps.push_back(std::move(map));
    return true;
}

void CSMFile::loadMesh(io::LittleEndianReader& in, bool versionFive)
{
    in.skip(8);
    skipString(in);
    // Mesh header: 8 bytes, the name, 24 bytes, and 4 more in version 5, all unused.
    in.skip(12 + 12 + (versionFive ? 4 : 0));
    for (u32 i = countOf(in.readS32()); i > 0 && !in.overran(); --i)
        loadSurface(in);
}

void CSMFile::loadSurface(io::LittleEndianReader& in)
{
    CSMSurface surface;
    in.skip(4);
    surface.textureName = in.readString<core::stringc>();
    surface.lightMapId = in.readS32();
    // Twenty bytes after the light map id are unused.
    in.skip(8 + 8 + 4);
    const u32 vertexCount = countOf(in.readS32());
    const u32 triangleCount = countOf(in.readS32());
    const u32 pairCount = countOf(in.readS32());

    surface.vertices.reserve(reservable(in, vertexCount, VERTEX_SIZE));
    for (u32 i = 0; i < vertexCount && !in.overran(); ++i)
    {
        video::S3DVertex2TCoords v;
        v.Pos = readVector(in);
        v.Normal = readVector(in);
        // Each channel comes as a whole word of which only the low byte is kept; alpha is opaque.
        const u32 red = in.readU32() & 0xFF;
        const u32 green = in.readU32() & 0xFF;
        const u32 blue = in.readU32() & 0xFF;
        v.Color = video::SColor(255, red, green, blue);
        const core::vector3df texture = readVector(in);
        const core::vector3df lightMap = readVector(in);
        v.TCoords.set(texture.X, texture.Y);
        // The light map V coordinate is negated.
        v.TCoords2.set(lightMap.X, 0.f - lightMap.Y);
        // A vertex read past the data end is not kept.
        if (!in.overran())
            surface.vertices.push_back(v);
    }
    surface.triangles.reserve(reservable(in, triangleCount, TRIANGLE_SIZE));
    // The loop needs 12 bytes left before each triangle, so one cut short is not read.
    for (u32 i = 0; i < triangleCount && in.remaining() >= TRIANGLE_SIZE; ++i)
    {
        CSMTriangle t;
        t.a = in.readS32();
        t.b = in.readS32();
        t.c = in.readS32();
        surface.triangles.push_back(t);
    }
    // In 64 bits, 0x20000000 pairs give 2^32 bytes, which a u32 would wrap to 0; when the bytes
    // exceed what is left, the largest u32 length is passed instead.
    const u64 pairBytes = static_cast<u64>(pairCount) * PAIR_SIZE;
    in.skip(pairBytes > in.remaining() ? ~0u : static_cast<u32>(pairBytes));
    // A surface cut short by the data end is still kept with what it has.
    surfaces.push_back(std::move(surface));
}
} // namespace scene
} // namespace irr
