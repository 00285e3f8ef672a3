// The GL state that showing a frame in the window changes, saved on construction and put back on
// destruction. The game's driver keeps a copy of every state it sets and trusts it from frame to
// frame, so the window's drawing, done in the game's own context, must leave no trace.
//
// Saved: the framebuffer and renderbuffer bindings; the active and client-active texture units;
// per texture unit, texturing on or off and its coordinate array on or off; on unit 0 the bound
// texture, the texture environment mode, the texture matrix and the coordinate array's pointer;
// the projection and model-view matrices and the matrix mode; the viewport, clear colour and
// colour mask; the capabilities that change how a pixel is drawn (blending, depth, alpha and
// stencil tests, scissor, lighting, fog, culling, logic op, clip planes); the vertex, colour,
// normal and point-size arrays on or off, the vertex array's pointer, the array buffer binding and
// the pixel pack and unpack alignments.
#pragma once

#include "host/FramebufferOES.h"

#include <vector>

namespace host
{

class SavedGLState
{
public:
    //! Saves the state of the current context.
    explicit SavedGLState(const FramebufferOES& oes);
    //! Puts the saved state back.
    ~SavedGLState();

    SavedGLState(const SavedGLState&) = delete;
    SavedGLState& operator=(const SavedGLState&) = delete;

    //! Sets what drawing one textured quad into the window needs: texturing on unit 0 only, with
    //! the texture bound and taking its colours as they are, identity texture matrix, the vertex
    //! and unit 0 coordinate arrays alone enabled, no array buffer, every pixel test off and every
    //! colour channel written.
    void prepareQuad(GLuint texture) const;

private:
    struct Pointer
    {
        GLint size = 4;
        GLint type = GL_FLOAT;
        GLint stride = 0;
        GLint buffer = 0;
        void* pointer = nullptr;
    };
    struct Capability
    {
        GLenum name;
        GLboolean on;
    };

    const FramebufferOES& m_oes;
    GLint m_framebuffer = 0;
    GLint m_renderbuffer = 0;
    GLint m_activeTexture = GL_TEXTURE0;
    GLint m_clientActiveTexture = GL_TEXTURE0;
    std::vector<GLboolean> m_texturing;     // per unit
    std::vector<GLboolean> m_texcoordArray; // per unit
    GLint m_boundTexture = 0;               // unit 0
    GLint m_envMode = GL_MODULATE;          // unit 0
    GLfloat m_textureMatrix[16] = {};       // unit 0
    Pointer m_texcoordPointer;              // unit 0
    GLint m_matrixMode = GL_MODELVIEW;
    GLfloat m_projection[16] = {};
    GLfloat m_modelView[16] = {};
    GLint m_viewport[4] = {};
    GLfloat m_clearColor[4] = {};
    GLboolean m_colorMask[4] = {};
    std::vector<Capability> m_capabilities;
    std::vector<Capability> m_arrays; // vertex, colour, normal, point size
    Pointer m_vertexPointer;
    GLint m_arrayBuffer = 0;
    GLint m_packAlignment = 4;
    GLint m_unpackAlignment = 4;
};

} // namespace host
