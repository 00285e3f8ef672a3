// The full-screen bloom effect, written directly against OpenGL ES 1.1 with framebuffer objects
// and texture combiners. Between Begin and Render the scene is drawn into an off-screen 512 x 512
// target; Render extracts the bright parts, blurs them twice at low resolution and composes the
// scene and the glow onto the framebuffer that was bound at Begin (a 320 x 480 screen).
#pragma once

#include "BaseTypes.h"
#include "host/FramebufferOES.h"

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

namespace LibEffects
{

//! One off-screen target: a framebuffer with a colour texture, an optional depth renderbuffer and
//! two ready-made full-screen quads (x, y, u, v per vertex, a triangle strip).
class RenderTargetGroup
{
public:
    //! Flag of Create: the group gets a depth renderbuffer.
    static const unsigned FLAG_DEPTH = 2;

    //! A new group, the current framebuffer and renderbuffer bindings kept. Null, with one line
    //! logged and nothing left behind, when the framebuffer is not complete.
    static RenderTargetGroup* Create(int width, int height, unsigned flags, unsigned internalFormat,
                                     const host::FramebufferOES& fbo);

    //! Deletes the framebuffer, the renderbuffer and the texture.
    ~RenderTargetGroup();

    RenderTargetGroup(const RenderTargetGroup&) = delete;
    RenderTargetGroup& operator=(const RenderTargetGroup&) = delete;

    //! Draws the group's texture into the bound target as 0.2 of the centre tap plus 0.2 of each
    //! of four taps amount texels away (two taps per draw on units 0 and 1). Bit 0 of quad
    //! selects quad 1. Blending must be off on entry; it is left on.
    void RenderBlurred(unsigned quad, float amount);
    //! Draws the group's texture as its luminance (0.292 r + 0.588 g + 0.114 b) in every channel.
    void RenderLuminance(unsigned quad, float value);

    //! Quad 0 covers clip space with the whole texture; quad 1 maps the lower-left 320 x 480
    //! texels of a 512 x 512 texture (where a screen-sized rendering lands) onto it.
    irr::u32 ColorTexture;
    int Width;
    int Height;
    unsigned InternalFormat;
    float Quad[2][16];
    irr::u32 FrameBuffer;
    irr::u32 DepthBuffer;

private:
    explicit RenderTargetGroup(const host::FramebufferOES& fbo);
    //! Points the vertex and unit 0 coordinate arrays at the quad and draws it.
    void drawQuad(unsigned quad, const float* unit1Coords);

    const host::FramebufferOES& m_fbo;
};

class Manager
{
public:
    //! Bits of Flags.
    enum E_FLAG : unsigned
    {
        //! Final luminance pass; sets FLAG_COMPOSE_TO_GROUP when Render starts.
        FLAG_LUMINANCE = 0x10,
        //! Multiply the result by TextureA.
        FLAG_OVERLAY_A = 0x20,
        //! Multiply the result by TextureB, scrolled horizontally by ScrollOffset.
        FLAG_OVERLAY_B = 0x80,
        //! Multiply the result by TextureC.
        FLAG_OVERLAY_C = 0x200,
        //! Compose into ComposeGroup instead of the screen.
        FLAG_COMPOSE_TO_GROUP = 0x400
    };

    //! Values of CombineMode.
    enum E_COMBINE_MODE
    {
        COMBINE_ADD = 2,
        COMBINE_MULTIPLY = 4
    };

    //! The defaults; no GL calls.
    Manager();
    //! Frees the groups; the GL context that made them must be current.
    ~Manager();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    //! Start of the frame's 3D part: the scene is drawn into SceneGroup from here on. Nothing when
    //! Flags is 0 or the effect is not enabled; a target that cannot be made disables the effect.
    void Begin();
    //! Bright pass, blurs and composition onto the framebuffer bound at Begin.
    void Render();

    // Steps of Render.
    void BeginRenderTargetGroup(RenderTargetGroup* group);
    //! Draws quad 1 (mode bit 0) or quad 0 of the group, with offset added to every u (mode bit 1).
    void draw(RenderTargetGroup* group, unsigned mode, float offset);
    void SaveOpenglState();
    void RestoreOpenglState();
    void setupSubtract();
    void setupModulateByColor();
    void setupAddColor();

    // Settings, written by the effect's users.
    float OverlayColor[4];
    float OverlayGrey;
    float Threshold[4];
    float Color[4];
    float Factor[4];
    float ScrollOffset;
    irr::video::ITexture* TextureC;
    irr::video::ITexture* TextureB;
    irr::video::ITexture* TextureA;
    bool ScenePass;
    bool BloomPass;
    bool Enabled;
    float BlurAmount;
    int CombineMode;
    irr::s32 TextureBName;
    irr::s32 TextureAName;
    irr::s32 TextureCName;
    unsigned Flags;

    //! The screen the output is drawn for.
    static const int SCREEN_WIDTH = 320;
    static const int SCREEN_HEIGHT = 480;

    RenderTargetGroup* SceneGroup;
    RenderTargetGroup* BlurGroup1;
    RenderTargetGroup* BlurGroup2;
    RenderTargetGroup* BrightGroup;
    RenderTargetGroup* ComposeGroup;

private:
    bool isActive() const { return Flags != 0 && Enabled; }
    //! Makes the groups that do not exist yet; false (groups freed) when one cannot be made.
    bool createGroups();
    void releaseGroups();
    //! Binds the framebuffer of Begin again with its depth renderbuffer.
    void bindSavedFrameBuffer();
    //! Unit 0 on with a texture; texture unit 1 off.
    void bindUnit0(irr::u32 texture);

    host::FramebufferOES m_fbo;
    bool m_fboLoaded;

    // GL state saved by SaveOpenglState.
    bool m_savedEnables[7];
    irr::s32 m_savedBlendSrc;
    irr::s32 m_savedBlendDst;
    irr::s32 m_savedActiveUnit;
    irr::s32 m_savedMatrixMode;

    irr::s32 m_savedFrameBuffer;
    irr::s32 m_savedDepthBuffer;
};

} // namespace LibEffects
