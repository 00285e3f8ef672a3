// What the OpenGL ES implementation offers: its version, the extensions the engine looks for and
// its limits, probed once at driver start-up. Also holds the driver's cached active and client
// active texture units.
#pragma once

#include "BaseTypes.h"
#include "EDriverFeatures.h"

namespace irr
{
namespace video
{

//! Where the probe reads the implementation's strings and limits from. The driver reads the
//! current GL context; tests pass strings and limits of their own.
class IGLQueries
{
public:
    virtual ~IGLQueries() {}

    //! glGetString; may be null.
    virtual const c8* getString(u32 name) const = 0;
    //! glGetIntegerv of one value.
    virtual s32 getInteger(u32 name) const = 0;
    //! glGetFloatv of one value.
    virtual f32 getFloat(u32 name) const = 0;
};

class CCommonGLExtensionHandler
{
public:
    //! Bit numbers of the extension table. Only the named entries are probed; the other slots keep
    //! the numbering of the table and never become available.
    enum EOpenGLFeatures : u32
    {
        EGLX_ARB_multisample = 29,
        EGLX_ARB_point_sprite = 34,
        EGLX_ARB_texture_non_power_of_two = 50,
        EGLX_EXT_framebuffer_object = 100,
        EGLX_EXT_texture_filter_anisotropic = 143,
        EGLX_OES_framebuffer_object = 312,
        EGLX_OES_matrix_palette = 314,
        EGLX_OES_point_sprite = 316,
        EGLX_OES_texture_npot = 339,

        //! Entries 0-302 are desktop OpenGL extensions, 303 and up OpenGL ES ones.
        EGLX_COUNT = 357
    };

    //! Nothing probed yet: one texture unit and one light, no extension.
    CCommonGLExtensionHandler();

    //! Probes the current GL context.
    void initExtensions(bool stencilBuffer);

    //! Probes through the given queries instead of the current GL context.
    void initExtensions(bool stencilBuffer, const IGLQueries& gl);

    //! The driver's answer to queryFeature.
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const;

    //! Whether an extension of the table was found.
    bool queryOpenGLFeature(EOpenGLFeatures feature) const
    {
        return feature < EGLX_COUNT && (FeatureAvailable[feature / 32] & (1u << (feature % 32))) != 0;
    }

    //! The extension name of a table entry, or null for the entries that are not probed.
    static const c8* getExtensionName(u32 index);

    //! Texture units are switched with glActiveTexture and glClientActiveTexture.
    static constexpr bool MultiTextureExtension = true;

    //! The stencil buffer requested at creation.
    bool StencilBuffer;
    bool MultiSamplingExtension;
    bool AnisotropyExtension;
    //! Texture units used: the implementation's, at most 4.
    u32 MaxTextureUnits;
    u32 MaxLights;
    //! Greatest vertex index.
    u32 MaxIndices;
    f32 MaxAnisotropy;
    //! User clip planes; nothing sets it, so none are available.
    u32 MaxUserClipPlanes;
    //! Limits of the matrix-palette extension, 0 without it.
    u32 MaxPaletteMatrices;
    u32 MaxVertexUnits;
    //! GL version times 100 (1.0 gives 100).
    u32 Version;
    //! GL enum of the unit last selected with glActiveTexture / glClientActiveTexture.
    u32 ActiveTextureUnit;
    u32 ClientActiveTextureUnit;
    //! One bit per extension table entry.
    u32 FeatureAvailable[(EGLX_COUNT + 31) / 32];

private:
    void parseVersion(const c8* versionText);
    void parseExtensions(const c8* extensionText);
};

} // namespace video
} // namespace irr
