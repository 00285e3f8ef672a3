/*
 * Saves the fixed-function GL state that drawing a frame into the window touches, sets up a
 * minimal state for one textured quad, and restores everything when the object is destroyed. The
 * expected order is construct, prepareQuad, draw, destroy. Restoring follows a fixed order: every
 * gl*Pointer call is made with that pointer's own saved buffer bound, because GL reads the pointer
 * relative to the buffer bound at that moment, and the matrix mode, active texture units and array
 * buffer binding are put back last, because earlier steps change them.
 */
#include "SavedGLState.h"

namespace host
{

namespace
{

GLint integer(GLenum name)
{
    GLint value = 0;
    // value starts at 0, so the result is 0 if the query writes nothing.
    glGetIntegerv(name, &value);
    return value;
}

void enable(GLenum capability, bool on)
{
    on ? glEnable(capability) : glDisable(capability);
}

void enableArray(GLenum array, bool on)
{
    on ? glEnableClientState(array) : glDisableClientState(array);
}

// The capabilities that change which pixels a quad writes, or with which colour.
std::vector<GLenum> pixelCapabilities()
{
    std::vector<GLenum> names = {GL_BLEND,    GL_DEPTH_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST,  GL_SCISSOR_TEST,
                                 GL_LIGHTING, GL_FOG,        GL_CULL_FACE,  GL_COLOR_LOGIC_OP};
    // The number of clip planes depends on the implementation: with 6 the list gets GL_CLIP_PLANE0
    // to GL_CLIP_PLANE0 + 5.
    const GLint clipPlanes = integer(GL_MAX_CLIP_PLANES);
    for (GLint i = 0; i < clipPlanes; ++i)
        names.push_back(static_cast<GLenum>(GL_CLIP_PLANE0 + i));
    return names;
}

// Client arrays that are not tied to a texture unit; only their on/off state is saved and
// restored.
const GLenum kArrays[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_POINT_SIZE_ARRAY_OES};

} // namespace

SavedGLState::SavedGLState(const FramebufferOES& oes) : m_oes(oes)
{
    m_framebuffer = integer(GL_FRAMEBUFFER_BINDING_OES);
    m_renderbuffer = integer(GL_RENDERBUFFER_BINDING_OES);
    m_activeTexture = integer(GL_ACTIVE_TEXTURE);
    m_clientActiveTexture = integer(GL_CLIENT_ACTIVE_TEXTURE);
    const GLint units = integer(GL_MAX_TEXTURE_UNITS);
    // Both the server and client active units are switched, because GL_TEXTURE_2D is per server
    // unit and the coordinate array is per client unit.
    for (GLint unit = 0; unit < units; ++unit)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        m_texturing.push_back(glIsEnabled(GL_TEXTURE_2D));
        m_texcoordArray.push_back(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
    // Back on unit 0, so the queries below read only unit 0's binding, environment, matrix and
    // coordinate pointer, the only unit whose texture settings prepareQuad changes.
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    m_boundTexture = integer(GL_TEXTURE_BINDING_2D);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &m_envMode);
    glGetFloatv(GL_TEXTURE_MATRIX, m_textureMatrix);
    // The buffer bound for the coordinate array is saved with its pointer, since the destructor
    // must rebind it before setting the pointer again.
    m_texcoordPointer = {integer(GL_TEXTURE_COORD_ARRAY_SIZE), integer(GL_TEXTURE_COORD_ARRAY_TYPE),
                         integer(GL_TEXTURE_COORD_ARRAY_STRIDE), integer(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING),
                         nullptr};
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &m_texcoordPointer.pointer);

    m_matrixMode = integer(GL_MATRIX_MODE);
    glGetFloatv(GL_PROJECTION_MATRIX, m_projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, m_modelView);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_clearColor);
    glGetBooleanv(GL_COLOR_WRITEMASK, m_colorMask);
    for (GLenum name : pixelCapabilities())
        m_capabilities.push_back({name, glIsEnabled(name)});
    for (GLenum array : kArrays)
        m_arrays.push_back({array, glIsEnabled(array)});
    m_vertexPointer = {integer(GL_VERTEX_ARRAY_SIZE), integer(GL_VERTEX_ARRAY_TYPE), integer(GL_VERTEX_ARRAY_STRIDE),
                       integer(GL_VERTEX_ARRAY_BUFFER_BINDING), nullptr};
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &m_vertexPointer.pointer);
    m_arrayBuffer = integer(GL_ARRAY_BUFFER_BINDING);
    m_packAlignment = integer(GL_PACK_ALIGNMENT);
    m_unpackAlignment = integer(GL_UNPACK_ALIGNMENT);
}

void SavedGLState::prepareQuad(GLuint texture) const
{
    // Texturing and its coordinate array stay on only for unit 0; every other unit has both turned
    // off.
    for (size_t unit = 0; unit < m_texturing.size(); ++unit)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        enable(GL_TEXTURE_2D, unit == 0);
        enableArray(GL_TEXTURE_COORD_ARRAY, unit == 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // This leaves the matrix mode on GL_TEXTURE; the destructor restores the saved mode.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    for (const Capability& c : m_capabilities)
        glDisable(c.name);
    for (const Capability& a : m_arrays)
        enableArray(a.name, a.name == GL_VERTEX_ARRAY);
    // With no array buffer bound, the quad's vertex and coordinate pointers are read from client
    // memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

SavedGLState::~SavedGLState()
{
    for (const Capability& c : m_capabilities)
        enable(c.name, c.on);
    for (const Capability& a : m_arrays)
        enableArray(a.name, a.on);
    // Binds the buffer that was bound when the vertex pointer was set, so the restored pointer
    // refers to the same data.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_vertexPointer.buffer));
    glVertexPointer(m_vertexPointer.size, static_cast<GLenum>(m_vertexPointer.type), m_vertexPointer.stride,
                    m_vertexPointer.pointer);

    // Each matrix is loaded by switching to its mode; the saved mode comes back further down.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_modelView);

    // Changes the active units again, which is why they are restored only after this loop.
    for (size_t unit = 0; unit < m_texturing.size(); ++unit)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        enable(GL_TEXTURE_2D, m_texturing[unit]);
        enableArray(GL_TEXTURE_COORD_ARRAY, m_texcoordArray[unit]);
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_boundTexture));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_envMode);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(m_textureMatrix);
    // The client active unit is 0 here, so this restores unit 0's coordinate pointer with its own
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_texcoordPointer.buffer));
    glTexCoordPointer(m_texcoordPointer.size, static_cast<GLenum>(m_texcoordPointer.type), m_texcoordPointer.stride,
                      m_texcoordPointer.pointer);

    glMatrixMode(static_cast<GLenum>(m_matrixMode));
    glActiveTexture(static_cast<GLenum>(m_activeTexture));
    glClientActiveTexture(static_cast<GLenum>(m_clientActiveTexture));
    // The array buffer binding is restored after both pointers, since setting them bound other
    // buffers.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_arrayBuffer));
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
    glPixelStorei(GL_PACK_ALIGNMENT, m_packAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, m_unpackAlignment);
    // The framebuffer bindings go through the given FramebufferOES object, which must outlive this
    // one because only a reference to it is kept.
    m_oes.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_framebuffer));
    m_oes.bindRenderbuffer(GL_RENDERBUFFER_OES, static_cast<GLuint>(m_renderbuffer));
}

} // namespace host
