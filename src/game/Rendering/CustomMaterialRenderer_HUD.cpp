/*
 * Places and poses the HUD arrow on each onSetMaterial. It pushes a projection for a screen
 * corner, chosen from the device orientation and the reel side, and a modelview pose chosen by the
 * translation's z. onUnsetMaterial pops both. m_posed tracks whether a pair is pushed, so pushes
 * and pops stay balanced across repeated set-ups.
 */
#include "Rendering/CustomMaterialRenderer_HUD.h"

#include "AnglecrestGame.h"
#include "ApplicationShell.h"
#include "CSingleton.h"
#include "Device.h"
#include "video/gles/GLHeaders.h"

namespace
{
// The landscape orientations the arrow is placed for.
const int kLandscapeLeftUp = 3;
const int kLandscapeRightUp = 4;

int CurrentOrientation()
{
    // Before the Device singleton exists, the last known orientation is used.
    Device* device = CSingletonFast<Device>::s_instance;
    return device ? device->GetCurrentOrientation() : lastOrientation;
}

//! The game's handedness: the reel on the other side moves the arrow to the other corner.
bool Handed()
{
    const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // With no game instance, the default side is used.
    return game && game->m_settings.m_reelSide;
}
} // namespace

// Defaults: an angle of 1° about (0, 1, 1), a tilt of 240° and depth -4, which matches none of the
// pose cases.
CustomMaterialRenderer_HUD::CustomMaterialRenderer_HUD(irr::video::CCommonGLDriver* driver)
    : CustomMaterialRenderer(driver), m_rotation{0.f, 1.f, 1.f, 1.f}, m_translation{240.f, 160.f, -4.f},
      m_posed(false)
{
}

void CustomMaterialRenderer_HUD::setRotation(irr::core::quaternion rotation)
{
    m_rotation[0] = rotation.X;
    m_rotation[1] = rotation.Y;
    m_rotation[2] = rotation.Z;
    m_rotation[3] = rotation.W;
}

void CustomMaterialRenderer_HUD::setTranslation(irr::core::vector3d<float> translation)
{
    m_translation[0] = translation.X;
    m_translation[1] = translation.Y;
    m_translation[2] = translation.Z;
}

void CustomMaterialRenderer_HUD::onSetMaterial(const irr::video::SMaterial& material,
                                               const irr::video::SMaterial& lastMaterial, bool resetAllRenderstates,
                                               irr::video::IMaterialRendererServices*)
{
    // When the common set-up reports nothing to do, no matrices are pushed and m_posed is
    // unchanged.
    if (!SetUpOneTexture(material, lastMaterial, resetAllRenderstates))
        return;
    const float tilt = m_translation[0];
    const float depth = m_translation[2];
    const float* r = m_rotation;
    // Set up again while posed (everything reset): the old pose goes first, so that one unset
    // always restores both matrix stacks.
    if (m_posed)
        PopPose();
    m_posed = true;

    SetEnvMode(depth == -3.f ? GL_ADD : GL_MODULATE);
    EnableAlphaBlend();

    // The corner of the portrait view that is the landscape screen's corner.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const int orientation = CurrentOrientation();
    const bool handed = Handed();
    // A portrait 320 × 480 view. The landscape corner is reached by translating within it.
    glOrthof(0.f, 320.f, 0.f, 480.f, -100.f, 100.f);
    // In any orientation other than the two landscape ones, the arrow stays at the origin with
    // only the scale applied.
    if (orientation == kLandscapeRightUp)
    {
        // The reel side swaps the y between 70 and 410, the opposite ends of the long edge.
        glTranslatef(268.f, handed ? 70.f : 410.f, depth);
        glRotatef(90.f, 1.f, 0.f, 0.f);
        glRotatef(60.f, 0.f, 0.f, 1.f);
        glRotatef(90.f, 0.f, 1.f, 0.f);
        if (tilt != 0.f)
            glRotatef(tilt, 1.f, 0.f, 0.f);
    }
    else if (orientation == kLandscapeLeftUp)
    {
        glTranslatef(52.f, handed ? 410.f : 70.f, depth);
        glRotatef(90.f, 1.f, 0.f, 0.f);
        glRotatef(-60.f, 0.f, 0.f, 1.f);
        glRotatef(270.f, 0.f, 1.f, 0.f);
        if (tilt != 0.f)
            glRotatef(-tilt, 1.f, 0.f, 0.f);
    }
    // Applied after placement, so each model unit spans 10 view units.
    glScalef(10.f, 10.f, 10.f);

    // The arrow's pose, chosen by the depth value.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Depth -1 rotates by the set angle less 17°, depth -3 draws a smaller, added pose, and depth
    // -5 only shifts the arrow.
    if (depth == -1.f)
    {
        glRotatef(r[3] - 17.f, r[0], r[1], r[2]);
        glTranslatef(-4.75f, 1.4f, 0.f);
        glRotatef(90.f, 0.f, 1.f, 0.f);
        glRotatef(-90.f, 1.f, 0.f, 0.f);
    }
    else if (depth == -3.f)
    {
        glRotatef(r[3], r[0], r[1], r[2]);
        glTranslatef(0.f, 0.5f, 0.f);
        glRotatef(5.f, 0.f, 1.f, 0.f);
        glScalef(0.9f, 0.9f, 0.9f);
    }
    else if (depth == -5.f)
    {
        glTranslatef(0.2f, 1.f, 0.2f);
    }
}

void CustomMaterialRenderer_HUD::PopPose()
{
    glMatrixMode(GL_MODELVIEW);
    // Modelview is popped before projection, and modelview is left current for later draws.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CustomMaterialRenderer_HUD::onUnsetMaterial()
{
    if (m_posed)
        PopPose();
    // Cleared so that a second unset pops nothing.
    m_posed = false;
    disableBlend();
    SetEnvMode(GL_MODULATE);
}
