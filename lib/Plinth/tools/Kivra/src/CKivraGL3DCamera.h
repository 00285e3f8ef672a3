// The client's 3D camera settings: set up once, read by nothing.
#pragma once

#include <GLES/gl.h>

class CKivra;

//! A 4 x 4 matrix of 16.16 fixed-point values.
struct GLTmatrix
{
    GLfixed m[16] = {};
    void SetIdentity()
    {
        for (int i = 0; i < 16; ++i)
            m[i] = (i % 5 == 0) ? 0x10000 : 0;
    }
};

class CKivraGL3DCamera
{
public:
    explicit CKivraGL3DCamera(bool) {}
    virtual ~CKivraGL3DCamera() {}
    virtual void Update(int) {}

    void Init(CKivra*, bool)
    {
        m_settings[0] = 0x10000;
        m_settings[1] = 0x18000;
        m_settings[2] = 129 << 16;
        m_settings[3] = 21 << 16;
        m_flag = 1;
        m_width = 320;
        m_height = 480;
        m_view.SetIdentity();
        m_projection.SetIdentity();
    }

    GLfixed m_settings[4] = {};
    int m_flag = 0;
    int m_width = 0;
    int m_height = 0;
    GLTmatrix m_view;
    GLTmatrix m_projection;
};
