// Defines the GL entry points the driver calls. The program's own definitions take the place of the
// library's when the program is linked; each notes the call and calls the library's function,
// found with dlsym(RTLD_NEXT).
#include "support/GLCallLog.h"

#include "video/gles/GLHeaders.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace gl_log
{
namespace
{

// A function-local static, created on first use and shared by every wrapper; it grows with each
// logged call until reset() clears it.
std::vector<Call>& log()
{
    static std::vector<Call> calls;
    return calls;
}

// Non-arithmetic arguments such as pointers are skipped at compile time, so args holds only
// numbers; e.g. glColorPointer(4, GL_FLOAT, 0, p) records three values.
template <class T> void add(std::vector<double>& out, T value)
{
    if constexpr (std::is_arithmetic_v<T>)
        out.push_back(static_cast<double>(value));
}

// The fold expression calls add on each argument from left to right, keeping the parameter order;
// an empty argument list gives an empty vector.
template <class... A> std::vector<double> pack(A... a)
{
    std::vector<double> out;
    (add(out, a), ...);
    return out;
}

// RTLD_NEXT finds the next definition after the program's own, which is the GL library's; aborting
// with the name stops a missing symbol from turning into a call through null.
void* realFunction(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
    {
        std::fprintf(stderr, "GL call log: %s not found in the GL library\n", name);
        std::abort();
    }
    return f;
}

} // namespace

// An empty name means nothing is hidden, which is also the state before any hideExtension call.
std::string& hiddenExtension()
{
    static std::string name;
    return name;
}

// Replaces any earlier name, so only one extension is hidden at a time.
void hideExtension(const std::string& name)
{
    hiddenExtension() = name;
}

void reset()
{
    log().clear();
}

const std::vector<Call>& calls()
{
    return log();
}

// The std::string is compared with the C string by content, and the bool adds 0 or 1.
int count(const char* name)
{
    int n = 0;
    for (const Call& c : log())
        n += c.name == name;
    return n;
}

// Every name is followed by a blank, the last included; with no calls the result is empty.
std::string names()
{
    std::string out;
    for (const Call& c : log())
        out += c.name + " ";
    return out;
}

} // namespace gl_log

// Each use defines an extern "C" function with the GL name and signature. The library's function
// is looked up once, on the first call, through the static. The call is logged before it is
// forwarded, and the same args list feeds both pack and the real call, so the log holds exactly
// the values the library receives. Returning the result of a void call is allowed, so one macro
// serves void and non-void entry points.
#define GL_LOGGED(ret, name, params, args)                                                                             \
    extern "C" ret GL_APIENTRY name params                                                                             \
    {                                                                                                                  \
        using Fn = ret(GL_APIENTRY*) params;                                                                           \
        static const Fn real = reinterpret_cast<Fn>(gl_log::realFunction(#name));                                      \
        gl_log::log().push_back(gl_log::Call{#name, gl_log::pack args});                                               \
        return real args;                                                                                              \
    }

// Only the functions defined in this list are logged; any other GL entry point goes straight to
// the library.
GL_LOGGED(void, glActiveTexture, (GLenum t), (t))
GL_LOGGED(void, glAlphaFunc, (GLenum f, GLfloat r), (f, r))
GL_LOGGED(void, glBindTexture, (GLenum t, GLuint n), (t, n))
GL_LOGGED(void, glBlendFunc, (GLenum s, GLenum d), (s, d))
GL_LOGGED(void, glClear, (GLbitfield m), (m))
GL_LOGGED(void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
GL_LOGGED(void, glClearDepthf, (GLfloat d), (d))
GL_LOGGED(void, glClientActiveTexture, (GLenum t), (t))
GL_LOGGED(void, glClipPlanef, (GLenum p, const GLfloat* e), (p, e))
GL_LOGGED(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))
GL_LOGGED(void, glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))
GL_LOGGED(void, glColorPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
GL_LOGGED(void, glCullFace, (GLenum m), (m))
GL_LOGGED(void, glDepthFunc, (GLenum f), (f))
GL_LOGGED(void, glDepthMask, (GLboolean f), (f))
GL_LOGGED(void, glDisable, (GLenum c), (c))
GL_LOGGED(void, glDisableClientState, (GLenum a), (a))
GL_LOGGED(void, glDrawArrays, (GLenum m, GLint f, GLsizei c), (m, f, c))
GL_LOGGED(void, glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i))
GL_LOGGED(void, glEnable, (GLenum c), (c))
GL_LOGGED(void, glEnableClientState, (GLenum a), (a))
GL_LOGGED(void, glFlush, (void), ())
GL_LOGGED(void, glFogf, (GLenum p, GLfloat v), (p, v))
GL_LOGGED(void, glFogfv, (GLenum p, const GLfloat* v), (p, v))
GL_LOGGED(void, glFrontFace, (GLenum m), (m))
GL_LOGGED(void, glGetBooleanv, (GLenum p, GLboolean* v), (p, v))
GL_LOGGED(void, glGetIntegerv, (GLenum p, GLint* v), (p, v))
extern "C" const GLubyte* GL_APIENTRY glGetString(GLenum n)
{
    using Fn = const GLubyte*(GL_APIENTRY*)(GLenum);
    // Written out instead of with GL_LOGGED because the answer for GL_EXTENSIONS may be rewritten
    // after the real call.
    static const Fn real = reinterpret_cast<Fn>(gl_log::realFunction("glGetString"));
    gl_log::log().push_back(gl_log::Call{"glGetString", gl_log::pack(n)});
    const GLubyte* text = real(n);
    const std::string& hidden = gl_log::hiddenExtension();
    // Other names, no hidden extension or a null answer pass the library's string through
    // unchanged.
    if (n != GL_EXTENSIONS || hidden.empty() || !text)
        return text;
    // The extension list without the hidden name, kept until the next call.
    static std::string filtered;
    // The static buffer outlives the return, as a GL string must; because it is rebuilt on each
    // call, a pointer kept from an earlier call sees the newer text.
    filtered.clear();
    std::string all(reinterpret_cast<const char*>(text));
    size_t start = 0;
    while (start < all.size())
    {
        size_t end = all.find(' ', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string word = all.substr(start, end - start);
        // Splits on single blanks, drops the empty words that doubled or trailing blanks leave,
        // and removes only exact matches, so hiding "GL_A" keeps "GL_AB"; each kept word gets a
        // trailing blank.
        if (!word.empty() && word != hidden)
            filtered += word + " ";
        start = end + 1;
    }
    return reinterpret_cast<const GLubyte*>(filtered.c_str());
}
GL_LOGGED(void, glHint, (GLenum t, GLenum m), (t, m))
GL_LOGGED(GLboolean, glIsEnabled, (GLenum c), (c))
GL_LOGGED(void, glLightModelfv, (GLenum p, const GLfloat* v), (p, v))
GL_LOGGED(void, glLightf, (GLenum l, GLenum p, GLfloat v), (l, p, v))
GL_LOGGED(void, glLightfv, (GLenum l, GLenum p, const GLfloat* v), (l, p, v))
GL_LOGGED(void, glLineWidth, (GLfloat w), (w))
GL_LOGGED(void, glLoadIdentity, (void), ())
GL_LOGGED(void, glLoadMatrixf, (const GLfloat* m), (m))
GL_LOGGED(void, glMaterialf, (GLenum f, GLenum p, GLfloat v), (f, p, v))
GL_LOGGED(void, glMaterialfv, (GLenum f, GLenum p, const GLfloat* v), (f, p, v))
GL_LOGGED(void, glMatrixMode, (GLenum m), (m))
GL_LOGGED(void, glMultMatrixf, (const GLfloat* m), (m))
GL_LOGGED(void, glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_LOGGED(void, glNormalPointer, (GLenum t, GLsizei s, const void* p), (t, s, p))
GL_LOGGED(void, glOrthof, (GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f), (l, r, b, t, n, f))
GL_LOGGED(void, glPointParameterf, (GLenum p, GLfloat v), (p, v))
GL_LOGGED(void, glPointSize, (GLfloat s), (s))
GL_LOGGED(void, glPolygonOffset, (GLfloat f, GLfloat u), (f, u))
GL_LOGGED(void, glPopMatrix, (void), ())
GL_LOGGED(void, glPushMatrix, (void), ())
GL_LOGGED(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))
GL_LOGGED(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_LOGGED(void, glShadeModel, (GLenum m), (m))
GL_LOGGED(void, glStencilFunc, (GLenum f, GLint r, GLuint m), (f, r, m))
GL_LOGGED(void, glStencilMask, (GLuint m), (m))
GL_LOGGED(void, glStencilOp, (GLenum f, GLenum zf, GLenum zp), (f, zf, zp))
GL_LOGGED(void, glTexCoordPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
GL_LOGGED(void, glTexEnvf, (GLenum t, GLenum p, GLfloat v), (t, p, v))
GL_LOGGED(void, glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v))
GL_LOGGED(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_LOGGED(void, glVertexPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
GL_LOGGED(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
