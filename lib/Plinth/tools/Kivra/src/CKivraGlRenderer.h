// Sets up the OpenGL ES state the client draws with, once when the client's screen is made.
#pragma once

class CKivra;

namespace kivra
{
class CKivraMutableImage;
}

class CKivraGlRenderer
{
public:
    explicit CKivraGlRenderer(CKivra* root = nullptr) : m_root(root) {}
    virtual ~CKivraGlRenderer() {}

    //! Smooth shading, no depth test, back faces culled, nicest perspective correction, the
    //! portrait viewport, no lighting or blending, identity projection; the modelview selected.
    void Init(CKivra* root, kivra::CKivraMutableImage* image);
    //! The same as Init.
    void InvertAspect(CKivra* root, kivra::CKivraMutableImage* image);
    void BackFaceCulling(bool on);
    void PerspectiveCorrection(bool nicest);

private:
    CKivra* m_root = nullptr;
};
