// MTL material libraries of OBJ files: colours, shininess, transparency and texture maps with
// their options, each material appended to the loader's list in file order.
#include "loaders/COBJMeshFileLoader.h"

#include "FastAtof.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "loaders/LoaderFiles.h"
#include "loaders/MeshLoaderRules.h"
#include "loaders/OBJTextScan.h"

#include <cstring>

namespace irr
{
namespace scene
{
using namespace obj_scan;

namespace
{
// Chooses the texture slot and material type readTextures applies; the reflection kind assigns no
// texture.
enum ETextureKind
{
    TEXTURE_OTHER = 0,
    TEXTURE_BUMP,
    TEXTURE_OPACITY,
    TEXTURE_REFLECTION
};

bool startsWith(const c8* text, const c8* prefix)
{
    // Only the prefix's length is compared, so any longer word that begins with it also matches.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}

//! Sets the diffuse alpha from a transparency t (1 opaque); below 1 the material blends by it.
void setTransparency(video::SMaterial& material, f64 t)
{
    video::SColor diffuse = material.DiffuseColor;
    diffuse.setAlpha(lowByteOfScaled(static_cast<f32>(t)));
    material.setDiffuseColor(diffuse);
    // A t of 1 or more leaves the material type unchanged and only sets the alpha.
    if (t < 1.0)
        material.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
}
} // namespace

void COBJMeshFileLoader::readMTL(const c8* fileName, const core::stringc& relativePath)
{
    if (!m_fileSystem)
        return;
    // The name is tried as given first, then with relativePath in front; if neither opens, nothing
    // is read.
    io::IReadFile* file = m_fileSystem->existFile(fileName)
                              ? m_fileSystem->createAndOpenFile(fileName)
                              : m_fileSystem->createAndOpenFile((relativePath + fileName).c_str());
    if (!file)
        return;
    std::vector<u8> bytes;
    // An empty file leaves bytes empty, so the loop below never runs.
    if (file->getSize() > 0)
        readWholeFile(file, bytes);
    file->drop();
    const c8* text = reinterpret_cast<const c8*>(bytes.data());
    const c8* end = text + bytes.size();

    // Statements before the first material line find current null and are ignored; each SObjMtl
    // made here ends up in m_materials.
    SObjMtl* current = nullptr;
    c8 word[512];
    for (const c8* p = text; p < end;)
    {
        // Zero at the end of the buffer keeps a one-character last line from reading past end.
        const c8 second = p + 1 < end ? p[1] : 0;
        video::SMaterial* material = current ? &current->Meshbuffer->Material : nullptr;
        switch (*p)
        {
        // Any line starting with 'n' closes the current material into the list and names a new one
        // from the next word.
        case 'n':
            if (current)
                m_materials.push_back(current);
            p = goAndCopyNextWord(word, p, sizeof(word), end);
            current = new (MemHint(0)) SObjMtl();
            current->Name = word;
            break;
        case 'K':
            if (material && (second == 'a' || second == 'd' || second == 'e' || second == 's'))
            {
                video::SColor colour;
                p = readColor(p, colour, end);
                if (second == 'a')
                    material->setAmbientColor(colour);
                else if (second == 'd')
                    material->setDiffuseColor(colour);
                else if (second == 'e')
                    material->setEmissiveColor(colour);
                else
                    material->setSpecularColor(colour);
            }
            break;
        case 'N':
            // Example: Ns 1000 gives shininess 1000 × 0.128 = 128.
            if (material && second == 's')
                material->setShininess(readNextNumber(p, end, 16) * 0.128f);
            else if (material && second == 'i')
                p = goAndCopyNextWord(word, p, 16, end);
            break;
        case 'T':
            if (material && second == 'f')
            {
                const f32 r = readNextNumber(p, end, 16);
                const f32 g = readNextNumber(p, end, 16);
                const f32 b = readNextNumber(p, end, 16);
                // The three values are averaged: Tf 0.2 0.5 0.8 gives 0.5, which makes the
                // material transparent.
                setTransparency(*material, (static_cast<f64>(r) + g + b) / 3.0);
            }
            break;
        case 'd':
            // Any line starting with 'd' is read as a dissolve value.
            if (material)
                setTransparency(*material, readNextNumber(p, end, 16));
            break;
        case 'i':
            if (material)
                p = goAndCopyNextWord(word, p, sizeof(word), end);
            break;
        case 'b':
        case 'm':
            if (current)
                p = readTextures(p, end, current, relativePath);
            break;
        default:
            break;
        }
        // Whatever a case consumed, parsing resumes at the first word of the next line.
        p = goFirstWord(goNextLine(p, end), end);
    }
    // The last material has no following 'n' line to push it, so it is added here.
    if (current)
        m_materials.push_back(current);
}

const c8* COBJMeshFileLoader::readColor(const c8* text, video::SColor& colour, const c8* end)
{
    const f32 r = readNextNumber(text, end, 16);
    const f32 g = readNextNumber(text, end, 16);
    const f32 b = readNextNumber(text, end, 16);
    // Colours from the file are always opaque.
    colour = video::SColor(255, lowByteOfScaled(r), lowByteOfScaled(g), lowByteOfScaled(b));
    return text;
}

const c8* COBJMeshFileLoader::readTextures(const c8* text, const c8* end, SObjMtl* mtl,
                                           const core::stringc& relativePath)
{
    // The statement's first word, terminated, to tell its kind.
    c8 statement[16];
    u32 length = 0;
    // Up to 15 characters are copied, leaving room for the terminator.
    while (text + length < end && !isWhitespace(text[length]) && length + 1 < sizeof(statement))
    {
        statement[length] = text[length];
        ++length;
    }
    statement[length] = 0;
    const ETextureKind kind = startsWith(statement, "map_bump") || startsWith(statement, "bump") ? TEXTURE_BUMP
                              : startsWith(statement, "map_d")                                   ? TEXTURE_OPACITY
                              : startsWith(statement, "map_refl")                                ? TEXTURE_REFLECTION
                                                                                                 : TEXTURE_OTHER;
    video::SMaterial& material = mtl->Meshbuffer->Material;
    bool clamp = false;
    c8 word[512];
    auto next = [&](u32 size = sizeof(word)) { text = goAndCopyNextWord(word, text, size, end); };

    next();
    // Options are read while the word starts with '-'; each branch consumes its option's values so
    // the loop tests the word after them.
    while (word[0] == '-')
    {
        if (startsWith(word, "-bm"))
        {
            next();
            material.setMaterialTypeParam(core::fast_atof(word));
        }
        else if (startsWith(word, "-blendu") || startsWith(word, "-blendv") || startsWith(word, "-cc") ||
                 startsWith(word, "-texres") || startsWith(word, "-type"))
            next();
        else if (startsWith(word, "-clamp"))
        {
            next(8);
            // Any value other than "off" turns clamping on.
            clamp = std::strcmp(word, "off") != 0;
        }
        else if (startsWith(word, "-mm"))
        {
            // Two values follow this option: base and gain.
            next();
            next();
        }
        else if (startsWith(word, "-o") || startsWith(word, "-s") || startsWith(word, "-t"))
        {
            // One to three numbers; the word after them is examined again.
            next();
            // Example: "-o 0.5 0.5 file.png" reads 0.5, 0.5, then "file.png", which is not a
            // digit, so the loop re-examines it and ends.
            next();
            if (isDigit(word[0]))
            {
                next();
                if (isDigit(word[0]))
                    next();
            }
            continue;
        }
        // Unlisted options are taken to have no value; this reads the next word to examine.
        next();
    }
    // A bare number right after a bump statement is taken as its multiplier.
    if (kind == TEXTURE_BUMP && isDigit(word[0]))
    {
        material.setMaterialTypeParam(core::fast_atof(word));
        next();
    }
    // Backslashes become '/' before the path is used.
    for (c8* c = word; *c; ++c)
        if (*c == '\\')
            *c = '/';

    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    if (!word[0] || !driver)
        return text;
    // A file-system match on the plain name is preferred; otherwise the name is tried relative to
    // the MTL's directory.
    video::ITexture* texture = m_fileSystem && m_fileSystem->existFile(word)
                                   ? driver->getTexture(word)
                                   : driver->getTexture((relativePath + word).c_str());
    if (!texture)
        return text;
    // The wrap change applies to the texture object, so it affects every material sharing it.
    if (clamp)
    {
        texture->setWrapS(video::ETW_CLAMP);
        texture->setWrapT(video::ETW_CLAMP);
    }
    switch (kind)
    {
    case TEXTURE_OTHER:
        material.setTexture(0, texture);
        break;
    case TEXTURE_BUMP:
        driver->makeNormalMapTexture(texture, 6.0f);
        material.setTexture(1, texture);
        material.setMaterialType(video::EMT_PARALLAX_MAP_SOLID);
        // This fixed parameter replaces any value set earlier by -bm or a bare multiplier.
        material.setMaterialTypeParam(0.035f);
        break;
    case TEXTURE_OPACITY:
        material.setTexture(0, texture);
        material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        break;
    case TEXTURE_REFLECTION:
        break;
    }
    video::SColor diffuse = material.DiffuseColor;
    // With any texture loaded, including a reflection map, the diffuse colour turns white and
    // keeps its alpha.
    diffuse.set(diffuse.getAlpha(), 255, 255, 255);
    material.setDiffuseColor(diffuse);
    return text;
}

} // namespace scene
} // namespace irr
