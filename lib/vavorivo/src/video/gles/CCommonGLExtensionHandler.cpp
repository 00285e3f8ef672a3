// The GL extension probe: version, extensions and limits of the current OpenGL ES context.
#include "video/gles/CCommonGLExtensionHandler.h"

#include "FastAtof.h"
#include "OsServices.h"
#include "video/gles/GLHeaders.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// Ties a feature index to the extension name that turns it on; the index picks a bit in
// FeatureAvailable, word Index / 32, bit Index % 32.
struct SExtensionEntry
{
    u32 Index;
    const c8* Name;
};

// The extensions the engine looks for, at their table positions.
const SExtensionEntry kProbedExtensions[] = {
    {CCommonGLExtensionHandler::EGLX_ARB_multisample, "GL_ARB_multisample"},
    {CCommonGLExtensionHandler::EGLX_ARB_point_sprite, "GL_ARB_point_sprite"},
    {CCommonGLExtensionHandler::EGLX_ARB_texture_non_power_of_two, "GL_ARB_texture_non_power_of_two"},
    {CCommonGLExtensionHandler::EGLX_EXT_framebuffer_object, "GL_EXT_framebuffer_object"},
    {CCommonGLExtensionHandler::EGLX_EXT_texture_filter_anisotropic, "GL_EXT_texture_filter_anisotropic"},
    {CCommonGLExtensionHandler::EGLX_OES_framebuffer_object, "GL_OES_framebuffer_object"},
    {CCommonGLExtensionHandler::EGLX_OES_matrix_palette, "GL_OES_matrix_palette"},
    {CCommonGLExtensionHandler::EGLX_OES_point_sprite, "GL_OES_point_sprite"},
    {CCommonGLExtensionHandler::EGLX_OES_texture_npot, "GL_OES_texture_npot"},
};

// The current GL context.
class CDeviceGLQueries : public IGLQueries
{
public:
    // GL returns unsigned bytes, cast here to C text; the result can be null, and both
    // parseVersion and parseExtensions accept null.
    const c8* getString(u32 name) const override
    {
        return reinterpret_cast<const c8*>(glGetString(static_cast<GLenum>(name)));
    }
    s32 getInteger(u32 name) const override
    {
        // Starting at zero means a query GL rejects and leaves unwritten reads as 0.
        GLint value = 0;
        glGetIntegerv(static_cast<GLenum>(name), &value);
        return value;
    }
    f32 getFloat(u32 name) const override
    {
        GLfloat value = 0.f;
        glGetFloatv(static_cast<GLenum>(name), &value);
        return value;
    }
};

// Turns negative limits into 0 so the unsigned members cannot wrap; -1 gives 0.
u32 nonNegative(s32 value)
{
    return value > 0 ? static_cast<u32>(value) : 0u;
}

} // namespace

// These defaults stand until initExtensions runs: one texture unit and one light, a 16-bit index
// range, no clip planes and no extension bits.
CCommonGLExtensionHandler::CCommonGLExtensionHandler()
    : StencilBuffer(false), MultiSamplingExtension(false), AnisotropyExtension(false), MaxTextureUnits(1), MaxLights(1),
      MaxIndices(65535), MaxAnisotropy(1.f), MaxUserClipPlanes(0), MaxPaletteMatrices(0), MaxVertexUnits(0), Version(0),
      ActiveTextureUnit(GL_TEXTURE0), ClientActiveTextureUnit(GL_TEXTURE0), FeatureAvailable{}
{
}

// Linear search of the probe table; an index the table does not list gives null.
const c8* CCommonGLExtensionHandler::getExtensionName(u32 index)
{
    for (const SExtensionEntry& entry : kProbedExtensions)
        if (entry.Index == index)
            return entry.Name;
    return nullptr;
}

void CCommonGLExtensionHandler::initExtensions(bool stencilBuffer)
{
    // Asks the live context, so one must be current. The other overload takes any IGLQueries, so
    // parsing can also be fed fixed answers.
    const CDeviceGLQueries device;
    initExtensions(stencilBuffer, device);
}

void CCommonGLExtensionHandler::initExtensions(bool stencilBuffer, const IGLQueries& gl)
{
    parseVersion(gl.getString(GL_VERSION));
    if (Version > 100)
        os::Printer::log("OpenGL|ES driver version is 1.1 or better.", ELL_INFORMATION);
    else
        os::Printer::log("OpenGL|ES driver version is not 1.1 or better.", ELL_WARNING);

    // Must come before the queryOpenGLFeature calls below, which read the bits this sets.
    parseExtensions(gl.getString(GL_EXTENSIONS));

    MultiSamplingExtension = queryOpenGLFeature(EGLX_ARB_multisample);
    AnisotropyExtension = queryOpenGLFeature(EGLX_EXT_texture_filter_anisotropic);
    StencilBuffer = stencilBuffer;

    const u32 units = nonNegative(gl.getInteger(GL_MAX_TEXTURE_UNITS));
    // Capped at 4, the same bound resetGLStateCache walks; 8 reported units give 4.
    MaxTextureUnits = units < 4 ? units : 4;
    MaxLights = nonNegative(gl.getInteger(GL_MAX_LIGHTS));
    // Without the extension this is not asked, and the value already held stays.
    if (AnisotropyExtension)
        MaxAnisotropy = gl.getFloat(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
    if (queryOpenGLFeature(EGLX_OES_matrix_palette))
    {
        MaxPaletteMatrices = nonNegative(gl.getInteger(GL_MAX_PALETTE_MATRICES_OES));
        MaxVertexUnits = nonNegative(gl.getInteger(GL_MAX_VERTEX_UNITS_OES));
    }
    else
    {
        // Cleared explicitly, so a later call on a context without the extension keeps no counts
        // from an earlier one.
        MaxPaletteMatrices = 0;
        MaxVertexUnits = 0;
    }
}

// The number starts one character before the first '.' found from the second character on (the
// whole text when there is none), e.g. "1.1" in "OpenGL ES-CM 1.1 Mesa". A missing text reads as
// empty, which gives version 0.
void CCommonGLExtensionHandler::parseVersion(const c8* versionText)
{
    const c8* text = versionText ? versionText : "";
    const c8* number = text;
    if (text[0] != 0)
    {
        const c8* dot = std::strchr(text + 1, '.');
        if (dot)
            number = dot - 1;
    }
    // The whole part times 100 plus the first fractional digit rounded up; "2.0" gives 200 and
    // "0.5" gives 5.
    const f32 v = core::fast_atof(number);
    const f32 whole = std::floor(v);
    const f32 version = whole * 100.f + std::ceil((v - whole) * 10.f);
    // Kept within 0 to 65535; text that parses to zero or less gives 0.
    Version = version > 0.f ? (version < 65535.f ? static_cast<u32>(version) : 65535u) : 0u;
}

// Blank-separated names; every one is looked up, the last one too when no blank follows it. A
// missing text has no extensions.
void CCommonGLExtensionHandler::parseExtensions(const c8* extensionText)
{
    // Cleared first, so a repeated call reflects only the latest string.
    std::memset(FeatureAvailable, 0, sizeof(FeatureAvailable));
    if (!extensionText)
        return;

    const c8* word = extensionText;
    while (*word)
    {
        const c8* end = std::strchr(word, ' ');
        // A word with no blank after it runs to the end of the text.
        const std::size_t length = end ? static_cast<std::size_t>(end - word) : std::strlen(word);
        for (const SExtensionEntry& entry : kProbedExtensions)
        {
            // Comparing lengths first stops a prefix match, so "GL_OES_texture_npot_ext" does not
            // set GL_OES_texture_npot.
            if (std::strlen(entry.Name) == length && std::strncmp(entry.Name, word, length) == 0)
            {
                FeatureAvailable[entry.Index / 32] |= 1u << (entry.Index % 32);
                break;
            }
        }
        // Steps past the word and one blank. With a double blank the next word has length 0,
        // matches no entry, and the blank is skipped on the next pass.
        word += length;
        if (*word == ' ')
            ++word;
    }
}

bool CCommonGLExtensionHandler::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    // Six features are answered yes without asking the context. Only the framebuffer and
    // non-power-of-two answers depend on the extension string, and either of two names will do.
    switch (feature)
    {
    case EVDF_RENDER_TO_TARGET:
    case EVDF_MULTITEXTURE:
    case EVDF_BILINEAR_FILTER:
    case EVDF_MIP_MAP:
    case EVDF_MIP_MAP_AUTO_UPDATE:
    case EVDF_VERTEX_BUFFER_OBJECT:
        return true;
    case EVDF_FRAMEBUFFER_OBJECT:
        return queryOpenGLFeature(EGLX_EXT_framebuffer_object) || queryOpenGLFeature(EGLX_OES_framebuffer_object);
    case EVDF_TEXTURE_NPOT:
        return queryOpenGLFeature(EGLX_ARB_texture_non_power_of_two) || queryOpenGLFeature(EGLX_OES_texture_npot);
    default:
        // The stencil buffer among them: shadow volumes are not offered.
        return false;
    }
}

} // namespace video
} // namespace irr
