// The water surface of a fishing spot or of the menu background: a loaded water model with an
// animated texture, a texture scroll, vertex colours from the location's design record, a switch
// between the views above and below the surface, and the height of the surface under or over a point.
#pragma once

#include "Rendering/TextureAnimation.h"

#include "CoreArray.h"
#include "SColor.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class CColladaMeshSceneNode;
class ISceneNode;
} // namespace scene
} // namespace irr

class WaterPatch
{
public:
    WaterPatch();
    ~WaterPatch();
    WaterPatch(const WaterPatch&) = delete;
    WaterPatch& operator=(const WaterPatch&) = delete;

    //! Loads the water model and attaches it to the scene root; its first mesh node becomes the
    //! water mesh. A file that does not load, or that has no mesh node, leaves the patch meshless:
    //! it then changes nothing and finds the surface at y = 0.
    void Init(const char* sceneFile);

    //! Sets the water mesh and keeps its vertex colours as the base of every recolouring.
    void SetWaterMesh(irr::scene::CColladaMeshSceneNode* node);

    //! Frames "<baseName>_NN.png" with the given durations in milliseconds.
    void SetTextureAnimation(const char* baseName, irr::core::array<unsigned int> durations);
    //! The default animation: the 30 frames of "Water_0", 1 ms each.
    void SetTextureAnimation();
    void StartAnim();

    //! Advances the animation and puts its current frame on the water material.
    void Update(unsigned int dtMs);
    //! Scrolls the water texture by (du, dv).
    void SetWaterUV(float du, float dv);
    //! Recolours the water for the view below (true) or above the surface.
    void SetWaterColor(bool underWater);
    //! Switches material, culling, fog and colours between the two views.
    void SetUnderWater(bool underWater);
    //! Moves the point onto the water surface straight above or below it; false when the vertical
    //! line through it misses the water.
    bool GetYPosition(irr::core::vector3d<float>& point);
    void SetVisible(bool visible);
    float GetCurrentDirection() const { return m_currentDirection; }

    irr::scene::ISceneNode* GetRoot() const { return m_root; }
    irr::scene::CColladaMeshSceneNode* GetWaterMesh() const { return m_waterMesh; }

private:
    float m_currentDirection;
    irr::scene::ISceneNode* m_root;
    irr::core::array<irr::video::SColor> m_baseColors;
    TextureAnimation m_textureAnimation;
    irr::scene::CColladaMeshSceneNode* m_waterMesh;
};
