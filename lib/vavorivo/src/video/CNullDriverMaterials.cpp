// The null driver's material side: the renderer registry, materials as attribute lists, and the
// shader-material services, which no driver of this engine supports.
#include "video/CNullDriver.h"

#include "IAttributes.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMaterial.h"
#include "io/CAttributes.h"

namespace irr
{
namespace video
{

// Material renderers.

s32 CNullDriver::addMaterialRenderer(IMaterialRenderer* renderer, const c8* name)
{
    // A null renderer is refused with -1 and nothing is registered. Otherwise the returned index
    // is the entry's position in the list, and fillMaterialStructureFromAttributes uses that same
    // position as the material type value.
    if (!renderer)
        return -1;
    SMaterialRenderer entry;
    entry.Renderer = renderer;
    // An explicit name wins. Without one, the first EMT_BUILT_IN_COUNT registrations take the
    // built-in table name at their own position. Later unnamed renderers keep an empty Name, which
    // fillMaterialStructureFromAttributes never matches.
    if (name)
        entry.Name = name;
    else if (m_materialRenderers.size() < EMT_BUILT_IN_COUNT)
        entry.Name = sBuiltInMaterialTypeNames[m_materialRenderers.size()];
    // The list holds its own reference, which deleteMaterialRenders releases. The grab comes after
    // the null check, so a refused call leaves every count untouched.
    renderer->grab();
    m_materialRenderers.push_back(entry);
    // With three renderers already listed, push_back makes the size 4 and the call returns 3.
    return static_cast<s32>(m_materialRenderers.size()) - 1;
}

s32 CNullDriver::addAndDropMaterialRenderer(IMaterialRenderer* renderer)
{
    // addMaterialRenderer has already grabbed the renderer, so dropping the caller's reference
    // leaves the list as the holder. For a null renderer there is nothing to drop.
    const s32 index = addMaterialRenderer(renderer);
    if (renderer)
        renderer->drop();
    return index;
}

void CNullDriver::deleteMaterialRenders()
{
    // Every stored Renderer is non-null because addMaterialRenderer refuses null, so no check is
    // needed before drop.
    for (u32 i = 0; i < m_materialRenderers.size(); ++i)
        m_materialRenderers[i].Renderer->drop();
    m_materialRenderers.clear();
}

IMaterialRenderer* CNullDriver::getMaterialRenderer(u32 index)
{
    // An index past the end gives null instead of reading outside the list.
    return index < m_materialRenderers.size() ? m_materialRenderers[index].Renderer : nullptr;
}

u32 CNullDriver::getMaterialRendererCount() const
{
    return m_materialRenderers.size();
}

const c8* CNullDriver::getMaterialRendererName(u32 index) const
{
    // An unnamed renderer registered past the built-in range returns the text of its empty Name,
    // not null.
    return index < m_materialRenderers.size() ? m_materialRenderers[index].Name.c_str() : nullptr;
}

void CNullDriver::setMaterialRendererName(s32 index, const c8* name)
{
    // The built-in types keep their names.
    if (index < static_cast<s32>(EMT_BUILT_IN_COUNT) || index >= static_cast<s32>(m_materialRenderers.size()))
        return;
    // A null name clears the entry to empty, which also makes the renderer unmatchable when
    // reading materials back from attributes.
    m_materialRenderers[static_cast<u32>(index)].Name = name ? name : "";
}

// Material attributes.

namespace
{
//! Flags written and read as booleans, after the textures, in this order; ZBufferFunc comes after
//! the first five.
const struct
{
    const c8* name;
    E_MATERIAL_FLAG flag;
} s_materialFlagAttributes[] = {{"Wireframe", EMF_WIREFRAME},
                                {"GouraudShading", EMF_GOURAUD_SHADING},
                                {"Lighting", EMF_LIGHTING},
                                {"ZWriteEnable", EMF_ZWRITE_ENABLE},
                                {"ZBuffer", EMF_ZBUFFER},
                                {"BackfaceCulling", EMF_BACK_FACE_CULLING},
                                {"FrontfaceCulling", EMF_FRONT_FACE_CULLING},
                                {"FogEnable", EMF_FOG_ENABLE},
                                {"NormalizeNormals", EMF_NORMALIZE_NORMALS}};
// Index 5 is BackfaceCulling, so ZBufferFunc sits between ZBuffer and BackfaceCulling. Both the
// writer and the reader test this one constant, which keeps their orders equal.
const u32 FLAGS_BEFORE_ZBUFFER_FUNC = 5;

//! "Texture1" to "Texture4" for layers 0-3.
core::stringc textureAttributeName(u32 layer)
{
    core::stringc name("Texture");
    name += layer + 1;
    return name;
}
} // namespace

io::IAttributes* CNullDriver::createAttributesFromMaterial(const SMaterial& material)
{
    // A new attribute list is made on each call and handed to the caller.
    io::CAttributes* attr = new (MemHint(0)) io::CAttributes(this);

    // Built-in types are written by their table position; later types by their renderer's name,
    // which the reading side matches, so that they read back as themselves.
    const s32 type = static_cast<s32>(material.MaterialType);
    // A built-in type, for example 2, is written by its table position. A type at or past
    // EMT_BUILT_IN_COUNT is written as its renderer's name.
    if (type >= 0 && type < static_cast<s32>(EMT_BUILT_IN_COUNT))
        attr->addEnum("Type", type, sBuiltInMaterialTypeNames, false);
    else
    {
        // Checking for a negative type first keeps it from becoming a huge u32 index. An
        // unregistered type has no name, so an empty string is written, and that reads back as
        // EMT_SOLID.
        const c8* name = type >= 0 ? getMaterialRendererName(static_cast<u32>(type)) : nullptr;
        attr->addEnum("Type", name ? name : "", sBuiltInMaterialTypeNames, false);
    }

    attr->addColor("Ambient", material.AmbientColor, false);
    attr->addColor("Diffuse", material.DiffuseColor, false);
    attr->addColor("Emissive", material.EmissiveColor, false);
    attr->addColor("Specular", material.SpecularColor, false);
    attr->addFloat("Shininess", material.Shininess, false);
    attr->addFloat("Param1", material.MaterialTypeParam, false);
    attr->addFloat("Param2", material.MaterialTypeParam2, false);
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
        attr->addTexture(textureAttributeName(i).c_str(), material.getTexture(i), false);
    for (u32 i = 0; i < sizeof(s_materialFlagAttributes) / sizeof(s_materialFlagAttributes[0]); ++i)
    {
        if (i == FLAGS_BEFORE_ZBUFFER_FUNC)
            attr->addInt("ZBufferFunc", static_cast<s32>(material.ZBuffer & 7u), false);
        attr->addBool(s_materialFlagAttributes[i].name, material.getFlag(s_materialFlagAttributes[i].flag), false);
    }
    return attr;
}

void CNullDriver::fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attr)
{
    if (!attr)
        return;

    // EMT_SOLID stays in place when Type is empty or names no registered renderer.
    outMaterial.setMaterialType(EMT_SOLID);
    // An empty or missing name matches nothing, not a renderer registered without a name.
    const core::stringc type = attr->getAttributeAsString("Type");
    if (!type.empty())
    {
        // The first matching name wins, so of two renderers sharing a name the lower index is
        // chosen. Built-ins are named from the same table the writer uses, so they read back at
        // their own positions.
        for (u32 i = 0; i < m_materialRenderers.size(); ++i)
        {
            if (m_materialRenderers[i].Name == type)
            {
                outMaterial.setMaterialType(static_cast<E_MATERIAL_TYPE>(i));
                break;
            }
        }
    }

    // Every field below is overwritten from the list. None keeps the value outMaterial had before.
    outMaterial.setAmbientColor(attr->getAttributeAsColor("Ambient"));
    outMaterial.setDiffuseColor(attr->getAttributeAsColor("Diffuse"));
    outMaterial.setEmissiveColor(attr->getAttributeAsColor("Emissive"));
    outMaterial.setSpecularColor(attr->getAttributeAsColor("Specular"));
    outMaterial.setShininess(attr->getAttributeAsFloat("Shininess"));
    outMaterial.setMaterialTypeParam(attr->getAttributeAsFloat("Param1"));
    outMaterial.setMaterialTypeParam2(attr->getAttributeAsFloat("Param2"));
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
        outMaterial.setTexture(i, attr->getAttributeAsTexture(textureAttributeName(i).c_str()));
    for (u32 i = 0; i < sizeof(s_materialFlagAttributes) / sizeof(s_materialFlagAttributes[0]); ++i)
    {
        if (i == FLAGS_BEFORE_ZBUFFER_FUNC)
            outMaterial.setZBuffer(static_cast<u32>(attr->getAttributeAsInt("ZBufferFunc")));
        outMaterial.setFlag(s_materialFlagAttributes[i].flag,
                            attr->getAttributeAsBool(s_materialFlagAttributes[i].name));
    }
}

// Shader materials: not supported by any driver of this engine.

s32 CNullDriver::addHighLevelShaderMaterial(const c8*, const c8*, u32, const c8*, const c8*, u32, E_MATERIAL_TYPE, s32)
{
    // In this class every request fails with -1, and the file-based overloads pass that result on.
    // Drivers may override these virtual methods.
    os::Printer::log("High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION);
    return -1;
}

s32 CNullDriver::addShaderMaterial(const c8*, const c8*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION);
    return -1;
}

namespace
{
//! The rest of an open file as a zero-terminated text (caller deletes[]), or null for no file.
c8* readWholeText(io::IReadFile* file)
{
    // With no file the result is null, and that null reaches addShaderMaterial as a missing
    // program.
    if (!file)
        return nullptr;
    const s32 size = file->getSize();
    // A negative size counts as zero. One extra byte holds the terminator: a size of 10 allocates
    // 11, reads up to 10, and ends the text at index got.
    const u32 capacity = size > 0 ? static_cast<u32>(size) : 0u;
    c8* text = new (MemHint(0)) c8[capacity + 1];
    const s32 got = capacity ? file->read(text, capacity) : 0;
    // A failed read, one that returns zero or less, leaves an empty text instead of unterminated
    // memory.
    text[got > 0 ? static_cast<u32>(got) : 0u] = 0;
    return text;
}

//! Both shader programs of open files read whole; the same file given twice is rewound before
//! its second read.
struct ProgramTexts
{
    ProgramTexts(io::IReadFile* vertexFile, io::IReadFile* pixelFile)
    {
        vertex = readWholeText(vertexFile);
        // When one file serves as both programs, the first read leaves its position at the end.
        // Without this rewind the pixel text would come out empty.
        if (pixelFile && pixelFile == vertexFile)
            pixelFile->seek(0);
        pixel = readWholeText(pixelFile);
    }
    ~ProgramTexts()
    {
        // delete[] on null does nothing, so a missing program needs no check here.
        delete[] vertex;
        delete[] pixel;
    }
    ProgramTexts(const ProgramTexts&) = delete;
    ProgramTexts& operator=(const ProgramTexts&) = delete;

    c8* vertex;
    c8* pixel;
};

//! The two program files opened by name, dropped at the end.
struct ProgramFiles
{
    // Both pointers must start as null. openShaderFiles leaves a pointer untouched when its name
    // is null, and the destructor drops only non-null files.
    ProgramFiles() : vertex(nullptr), pixel(nullptr) {}
    ~ProgramFiles()
    {
        if (vertex)
            vertex->drop();
        if (pixel)
            pixel->drop();
    }
    ProgramFiles(const ProgramFiles&) = delete;
    ProgramFiles& operator=(const ProgramFiles&) = delete;

    io::IReadFile* vertex;
    io::IReadFile* pixel;
};
} // namespace

s32 CNullDriver::addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, const c8* vsEntry,
                                                     u32 vsTarget, io::IReadFile* pixelShaderProgram, const c8* psEntry,
                                                     u32 psTarget, E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    // The texts are freed when this method returns, so the callee may use the pointers only during
    // the call.
    const ProgramTexts texts(vertexShaderProgram, pixelShaderProgram);
    return addHighLevelShaderMaterial(texts.vertex, vsEntry, vsTarget, texts.pixel, psEntry, psTarget, baseMaterial,
                                      userData);
}

s32 CNullDriver::addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                            E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    const ProgramTexts texts(vertexShaderProgram, pixelShaderProgram);
    return addShaderMaterial(texts.vertex, texts.pixel, baseMaterial, userData);
}

bool CNullDriver::openShaderFiles(const c8* vertexFileName, const c8* pixelFileName, io::IReadFile*& vertexFile,
                                  io::IReadFile*& pixelFile)
{
    // The vertex file is opened first. If the pixel file then fails, vertexFile is already set,
    // and the caller's ProgramFiles still drops it.
    if (vertexFileName && !(vertexFile = openFileForReading(vertexFileName)))
    {
        os::Printer::log("Could not open vertex shader program file", vertexFileName, ELL_WARNING);
        return false;
    }
    if (pixelFileName && !(pixelFile = openFileForReading(pixelFileName)))
    {
        os::Printer::log("Could not open pixel shader program file", pixelFileName, ELL_WARNING);
        return false;
    }
    return true;
}

s32 CNullDriver::addHighLevelShaderMaterialFromFiles(const c8* vertexFileName, const c8* vsEntry, u32 vsTarget,
                                                     const c8* pixelFileName, const c8* psEntry, u32 psTarget,
                                                     E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    // files drops whatever was opened, on the failure path and on the success path alike.
    ProgramFiles files;
    if (!openShaderFiles(vertexFileName, pixelFileName, files.vertex, files.pixel))
        return -1;
    // The work passes to the IReadFile overload, which reads both programs and rewinds a file that
    // is given twice.
    return addHighLevelShaderMaterialFromFiles(files.vertex, vsEntry, vsTarget, files.pixel, psEntry, psTarget,
                                               baseMaterial, userData);
}

s32 CNullDriver::addShaderMaterialFromFiles(const c8* vertexFileName, const c8* pixelFileName,
                                            E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    ProgramFiles files;
    if (!openShaderFiles(vertexFileName, pixelFileName, files.vertex, files.pixel))
        return -1;
    return addShaderMaterialFromFiles(files.vertex, files.pixel, baseMaterial, userData);
}

} // namespace video
} // namespace irr
