// Ten shafts of sunlight in the water, shown while the view is below the surface: camera-facing
// billboards in a line from the boat's end toward the sun, each fading with its distance from the
// camera.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IBillboardSceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class Sunray : public irr::scene::ISceneNode
{
public:
    static const int kRayCount = 10;

    Sunray();
    //! Removes the ray texture from the driver; the rays themselves belong to the scene.
    ~Sunray() override;

    void OnRegisterSceneNode() override;
    //! Builds the rays on the first call; then shows them only below the water and fades them with
    //! their distance from the camera. Children and animators are not animated.
    void OnAnimate(irr::u32 timeMs) override;
    void render(void* renderData) override;
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    //! The node's visibility, passed on to every ray.
    void setVisible(bool visible) override;

    //! Takes the texture and places the rays between the angler's boat end and the sun.
    void Init();

    irr::scene::IBillboardSceneNode* GetRay(int k) const { return m_rays[k]; }

private:
    irr::video::ITexture* m_texture;
    irr::scene::IBillboardSceneNode* m_rays[kRayCount];
    irr::core::dimension2df m_raySizes[kRayCount];
    bool m_needsInit;
    irr::core::aabbox3df m_box;
};
