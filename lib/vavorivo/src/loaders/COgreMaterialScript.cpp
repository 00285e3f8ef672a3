// The material half of the Ogre mesh loader: reading the material script beside a mesh into the
// loader's material list, and giving each buffer the first pass of the material its submesh names.
// Every loop of the script reader also ends at the end of the script, keeping what was read.
#include "loaders/COgreMeshFileLoader.h"

#include "FastAtof.h"
#include "IFileSystem.h"
#include "IMeshBuffer.h"
#include "IReadFile.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "loaders/LoaderFiles.h"
#include "loaders/MeshLoaderRules.h"

namespace irr
{
namespace scene
{
namespace
{
bool isSpace(u8 c)
{
    // Only these six ASCII characters count as space, so bytes above 127 always belong to a token.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

//! The material type a blend word names; false for a word that names none.
bool blendType(const core::stringc& word, video::E_MATERIAL_TYPE& type)
{
    // "modulate" maps to plain solid and "colour_blend" to vertex alpha. Any other word, such as
    // "one", returns false so that the caller can read past a second operand.
    if (word == "add")
        type = video::EMT_TRANSPARENT_ADD_COLOR;
    else if (word == "modulate")
        type = video::EMT_SOLID;
    else if (word == "alpha_blend")
        type = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    else if (word == "colour_blend")
        type = video::EMT_TRANSPARENT_VERTEX_ALPHA;
    else
        return false;
    return true;
}

u32 channel(f32 value)
{
    // Negative values give 0; all others go to lowByteOfScaled.
    return value < 0.f ? 0u : lowByteOfScaled(value);
}
} // namespace

void COgreMeshFileLoader::loadMaterials(io::IReadFile* meshFile)
{
    // The script of media/ship.mesh is media/ship.material.
    core::stringc name(meshFile->getFileName());
    // A name shorter than 4 characters leaves just "material".
    name = name.subString(0, static_cast<s32>(name.size() >= 4 ? name.size() - 4 : 0));
    name += "material";

    io::IReadFile* file = m_fileSystem ? m_fileSystem->createAndOpenFile(name.c_str()) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not load OGRE material", name.c_str(), ELL_INFORMATION);
        return;
    }
    Input in;
    readWholeFile(file, in.bytes);
    file->drop();

    core::stringc token;
    while (true)
    {
        // Each top-level entry must start with "material"; any other token still appends an empty
        // entry and ends the reading.
        getMaterialToken(in, token);
        if (in.atEnd())
            break;
        m_materials.emplace_back();
        if (token != "material")
            break;
        OgreMaterial& material = m_materials.back();
        // The name follows the keyword, and the next token, normally the opening brace, is passed
        // over without a check.
        getMaterialToken(in, material.Name);
        getMaterialToken(in, token);
        for (getMaterialToken(in, token); token != "}" && !(token.empty() && in.atEnd()); getMaterialToken(in, token))
        {
            if (token == "lod_distances")
                getMaterialToken(in, token);
            else if (token == "set_texture_alias")
            {
                getMaterialToken(in, token);
                getMaterialToken(in, token);
            }
            else if (token == "receive_shadows" || token == "transparency_casts_shadows")
            {
                core::stringc value;
                getMaterialToken(in, value);
                (token == "receive_shadows" ? material.ReceiveShadows : material.TransparencyCastsShadows) =
                    value == "on";
            }
            else if (token == "technique")
                readTechnique(in, material);
        }
    }
}

void COgreMeshFileLoader::getMaterialToken(Input& in, core::stringc& token, bool noNewLine)
{
    // A comment runs from "//" to its line's end and counts as whitespace; the newline that ends it,
    // like every newline, is left for the next call when noNewLine asks to stop there.
    token = "";
    // A comment begins only at two slashes; a single slash belongs to a token.
    const auto commentAt = [&in](u32 at)
    { return at + 1 < in.size() && in.bytes[at] == '/' && in.bytes[at + 1] == '/'; };
    while (!in.atEnd())
    {
        const u8 c = in.bytes[in.pos];
        if (commentAt(in.pos))
        {
            while (!in.atEnd() && in.bytes[in.pos] != '\n')
                ++in.pos;
        }
        else if (c == '\n' && noNewLine)
            return;
        else if (isSpace(c))
            ++in.pos;
        else
            break;
    }
    const u32 start = in.pos;
    // A token also ends where a comment begins, so "abc//x" gives "abc".
    while (!in.atEnd() && !isSpace(in.bytes[in.pos]) && !commentAt(in.pos))
        ++in.pos;
    // At the end of the script the token is empty, and the loops test for that empty token
    // together with atEnd.
    token = core::stringc(reinterpret_cast<const c8*>(in.bytes.data() + start), in.pos - start);
}

f32 COgreMeshFileLoader::readNumber(Input& in)
{
    core::stringc token;
    getMaterialToken(in, token);
    f32 value = 0.f;
    core::readDecimal(token.c_str(), value, false);
    return value;
}

bool COgreMeshFileLoader::readColor(Input& in, video::SColor& color)
{
    core::stringc token;
    getMaterialToken(in, token);
    // The word vertexcolour returns true and leaves color untouched, so the caller keeps the
    // material's current colour.
    if (token == "vertexcolour")
        return true;
    f32 rgb[3] = {0.f, 0.f, 0.f};
    core::readDecimal(token.c_str(), rgb[0], false);
    rgb[1] = readNumber(in);
    rgb[2] = readNumber(in);
    // Alpha is optional and must be on the same line; a line end gives an empty token, and alpha
    // stays 1.
    getMaterialToken(in, token, true);
    f32 alpha = 1.f;
    if (!token.empty())
        core::readDecimal(token.c_str(), alpha, false);
    // An all-zero red, green and blue becomes opaque white, whatever alpha was given.
    if (rgb[0] == 0.f && rgb[1] == 0.f && rgb[2] == 0.f)
        color.set(255, 255, 255, 255);
    else
        color.set(channel(alpha), channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
    return false;
}

void COgreMeshFileLoader::readTechnique(Input& in, OgreMaterial& material)
{
    material.Techniques.emplace_back();
    OgreTechnique& technique = material.Techniques.back();
    core::stringc token;
    getMaterialToken(in, token);
    // An unnamed technique is named by its position, so a material's second technique gets "2".
    if (token == "{")
        technique.Name = core::stringc(static_cast<u32>(material.Techniques.size()));
    else
    {
        technique.Name = token;
        // A named technique's brace follows its name and is read past.
        getMaterialToken(in, token);
    }
    for (getMaterialToken(in, token); token != "}" && !(token.empty() && in.atEnd()); getMaterialToken(in, token))
    {
        if (token == "pass")
            readPass(in, technique);
        else if (token == "scheme" || token == "lod_index")
            getMaterialToken(in, token);
    }
}

void COgreMeshFileLoader::readPass(Input& in, OgreTechnique& technique)
{
    technique.Passes.emplace_back();
    OgrePass& pass = technique.Passes.back();
    core::stringc token;
    getMaterialToken(in, token);
    // The first token is the pass's name or its brace; when it is a name, this read consumes the
    // brace.
    if (token != "{")
        getMaterialToken(in, token);

    // Blocks the reader does not know are walked token by token.
    u32 depth = 1;
    getMaterialToken(in, token);
    // Each token goes to readPassKeyword, which reads its own values, before the next token is
    // read and checked for braces. texture_unit blocks are consumed by readTextureUnit, so their
    // braces never reach the depth count.
    while (!(token.empty() && in.atEnd()))
    {
        readPassKeyword(in, token, pass);
        getMaterialToken(in, token);
        if (token == "{")
            ++depth;
        else if (token == "}" && --depth == 0)
            break;
    }
}

void COgreMeshFileLoader::readPassKeyword(Input& in, const core::stringc& keyword, OgrePass& pass)
{
    video::SMaterial& material = pass.Material;
    core::stringc value;
    video::SColor color;
    video::E_MATERIAL_TYPE type;
    if (keyword == "ambient" || keyword == "diffuse" || keyword == "specular" || keyword == "emissive")
    {
        // The colour starts as the material's current one, which readColor leaves unchanged for
        // vertexcolour.
        color = keyword == "ambient"    ? material.AmbientColor
                : keyword == "diffuse"  ? material.DiffuseColor
                : keyword == "specular" ? material.SpecularColor
                                        : material.EmissiveColor;
        const bool token = readColor(in, color);
        bool& flag = keyword == "ambient"    ? pass.AmbientTokenColor
                     : keyword == "diffuse"  ? pass.DiffuseTokenColor
                     : keyword == "specular" ? pass.SpecularTokenColor
                                             : pass.EmissiveTokenColor;
        // The flag records vertexcolour, and the material colour is set only when a numeric colour
        // was read.
        flag = token;
        if (!token && keyword == "ambient")
            material.setAmbientColor(color);
        else if (!token && keyword == "diffuse")
            material.setDiffuseColor(color);
        else if (!token && keyword == "specular")
            material.setSpecularColor(color);
        else if (!token)
            material.setEmissiveColor(color);
        // Specular is followed by a shininess value, read after the colour and its optional alpha.
        if (keyword == "specular")
            material.setShininess(readNumber(in));
    }
    else if (keyword == "scene_blend")
    {
        getMaterialToken(in, value);
        // A two-word blend such as "one zero" fails the lookup, and its second word is read past.
        if (blendType(value, type))
            material.setMaterialType(type);
        else
            getMaterialToken(in, value);
    }
    else if (keyword == "depth_check")
    {
        getMaterialToken(in, value);
        material.setFlag(video::EMF_ZBUFFER, value == "on");
        // Enabled depth testing also sets less-or-equal comparison, while "off" only clears the
        // flag.
        if (value == "on")
            material.setZBuffer(video::ECFN_LESSEQUAL);
    }
    else if (keyword == "depth_write" || keyword == "lighting" || keyword == "shading" || keyword == "polygon_mode")
    {
        getMaterialToken(in, value);
        // Any shading other than "flat" counts as Gouraud, and any polygon mode other than "solid"
        // counts as wireframe, points included.
        if (keyword == "depth_write")
            material.setFlag(video::EMF_ZWRITE_ENABLE, value == "on");
        else if (keyword == "lighting")
            material.setFlag(video::EMF_LIGHTING, value == "on");
        else if (keyword == "shading")
            material.setFlag(video::EMF_GOURAUD_SHADING, value != "flat");
        else
            material.setFlag(video::EMF_WIREFRAME, value != "solid");
    }
    else if (keyword == "colour_write" || keyword == "point_sprites")
    {
        getMaterialToken(in, value);
        (keyword == "colour_write" ? pass.ColorWrite : pass.PointSprites) = value == "on";
    }
    else if (keyword == "max_lights" || keyword == "point_size_min" || keyword == "point_size_max")
    {
        getMaterialToken(in, value);
        u32& field = keyword == "max_lights"       ? pass.MaxLights
                     : keyword == "point_size_min" ? pass.PointSizeMin
                                                   : pass.PointSizeMax;
        // The value is read as an unsigned decimal by strtoul10.
        field = core::strtoul10(value.c_str());
    }
    else if (keyword == "point_size")
        pass.PointSize = readNumber(in);
    else if (keyword == "depth_func" || keyword == "depth_bias" || keyword == "cull_hardware" ||
             keyword == "cull_software")
        getMaterialToken(in, value);
    else if (keyword == "alpha_rejection")
    {
        // alpha_rejection takes a function and a threshold, and both are read past.
        getMaterialToken(in, value);
        getMaterialToken(in, value);
    }
    else if (keyword == "texture_unit")
        readTextureUnit(in, pass);
}

void COgreMeshFileLoader::readTextureUnit(Input& in, OgrePass& pass)
{
    // The unit's name or its opening brace; a named unit's brace is passed over below.
    core::stringc token;
    getMaterialToken(in, token);
    video::E_MATERIAL_TYPE type;
    // The loop ends at the unit's closing brace, so readPass never sees that brace.
    for (getMaterialToken(in, token); token != "}" && !(token.empty() && in.atEnd()); getMaterialToken(in, token))
    {
        if (token == "texture")
        {
            getMaterialToken(in, pass.Texture);
            // The words after the file name are read only from the same line, and missing ones
            // come back empty.
            for (core::stringc& word : pass.TextureWords)
                getMaterialToken(in, word, true);
        }
        else if (token == "texture_alias")
            getMaterialToken(in, pass.TextureAlias);
        else if (token == "colour_op")
        {
            getMaterialToken(in, token);
            // As with scene_blend, when the first operand is unknown its second is read past.
            if (blendType(token, type))
                pass.Material.setMaterialType(type);
            else
                getMaterialToken(in, token);
        }
    }
}

void COgreMeshFileLoader::composeMeshBufferMaterial(IMeshBuffer* buffer, const core::stringc& materialName)
{
    // The first material of that name with at least one pass decides; materials of that name
    // without passes are passed over.
    for (const OgreMaterial& material : m_materials)
    {
        if (material.Name != materialName)
            continue;
        if (material.Techniques.empty() || material.Techniques[0].Passes.empty())
            continue;
        const OgrePass& pass = material.Techniques[0].Passes[0];
        // Only the first pass of the first technique is applied; later passes are read but not
        // used here.
        buffer->getMaterial() = pass.Material;
        // Without a texture name or a driver, the material stays untextured.
        if (pass.Texture.empty() || !m_driver)
            return;
        video::ITexture* texture = m_driver->getTexture(pass.Texture.c_str());
        if (!texture)
        {
            // A texture named by a path of another machine is looked for beside the mesh.
            const core::stringc bare = stripPathFromString(pass.Texture, false);
            // The name without its directory part is joined to the mesh's directory, or used alone
            // when that directory is empty.
            const core::stringc beside =
                m_currentlyLoadingFromPath.empty() ? bare : m_currentlyLoadingFromPath + "/" + bare;
            texture = m_driver->getTexture(beside.c_str());
        }
        // The texture is set even when both lookups fail, which leaves layer 0 null.
        buffer->getMaterial().setTexture(0, texture);
        return;
    }
}

} // namespace scene
} // namespace irr
