/*
 * Sets the fixed-function OpenGL ES state the client draws with; InvertAspect just repeats Init.
 */
#include "CKivraGlRenderer.h"

#include <GLES/gl.h>

void CKivraGlRenderer::Init(CKivra* root, kivra::CKivraMutableImage*)
{
    m_root = root;
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    BackFaceCulling(true);
    PerspectiveCorrection(true);
    // A fixed 320 by 480 portrait viewport; each 2D pass later sets its own with glViewport.
    glViewport(0, 0, 320, 480);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The modelview matrix is left current so later transforms act on the view, not the
    // projection.
    glMatrixMode(GL_MODELVIEW);
}

void CKivraGlRenderer::InvertAspect(CKivra* root, kivra::CKivraMutableImage* image)
{
    Init(root, image);
}

void CKivraGlRenderer::BackFaceCulling(bool on)
{
    if (on)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    else
        glDisable(GL_CULL_FACE);
}

void CKivraGlRenderer::PerspectiveCorrection(bool nicest)
{
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, nicest ? GL_NICEST : GL_FASTEST);
}
