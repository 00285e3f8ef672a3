/*
 * Turns a DMF map's text into one light-mapped static mesh. createMesh reads the whole file,
 * splits it into lines and hands them to the DMF text helpers for the header, the materials and
 * the vertex and face lists. Each face is appended to the buffer chain of its material and cut
 * into triangles by appendZigZag. A second pass over the materials finds or builds their textures
 * and light maps, sets each chain's first material, and turns textures of maps older than 1.1
 * upside down. Each chain then shares that material with its buffers and adds its filled buffers
 * to the mesh, which is returned wrapped as a level mesh.
 */
#include "loaders/CDMFLoader.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "SMesh.h"
#include "loaders/DMFText.h"
#include "loaders/LightMappedBuffers.h"
#include "loaders/LoaderFiles.h"
#include "video/images/CImage.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace irr
{
namespace scene
{
namespace
{
// Material textureBlend value that selects alpha-channel transparency; it also turns on 32-bit
// textures while loading and lets DMF_FlipAlpha negate the v texture coordinate.
const s32 BLEND_ALPHA_CHANNEL = 4;

//! Turns a texture upside down in place (16-bit 1-5-5-5 and 32-bit textures; others stay).
void mirrorVertically(video::ITexture* texture)
{
    const core::dimension2d<s32> size = texture->getSize();
    void* pixels = texture->lock(false);
    if (pixels && size.Width > 0 && size.Height > 0)
    {
        const u32 width = static_cast<u32>(size.Width);
        const u32 height = static_cast<u32>(size.Height);
        if (texture->getColorFormat() == video::ECF_A1R5G5B5)
        {
            u16* p = static_cast<u16*>(pixels);
            // Rows swap in pairs from the outside in, and the middle row of an odd height stays:
            // height 5 swaps rows 0 and 4, then 1 and 3.
            for (u32 y = 0; y < height / 2; ++y)
                std::swap_ranges(p + y * width, p + (y + 1) * width, p + (height - 1 - y) * width);
        }
        else if (texture->getColorFormat() == video::ECF_A8R8G8B8)
        {
            u32* p = static_cast<u32*>(pixels);
            for (u32 y = 0; y < height / 2; ++y)
                std::swap_ranges(p + y * width, p + (y + 1) * width, p + (height - 1 - y) * width);
        }
    }
    // Unlock runs whether or not the lock gave pixels; the mip levels are then rebuilt so they
    // match the flipped image.
    texture->unlock();
    texture->regenerateMipMapLevels();
}

//! The ambient colour darkened by the shadow percentage: red, green and blue toward black,
//! alpha toward opaque.
video::SColor shadowed(const video::SColor& ambient, f32 shadow)
{
    // shadow is a percentage: 0 keeps the ambient colour, 100 gives black with opaque alpha. With
    // shadow 25, f is 0.75 and t is 0.25, so red 200 becomes 150 and alpha 100 becomes 100 + 155 *
    // 0.25 = 138.75, cut to 138.
    f32 f = (100.f - shadow) / 100.f;
    // Shadow values below 0 or above 100 are clamped so the blend never goes past either colour.
    f = f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
    const f32 t = 1.f - f;
    auto clamp = [](f32 v) { return static_cast<u32>(v < 0.f ? 0.f : (v > 255.f ? 255.f : v)); };
    const f32 r = static_cast<f32>(ambient.getRed());
    const f32 g = static_cast<f32>(ambient.getGreen());
    const f32 b = static_cast<f32>(ambient.getBlue());
    const f32 a = static_cast<f32>(ambient.getAlpha());
    return video::SColor(clamp(a + (255.f - a) * t), clamp(r + (0.f - r) * t), clamp(g + (0.f - g) * t),
                         clamp(b + (0.f - b) * t));
}
} // namespace

CDMFLoader::CDMFLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
}

bool CDMFLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".dmf") != nullptr;
}

IAnimatedMesh* CDMFLoader::createMesh(io::IReadFile* file)
{
    // Without a file or a scene manager there is nothing to read or nowhere to set the ambient
    // light, so the result is null.
    if (!file || !m_manager)
        return nullptr;
    video::IVideoDriver* driver = m_manager->getVideoDriver();
    io::IAttributes* parameters = m_manager->getParameters();

    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    const StringList lines = splitDMFLines(reinterpret_cast<const c8*>(bytes.data()), bytes.size());
    if (lines.empty())
        return nullptr;
    dmfHeader header;
    // A missing or unreadable header rejects the whole file.
    if (!GetDMFHeader(lines, header))
        return nullptr;

    // The map's 0..255 ambient channels become the 0..1 floats the scene manager takes.
    m_manager->setAmbientLight(video::SColorf(header.dmfAmbient.getRed() * (1.f / 255.f),
                                              header.dmfAmbient.getGreen() * (1.f / 255.f),
                                              header.dmfAmbient.getBlue() * (1.f / 255.f),
                                              header.dmfAmbient.getAlpha() * (1.f / 255.f)));

    core::array<dmfMaterial> materials;
    // Without parameters the DMF_MaterialsDir switch counts as off.
    GetDMFMaterials(lines, materials, header.numMaterials,
                    parameters && parameters->getAttributeAsBool("DMF_MaterialsDir"));
    std::vector<dmfVert> corners;
    std::vector<dmfFace> faces;
    GetDMFVerticesFaces(lines, corners, faces);

    // Every chain starts from this lit, light-mapped, non-wireframe material; the per-material
    // pass below adjusts each chain's copy.
    video::SMaterial base;
    base.setMaterialType(video::EMT_LIGHTMAP_LIGHTING);
    base.setFlag(video::EMF_WIREFRAME, false);
    base.setFlag(video::EMF_LIGHTING, true);
    // Chains are indexed by material ID, one per listed material, so a face's materialID picks its
    // chain directly.
    std::vector<LightMapBufferChain> chains;
    chains.reserve(materials.size());
    for (u32 i = 0; i < materials.size(); ++i)
        chains.emplace_back(base);

    const bool flipAlpha = parameters && parameters->getAttributeAsBool("DMF_FlipAlpha");
    for (const dmfFace& face : faces)
    {
        // Faces of two corners or fewer, or of a material the map does not list, are skipped.
        if (face.numVerts <= 2 || face.materialID < 0 || static_cast<u32>(face.materialID) >= materials.size())
            continue;
        // The chain gives a buffer with room for the face's corners; when it gives none, the face
        // is dropped.
        SMeshBufferLightMap* buffer = chains[static_cast<u32>(face.materialID)].room(static_cast<u32>(face.numVerts));
        if (!buffer)
            continue;
        // A face's corners lie consecutively in the corner list, starting at firstVert.
        const dmfVert* c = &corners[static_cast<u32>(face.firstVert)];
        const core::vector3df p0(c[0].pos[0], c[0].pos[1], c[0].pos[2]);
        const core::vector3df p1(c[1].pos[0], c[1].pos[1], c[1].pos[2]);
        const core::vector3df p2(c[2].pos[0], c[2].pos[1], c[2].pos[2]);
        // One flat normal from the first three corners is used for every corner of the face.
        const core::vector3df normal = faceNormal(p0, p1, p2);
        const bool flip = materials[static_cast<u32>(face.materialID)].textureBlend == BLEND_ALPHA_CHANNEL && flipAlpha;
        // The vertex count before the face is appended, so the face's indices point at the
        // vertices added just below.
        const u32 firstIndex = buffer->Vertices.size();
        for (s32 k = 0; k < face.numVerts; ++k)
        {
            const dmfVert& v = c[k];
            buffer->Vertices.push_back(video::S3DVertex2TCoords(
                core::vector3df(v.pos[0], v.pos[1], v.pos[2]), normal, video::SColor(255, 255, 255, 255),
                core::vector2df(v.tc[0], flip ? -v.tc[1] : v.tc[1]), core::vector2df(v.lc[0], v.lc[1])));
        }
        appendZigZag(buffer->Indices, firstIndex, static_cast<u32>(face.numVerts));
    }

    // The texture folder is DMF_TexturePath when set, otherwise the map file's own directory;
    // without either it stays empty and becomes just "/".
    core::stringc folder;
    if (parameters && parameters->existsAttribute("DMF_TexturePath"))
        folder = parameters->getAttributeAsString("DMF_TexturePath");
    else if (m_fileSystem)
        folder = m_fileSystem->getFileDir(file->getFileName());
    folder += "/";

    // Switching to 32-bit textures for alpha lasts only while the map loads; textures that several
    // materials share are turned upside down once.
    TextureFormatChoiceKept formatChoice(driver);
    std::set<video::ITexture*> mirrored;
    // Maps below version 1.1, such as 1.0, get their textures mirrored; 1.1 and later keep them as
    // stored.
    const bool oldVersion = static_cast<f64>(header.dmfVersion) < 1.1;
    // Without a video driver the materials keep no textures.
    for (u32 i = 0; driver && i < materials.size(); ++i)
    {
        const dmfMaterial& m = materials[i];
        // Only the chain's first buffer's material is set here; shareFirstMaterial later passes it
        // to the rest of the chain.
        video::SMaterial& material = chains[i].first()->Material;
        video::ITexture* texture = nullptr;
        // textureFlag 0 names a texture file.
        if (m.textureFlag == 0)
        {
            if (m.textureBlend == BLEND_ALPHA_CHANNEL)
                driver->setOption(video::EDO_TEXTURE_ALWAYS_32_BIT, true);
            const core::stringc baseName =
                m_fileSystem ? m_fileSystem->getFileBasename(m.textureName, true) : m.textureName;
            // Four names are tried in order: folder plus the name as written, folder plus the base
            // name, then both without the folder. The first existing file is loaded; if none
            // exists the material has no texture.
            const core::stringc candidates[4] = {folder + m.textureName, folder + baseName, m.textureName, baseName};
            for (const core::stringc& name : candidates)
                if (m_fileSystem && m_fileSystem->existFile(name))
                {
                    texture = driver->getTexture(name);
                    break;
                }
        }
        else if (m.textureFlag == 1)
        {
            // textureFlag 1 stores a colour in the name field, turned into an 8x8 texture filled
            // with that colour.
            const video::SColor color = readDMFColor(m.textureName);
            if (color.getAlpha() != 255 && m.textureBlend == BLEND_ALPHA_CHANNEL)
                driver->setOption(video::EDO_TEXTURE_ALWAYS_32_BIT, true);
            video::CImage* image =
                new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(8, 8));
            image->fill(color);
            texture = driver->addTexture("", image);
            // The texture has been made from the image, so the image's own reference is released.
            image->drop();
        }

        video::ITexture* lightMap = nullptr;
        // lightmapFlag 0 loads the light map from the folder; any other value makes the material
        // solid with the ambient colour darkened by the map's shadow percentage.
        if (m.lightmapFlag == 0)
            lightMap = driver->getTexture(folder + m.lightmapName);
        else
        {
            material.setMaterialType(video::EMT_SOLID);
            material.setAmbientColor(shadowed(header.dmfAmbient, header.dmfShadow));
        }
        // Alpha blending overrides the material type chosen above, with DMF_AlphaRef, or 0 without
        // parameters, as its parameter.
        if (m.textureBlend == BLEND_ALPHA_CHANNEL)
        {
            material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
            material.setMaterialTypeParam(parameters ? parameters->getAttributeAsFloat("DMF_AlphaRef") : 0.f);
        }
        if (oldVersion)
        {
            // The set's insert reports true only the first time, so a texture shared by several
            // materials, or used as both texture and light map, is mirrored once.
            for (video::ITexture* t : {texture, lightMap})
                if (t && mirrored.insert(t).second)
                    mirrorVertically(t);
        }
        material.setTexture(0, texture);
        material.setTexture(1, lightMap);
    }

    SMesh* mesh = new (MemHint(0)) SMesh();
    // Each chain shares its first material with its buffers and then passes its filled buffers to
    // the mesh.
    for (LightMapBufferChain& chain : chains)
    {
        chain.shareFirstMaterial();
        chain.addFilledTo(*mesh, false);
    }
    return wrapLevelMesh(mesh, EAMT_UNKNOWN);
}
} // namespace scene
} // namespace irr
