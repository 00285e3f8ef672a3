// The bloom effect: render targets, the bright pass, the two blurs and the composition, all with
// the fixed-function texture combiners of OpenGL ES 1.1.
#include "video/gles/LibEffects.h"

#include "MemHint.h"
#include "OsServices.h"
#include "video/gles/CCommonGLDriver.h"
#include "video/gles/CCommonGLTexture.h"
#include "video/gles/GLHeaders.h"

#include <cstdio>

namespace LibEffects
{

namespace
{

using irr::u32;

//! The capabilities SaveOpenglState switches off and RestoreOpenglState switches on again.
const GLenum SavedCapabilities[7] = {GL_BLEND,        GL_LIGHTING,  GL_DEPTH_TEST, GL_FOG,
                                     GL_STENCIL_TEST, GL_CULL_FACE, GL_ALPHA_TEST};

//! The part of a 512 x 512 texture a 320 x 480 screen-sized rendering covers.
const float ScreenU = 320.f / 512.f;
const float ScreenV = 480.f / 512.f;

// Writes four x, y, u, v records in triangle-strip order. u is maxU on the right edge and 0 on the
// left, and v is maxV on the top edge and 0 on the bottom, so (1, 1) maps the whole texture and
// (ScreenU, ScreenV) maps only the screen-sized corner.
void fillQuad(float (&quad)[16], float maxU, float maxV)
{
    // The positions are in clip space: once SaveOpenglState loads identity matrices, the two strip
    // triangles cover the whole viewport.
    const float corners[4][2] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}};
    for (int i = 0; i < 4; ++i)
    {
        quad[4 * i + 0] = corners[i][0];
        quad[4 * i + 1] = corners[i][1];
        quad[4 * i + 2] = corners[i][0] > 0.f ? maxU : 0.f;
        quad[4 * i + 3] = corners[i][1] > 0.f ? maxV : 0.f;
    }
}

//! The quad's texture coordinates moved by (du, dv), two floats per vertex.
void offsetCoords(const float* quad, float du, float dv, float (&out)[8])
{
    // Only the u and v at offsets 2 and 3 of each record are read; the output is packed, so it is
    // given to GL with stride 0.
    for (int i = 0; i < 4; ++i)
    {
        out[2 * i] = quad[4 * i + 2] + du;
        out[2 * i + 1] = quad[4 * i + 3] + dv;
    }
}

//! Draws a quad (x, y, u, v records) as a triangle strip; unit 0 reads coords0 (two floats per
//! vertex) or the quad's own coordinates, unit 1 reads coords1 when given.
void drawStrip(const float* quad, const float* coords0, const float* coords1)
{
    // The quad is interleaved, so positions and unit 0's own coordinates share a 16-byte stride.
    // The arrays enabled here stay enabled after the draw.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), quad);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (coords0)
        glTexCoordPointer(2, GL_FLOAT, 0, coords0);
    else
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), quad + 2);
    // Unit 1's coordinate array stays enabled until unit1Off, and the client unit is switched back
    // to 0 so later pointer calls go to unit 0.
    if (coords1)
    {
        glClientActiveTexture(GL_TEXTURE1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, coords1);
        glClientActiveTexture(GL_TEXTURE0);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// These apply to the texture bound on the active unit and stay with that texture. Render targets
// are created with NEAREST, so the passes that sample between texels switch them here.
void setLinearFilters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void setEnvMode(GLint mode)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

//! A texture combiner: RGB = Rgb over the sources (0: source not set) with their operands;
//! alpha taken as it is from AlphaSource (0: alpha not set).
struct SCombiner
{
    // The combine function for RGB, such as GL_INTERPOLATE or GL_DOT3_RGBA.
    GLint Rgb;
    GLint Source[3];
    GLint Operand[3];
    GLint AlphaSource;
};

//! Sets the active unit's combiner.
void setCombiner(const SCombiner& c)
{
    // Sources left at 0 are not written, so they keep whatever the active unit had before.
    static const GLenum sources[3] = {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB};
    static const GLenum operands[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
    setEnvMode(GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c.Rgb);
    for (int i = 0; i < 3; ++i)
        if (c.Source[i])
        {
            glTexEnvi(GL_TEXTURE_ENV, sources[i], c.Source[i]);
            glTexEnvi(GL_TEXTURE_ENV, operands[i], c.Operand[i]);
        }
    if (c.AlphaSource)
    {
        // Alpha is always a plain copy of one source's alpha; there is no combine function for
        // alpha.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, c.AlphaSource);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    }
}

//! RGB = op(texture, primary colour); alpha from alphaSource (0: not set).
SCombiner textureWithPrimary(GLint op, GLint alphaSource)
{
    // For example, with GL_SUBTRACT and the primary colour set to the threshold, a texel of 0.6
    // minus 0.1 gives 0.5, and anything below the threshold clamps to 0.
    return SCombiner{op, {GL_TEXTURE, GL_PRIMARY_COLOR, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0}, alphaSource};
}

//! Texture unit 1 on with a texture; it becomes the active unit.
void unit1On(u32 texture)
{
    // Unit 1 is left active, so the setCombiner and setLinearFilters calls that follow apply to
    // unit 1.
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
}

//! Texture unit 1's texturing and coordinate array off; unit 0 active for both.
void unit1Off()
{
    // Both the server and the client active unit end on unit 0, which callers rely on when they
    // bind next.
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0);
}

// value starts at 0, so a query that writes nothing gives 0.
GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

// Render target groups.

RenderTargetGroup::RenderTargetGroup(const host::FramebufferOES& fbo)
    : ColorTexture(0), Width(0), Height(0), InternalFormat(0), Quad{}, FrameBuffer(0), DepthBuffer(0), m_fbo(fbo)
{
}

// Makes a framebuffer with an RGBA colour texture and, with FLAG_DEPTH, a depth renderbuffer. The
// caller's renderbuffer, framebuffer, texture binding and texturing state are all restored before
// it returns, and it returns null with a logged warning when the framebuffer is incomplete.
RenderTargetGroup* RenderTargetGroup::Create(int width, int height, unsigned flags, unsigned internalFormat,
                                             const host::FramebufferOES& fbo)
{
    // These are saved before anything is bound, so the creation leaves the caller's bindings as it
    // found them.
    const GLint outerRenderbuffer = integer(GL_RENDERBUFFER_BINDING_OES);
    const GLint outerFramebuffer = integer(GL_FRAMEBUFFER_BINDING_OES);
    // Making the texture binds it on the active unit: that unit's binding is put back as well.
    const GLint outerTexture = integer(GL_TEXTURE_BINDING_2D);
    const bool outerTexturing = glIsEnabled(GL_TEXTURE_2D) != GL_FALSE;

    RenderTargetGroup* group = new (irr::MemHint(0)) RenderTargetGroup(fbo);
    group->Width = width;
    group->Height = height;
    group->InternalFormat = internalFormat;
    fbo.genFramebuffers(1, &group->FrameBuffer);
    fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, group->FrameBuffer);
    if (flags & FLAG_DEPTH)
    {
        fbo.genRenderbuffers(1, &group->DepthBuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, group->DepthBuffer);
        // The 24-bit depth storage has the same size as the colour texture, which the framebuffer
        // needs to be complete.
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT24_OES, width, height);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                    group->DepthBuffer);
    }
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &group->ColorTexture);
    glBindTexture(GL_TEXTURE_2D, group->ColorTexture);
    // Null pixels only allocate the storage; the pixel format equals the internal format, with
    // unsigned bytes.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, internalFormat,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    fbo.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, group->ColorTexture, 0);
    // The status is read while the new framebuffer is still bound, because the query concerns the
    // bound framebuffer.
    const GLenum status = fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES);

    fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, static_cast<GLuint>(outerRenderbuffer));
    fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(outerFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(outerTexture));
    if (!outerTexturing)
        glDisable(GL_TEXTURE_2D);
    // Drains every error left by the creation, so later glGetError checks do not see them.
    while (glGetError() != GL_NO_ERROR)
    {
    }

    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
    {
        // Drawing the scene into a target that cannot be drawn into would lose the whole frame.
        char line[128];
        std::snprintf(line, sizeof(line), "Bloom post-effect disabled: %d x %d frame buffer incomplete (0x%04X).",
                      width, height, static_cast<unsigned>(status));
        irr::os::Printer::log(line, irr::ELL_WARNING);
        // The destructor deletes whatever GL objects were already made.
        delete group;
        return nullptr;
    }

    // Quad 0 maps the whole texture; quad 1 maps only the 320 x 480 region that screen-sized
    // drawing fills.
    fillQuad(group->Quad[0], 1.f, 1.f);
    fillQuad(group->Quad[1], ScreenU, ScreenV);
    return group;
}

// A name of 0 means the object was never made and is skipped. The stored m_fbo entry points are
// used, so this works without the manager.
RenderTargetGroup::~RenderTargetGroup()
{
    if (FrameBuffer)
        m_fbo.deleteFramebuffers(1, &FrameBuffer);
    if (DepthBuffer)
        m_fbo.deleteRenderbuffers(1, &DepthBuffer);
    if (ColorTexture)
        glDeleteTextures(1, &ColorTexture);
}

// quad & 1 folds any value onto quad 0 or quad 1.
void RenderTargetGroup::drawQuad(unsigned quad, const float* unit1Coords)
{
    drawStrip(Quad[quad & 1], nullptr, unit1Coords);
}

// Blurs this group's texture into whatever target and viewport the caller has bound. It ends with
// blending on, unit 1 off and unit 0's environment left at GL_REPLACE.
void RenderTargetGroup::RenderBlurred(unsigned quad, float amount)
{
    const float* q = Quad[quad & 1];
    // The offsets are in texture space. At amount 1.3 and a width of 256, dx is about 0.0051, so a
    // 1.5 * dx tap lies about 2 texels from the centre.
    const float dx = amount / static_cast<float>(Width);
    const float dy = amount / static_cast<float>(Height);

    // Centre tap, written as it is: the taps below are added to it.
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, ColorTexture);
    setEnvMode(GL_MODULATE);
    // Under GL_MODULATE this colour weights the centre tap by 0.2.
    glColor4f(0.2f, 0.2f, 0.2f, 1.f);
    drawQuad(quad, nullptr);

    setLinearFilters();
    glEnable(GL_BLEND);
    // Each later draw adds its colour times its alpha to what is there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    // Two taps per draw: unit 0 passes its tap on, unit 1 averages it with its own, and the
    // primary alpha of 0.4 weighs the average as it is added.
    setEnvMode(GL_REPLACE);
    unit1On(ColorTexture);
    setLinearFilters();
    setCombiner({GL_INTERPOLATE,
                 {GL_TEXTURE, GL_PREVIOUS, GL_PRIMARY_COLOR},
                 {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_COLOR},
                 GL_PRIMARY_COLOR});
    // Red, green and blue at 0.5 make the interpolation an even average of the two taps, and the
    // 0.4 alpha weighs each pair. The total weight is 0.2 + 2 * 0.4 = 1.0, so the brightness is
    // kept.
    glColor4f(0.5f, 0.5f, 0.5f, 0.4f);

    // Each pair is mirrored about the centre: (+1.5 dx, +0.5 dy) against (-1.5 dx, -0.5 dy), and
    // the second pair is the first turned a quarter, giving four taps around the centre.
    const float taps[2][4] = {{1.5f * dx, 0.5f * dy, -1.5f * dx, -0.5f * dy},
                              {-0.5f * dx, 1.5f * dy, 0.5f * dx, -1.5f * dy}};
    for (const float(&pair)[4] : taps)
    {
        float coords0[8];
        float coords1[8];
        offsetCoords(q, pair[0], pair[1], coords0);
        offsetCoords(q, pair[2], pair[3], coords1);
        drawStrip(q, coords0, coords1);
    }

    // Unit 1 is still active here, so this resets unit 1's combiner before unit1Off switches it
    // off.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glColor4f(0.f, 0.f, 0.f, 1.f);
    unit1Off();
}

// Unit 0 reads whatever texture the caller bound on it; unit 1 is enabled with ColorTexture but
// only combines the previous result with its constant. It still needs coordinates, so a copy of
// the quad's is passed.
void RenderTargetGroup::RenderLuminance(unsigned quad, float /*value*/)
{
    // Unit 0: 0.5 x texture + 0.5 (interpolation towards white by half).
    glActiveTexture(GL_TEXTURE0);
    setCombiner({GL_INTERPOLATE,
                 {GL_TEXTURE, GL_CONSTANT, GL_CONSTANT},
                 {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                 GL_TEXTURE});
    const GLfloat half[4] = {1.f, 1.f, 1.f, 0.5f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, half);

    // Unit 1: the dot product with the luminance weights, biased as DOT3 expects.
    unit1On(ColorTexture);
    // DOT3 gives 4 * ((r0 - 0.5)(r1 - 0.5) + (g0 - 0.5)(g1 - 0.5) + (b0 - 0.5)(b1 - 0.5)) in every
    // channel, which is why each weight is stored shifted from 0.5.
    setCombiner({GL_DOT3_RGBA, {GL_PREVIOUS, GL_CONSTANT, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0}, GL_PREVIOUS});
    const GLfloat weights[4] = {0.646f, 0.794f, 0.557f, 0.5f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, weights);

    const float* q = Quad[quad & 1];
    float coords1[8];
    offsetCoords(q, 0.f, 0.f, coords1);
    drawStrip(q, nullptr, coords1);
    unit1Off();
}

// The effect.

Manager::Manager()
    : OverlayColor{0.f, 0.f, 0.f, 0.f},
      OverlayGrey(0.f), Threshold{0.1f, 0.1f, 0.1f, 0.1f}, Color{0.5f, 0.5f, 0.5f, 0.5f}, Factor{0.8f, 0.8f, 0.8f,
                                                                                                 0.8f},
      ScrollOffset(0.f), TextureC(nullptr), TextureB(nullptr), TextureA(nullptr), ScenePass(true), BloomPass(true),
      Enabled(true), BlurAmount(1.3f), CombineMode(COMBINE_ADD), TextureBName(-1), TextureAName(-1), TextureCName(-1),
      Flags(0x2B2), SceneGroup(nullptr), BlurGroup1(nullptr), BlurGroup2(nullptr), BrightGroup(nullptr),
      ComposeGroup(nullptr), m_fboLoaded(false), m_savedEnables{}, m_savedBlendSrc(GL_ONE), m_savedBlendDst(GL_ZERO),
      m_savedActiveUnit(0), m_savedMatrixMode(GL_MODELVIEW), m_savedFrameBuffer(0), m_savedDepthBuffer(0)
{
}

// Deletes all five groups and their GL objects, so the GL context must still be current.
Manager::~Manager()
{
    releaseGroups();
}

// Deleting null is harmless, and every pointer is reset so createGroups builds it again.
void Manager::releaseGroups()
{
    RenderTargetGroup** groups[5] = {&SceneGroup, &BlurGroup1, &BlurGroup2, &BrightGroup, &ComposeGroup};
    for (RenderTargetGroup** group : groups)
    {
        delete *group;
        *group = nullptr;
    }
}

// Groups that exist are kept and only the missing ones are made. Any failure frees all five, so
// afterwards either all exist or none do.
bool Manager::createGroups()
{
    struct SGroupSpec
    {
        RenderTargetGroup** Group;
        int Size;
        unsigned Flags;
    };
    // The scene target is 512 with depth, the bright pass is 256, both blurs are 128 and the
    // composition is 512; each target is square and RGBA.
    const SGroupSpec specs[5] = {{&SceneGroup, 512, RenderTargetGroup::FLAG_DEPTH},
                                 {&BlurGroup1, 128, 0},
                                 {&BlurGroup2, 128, 0},
                                 {&BrightGroup, 256, 0},
                                 {&ComposeGroup, 512, 0}};
    for (const SGroupSpec& spec : specs)
    {
        if (*spec.Group)
            continue;
        *spec.Group = RenderTargetGroup::Create(spec.Size, spec.Size, spec.Flags, GL_RGBA, m_fbo);
        if (!*spec.Group)
        {
            releaseGroups();
            return false;
        }
    }
    return true;
}

// Called before the scene is drawn: it redirects that drawing into SceneGroup, which Render then
// reads. The entry points are loaded only once, and when they are missing the effect is switched
// off for good.
void Manager::Begin()
{
    if (!isActive())
        return;
    if (!m_fboLoaded)
    {
        const host::FramebufferOES* shared = host::FramebufferOES::shared();
        m_fboLoaded = shared != nullptr;
        if (shared)
            m_fbo = *shared;
        else
        {
            irr::os::Printer::log("Bloom post-effect disabled: no frame buffer objects.", irr::ELL_WARNING);
            Enabled = false;
            return;
        }
    }

    // When the outer target is an FBO with a depth renderbuffer, its name is kept so that
    // bindSavedFrameBuffer can attach it again.
    m_savedFrameBuffer = integer(GL_FRAMEBUFFER_BINDING_OES);
    m_savedDepthBuffer = 0;
    if (m_savedFrameBuffer != 0)
    {
        GLint type = 0;
        m_fbo.getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
        if (type == GL_RENDERBUFFER_OES)
            m_fbo.getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES,
                                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES, &m_savedDepthBuffer);
    }

    if (!createGroups())
    {
        // The scene goes on being drawn to the screen as if the effect were off.
        Enabled = false;
        return;
    }

    // The viewport stays: a screen-sized viewport draws into quad 1's region.
    m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, SceneGroup->FrameBuffer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepthf(1.f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    // The cast takes the texture to be a common GL texture; null gives 0, which binds no texture.
    const auto nameOf = [](const irr::video::ITexture* texture) -> irr::s32
    {
        if (!texture)
            return 0;
        return static_cast<irr::s32>(static_cast<const irr::video::CCommonGLTexture*>(texture)->getOpenGLTextureName());
    };
    TextureAName = nameOf(TextureA);
    TextureBName = nameOf(TextureB);
    TextureCName = nameOf(TextureC);
}

// The depth renderbuffer is attached again only for a non-zero framebuffer that had one at Begin.
void Manager::bindSavedFrameBuffer()
{
    m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_savedFrameBuffer));
    if (m_savedFrameBuffer != 0 && m_savedDepthBuffer != 0)
        m_fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                      static_cast<GLuint>(m_savedDepthBuffer));
}

// Null stands for the outer target: the screen-sized viewport and the framebuffer saved at Begin.
void Manager::BeginRenderTargetGroup(RenderTargetGroup* group)
{
    if (group)
    {
        glViewport(0, 0, group->Width, group->Height);
        m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, group->FrameBuffer);
    }
    else
    {
        glViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        bindSavedFrameBuffer();
    }
}

// Bit 0 of mode picks the quad, and bit 1 shifts unit 0's u by offset. Mode 2, for example, is
// quad 0 scrolled sideways.
void Manager::draw(RenderTargetGroup* group, unsigned mode, float offset)
{
    const float* quad = group->Quad[mode & 1];
    if (mode & 2)
    {
        float coords[8];
        offsetCoords(quad, offset, 0.f, coords);
        drawStrip(quad, coords, nullptr);
    }
    else
        drawStrip(quad, nullptr, nullptr);
}

// unit1Off leaves unit 0 active, so the texture is bound and enabled on unit 0.
void Manager::bindUnit0(u32 texture)
{
    unit1Off();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Manager::setupSubtract()
{
    setCombiner(textureWithPrimary(GL_SUBTRACT, GL_TEXTURE));
}

void Manager::setupModulateByColor()
{
    setCombiner(textureWithPrimary(GL_MODULATE, GL_TEXTURE));
}

// Alpha is not set, so unit 0 keeps the alpha combine it had before.
void Manager::setupAddColor()
{
    setCombiner(textureWithPrimary(GL_ADD, 0));
}

// Must be paired with RestoreOpenglState, which pops the same matrix stacks this pushes.
void Manager::SaveOpenglState()
{
    glDepthMask(GL_FALSE);
    m_savedActiveUnit = integer(GL_ACTIVE_TEXTURE);
    m_savedBlendSrc = integer(GL_BLEND_SRC);
    m_savedBlendDst = integer(GL_BLEND_DST);
    for (int i = 0; i < 7; ++i)
    {
        m_savedEnables[i] = glIsEnabled(SavedCapabilities[i]) != GL_FALSE;
        glDisable(SavedCapabilities[i]);
    }
    // With the colour array off, the glColor4f calls of the passes take effect; RestoreOpenglState
    // turns it back on whatever it was before.
    glDisableClientState(GL_COLOR_ARRAY);
    // Arrays the passes do not set would still be read from the scene's (possibly freed) vertices.
    glDisableClientState(GL_NORMAL_ARRAY);
    // The combiner chain must end at unit 1: units above it take no part.
    const GLint units = integer(GL_MAX_TEXTURE_UNITS);
    for (GLint unit = 2; unit < units; ++unit)
    {
        const GLenum unitEnum = GL_TEXTURE0 + static_cast<GLenum>(unit);
        glActiveTexture(unitEnum);
        glDisable(GL_TEXTURE_2D);
        glClientActiveTexture(unitEnum);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(GL_TEXTURE0);

    // Only the matrix mode is saved; the matrices themselves are kept by the pushes that follow.
    m_savedMatrixMode = integer(GL_MATRIX_MODE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Both units read coordinates: neither may keep a texture matrix of the scene.
    glMatrixMode(GL_TEXTURE);
    // The loop ends on unit 0, so unit 0 is the active unit afterwards.
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0})
    {
        glActiveTexture(unit);
        glPushMatrix();
        glLoadIdentity();
    }
}

// The matrix stacks are popped as SaveOpenglState pushed them, and the loop leaves unit 0 active.
// Depth testing is switched on whatever it was, and the seven capabilities are only enabled again,
// never disabled.
void Manager::RestoreOpenglState()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0})
    {
        glActiveTexture(unit);
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    for (int i = 0; i < 7; ++i)
        if (m_savedEnables[i])
            glEnable(SavedCapabilities[i]);
    glBlendFunc(static_cast<GLenum>(m_savedBlendSrc), static_cast<GLenum>(m_savedBlendDst));
    glEnableClientState(GL_COLOR_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glMatrixMode(static_cast<GLenum>(m_savedMatrixMode));
}

// Needs Begin in the same frame, so that SceneGroup holds the scene. The order is the bright pass,
// two blurs, scene plus bloom to the output, then the optional luminance and overlay passes.
void Manager::Render()
{
    if (!isActive() || !SceneGroup)
        return;
    // This writes into Flags, so composing to the group stays on in later frames even if
    // FLAG_LUMINANCE is cleared.
    if (Flags & FLAG_LUMINANCE)
        Flags |= FLAG_COMPOSE_TO_GROUP;

    SaveOpenglState();

    // Bright pass: what lies above the threshold, at 256 x 256.
    BeginRenderTargetGroup(BrightGroup);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(Threshold[0], Threshold[1], Threshold[2], 1.f);
    glDisable(GL_BLEND);
    bindUnit0(SceneGroup->ColorTexture);
    setupSubtract();
    // Quad 0 maps the whole 512 scene texture into the 256 target, so the pass also scales it
    // down.
    draw(SceneGroup, 0, 0.f);
    setEnvMode(GL_MODULATE);

    // Two blurs at 128 x 128.
    BeginRenderTargetGroup(BlurGroup1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bright result is blurred into BlurGroup1, which is then blurred again into BlurGroup2.
    BrightGroup->RenderBlurred(0, BlurAmount);
    BeginRenderTargetGroup(BlurGroup2);
    glClear(GL_COLOR_BUFFER_BIT);
    BlurGroup1->RenderBlurred(0, BlurAmount);

    // Output target.
    const bool toGroup = (Flags & FLAG_COMPOSE_TO_GROUP) != 0;
    // A screen-sized viewport on the 512 composition target fills only its quad 1 region, which
    // the luminance pass later reads back.
    if (toGroup)
    {
        glViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        m_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, ComposeGroup->FrameBuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1.f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    else
        BeginRenderTargetGroup(nullptr);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    unit1Off();

    // Blending is off, so the scene, modulated by Color, replaces the cleared target; quad 1
    // samples only the region the scene was drawn into.
    if (ScenePass)
    {
        glColor4f(Color[0], Color[1], Color[2], 1.f);
        bindUnit0(SceneGroup->ColorTexture);
        setupModulateByColor();
        glDisable(GL_BLEND);
        draw(SceneGroup, 1, 0.f);
    }

    if (BloomPass)
    {
        glEnable(GL_BLEND);
        bindUnit0(BlurGroup2->ColorTexture);
        setLinearFilters();
        // Add mode adds blur * Factor to the scene. Multiply mode multiplies the scene by (blur +
        // Factor) through GL_SRC_COLOR, GL_ZERO.
        if (CombineMode == COMBINE_ADD)
        {
            glBlendFunc(GL_ONE, GL_ONE);
            glColor4f(Factor[0], Factor[1], Factor[2], 1.f);
            setupModulateByColor();
        }
        else if (CombineMode == COMBINE_MULTIPLY)
        {
            glBlendFunc(GL_SRC_COLOR, GL_ZERO);
            glColor4f(Factor[0], Factor[1], Factor[2], 1.f);
            setupAddColor();
        }
        draw(BlurGroup2, 1, 0.f);
    }

    // The overlays are drawn with this group's quads.
    RenderTargetGroup* quads = SceneGroup;
    if (toGroup)
    {
        // Only once the composition target is complete does drawing switch to the outer target,
        // where the passes below draw.
        BeginRenderTargetGroup(nullptr);
        quads = ComposeGroup;
    }

    // The composition texture goes to the screen through RenderLuminance; the clear just before
    // removes what was there.
    if (Flags & FLAG_LUMINANCE)
    {
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        bindUnit0(ComposeGroup->ColorTexture);
        glColor4f(0.f, 0.f, 0.f, 1.f);
        setEnvMode(GL_REPLACE);
        setLinearFilters();
        ComposeGroup->RenderLuminance(1, 0.f);
        setEnvMode(GL_MODULATE);
    }

    if (Flags & FLAG_OVERLAY_A)
    {
        glEnable(GL_BLEND);
        // The destination is multiplied by the source colour.
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        bindUnit0(static_cast<u32>(TextureAName));
        glColor4f(OverlayColor[0], OverlayColor[1], OverlayColor[2], OverlayColor[3]);
        setEnvMode(GL_REPLACE);
        setLinearFilters();
        draw(quads, 0, 0.f);
        setEnvMode(GL_MODULATE);
    }

    if (Flags & FLAG_OVERLAY_B)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        bindUnit0(static_cast<u32>(TextureBName));
        glColor4f(OverlayGrey, OverlayGrey, OverlayGrey, OverlayGrey);
        setupAddColor();
        setEnvMode(GL_REPLACE);
        setLinearFilters();
        // The offset steps by 0.3 each frame, from 0.3 up to about 2.1, then goes back to 0 on the
        // next frame.
        ScrollOffset = ScrollOffset > 2.f ? 0.f : ScrollOffset + 0.3f;
        draw(quads, 2, ScrollOffset);
        // Unit 0's combine RGB is reset to modulate before the plain modulate mode is set.
        setEnvMode(GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        setEnvMode(GL_MODULATE);
    }

    glColor4f(1.f, 1.f, 1.f, 1.f);
    glEnable(GL_BLEND);
    // Additive blending is the default left for overlay C and for what follows Render.
    glBlendFunc(GL_ONE, GL_ONE);

    if (Flags & FLAG_OVERLAY_C)
    {
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        bindUnit0(static_cast<u32>(TextureCName));
        glColor4f(0.f, 0.f, 0.f, 1.f);
        setEnvMode(GL_REPLACE);
        setLinearFilters();
        draw(quads, 0, 0.f);
        setEnvMode(GL_MODULATE);
    }

    // Unit 0's mode is set to modulate after the restore, because the passes changed it.
    RestoreOpenglState();
    setEnvMode(GL_MODULATE);
}

} // namespace LibEffects
