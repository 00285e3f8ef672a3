// The visible fishing line between the rod tip and the lure: 50 points moved by a small kinematic
// model. It flies the lure along a ballistic arc on a cast, blends into a sagging rest shape after
// the lure lands, keeps the resting lure between the water line and the bottom, pulls it in when the
// player reels, twitches it on a jerk or tilt of the device, and draws itself as a line strip.
#pragma once

#include "AABBox3d.h"
#include "ISceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "Vector3d.h"

class Fish;

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

class FishingLine : public irr::scene::ISceneNode
{
public:
    static const int kPointCount = 50;
    //! Point 0 is the rod tip, the last point the lure.
    static const int kTip = 0;
    static const int kLure = kPointCount - 1;

    //! A node with id -1 at the origin; its owner adds it under the scene's root.
    FishingLine();
    //! Frees the blend and vertex buffers and drops the line's own reference to its texture.
    ~FishingLine() override;

    //! Every point at position, the given length, hanging; loads the texture and sets the material.
    void Init(const irr::core::vector3df& position, float length);
    //! Back to hanging at the first length; a running twitch and blend buffers are left alone.
    void Reset();
    void SetPause(bool paused) { m_paused = paused; }
    //! Moves the rod tip; a cast in flight is re-aimed from it.
    void SetTopVertex(const irr::core::vector3df& p);
    //! Moves the lure; the paid-out length grows to reach it.
    void SetBottomVertex(const irr::core::vector3df& p);
    //! Starts a cast to the target (ignored while one flies); base scales the flight time.
    void Throw(const irr::core::vector3df& target, unsigned int base);
    //! One step of the current mode and the twitch timer.
    void Update(unsigned int dt);
    //! Starts a lure twitch in direction v, unless one cools down.
    void Shake(const irr::core::vector3df& v);
    //! A twitch of strength s along the line, from the tip towards the lure.
    void Shake(float s);
    //! Feeds the device tilt in degrees; a large change twitches the lure sideways.
    void SetTilt(float degrees);
    //! Sets the reel's pull on the lure for the next steps.
    void AddReelingForce(float f);
    //! Keeps the lure between the water line and the bottom and reports the contacts to the lure.
    void RestrainLurePosition(int dt);
    //! Draws the line; the node's own render draws nothing, the owner calls this after the scene.
    void render2();

    void OnRegisterSceneNode() override;
    void render(void*) override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_box; }
    irr::video::SMaterial& getMaterial(irr::u32) override { return m_material; }
    irr::u32 getMaterialCount() const override { return 1; }

    bool m_hanging;
    bool m_throwing;
    bool m_resting;
    bool m_blending;
    bool m_reeling;
    bool m_shaking;
    bool m_paused;
    float m_initialLength;
    float m_length;
    float m_verticalSpeed; //!< units per ms, negative sinks
    irr::core::vector3df m_target;
    irr::core::vector3df m_throwVelocity; //!< units per ms
    unsigned int m_flightTime;            //!< ms
    unsigned int m_flightElapsed;         //!< ms
    irr::core::vector3df m_throwOrigin;
    irr::core::vector3df m_reelForce; //!< units per ms
    int m_splashTime;                 //!< ms of bubbles left after a dive
    int m_reelBubbleDelay;            //!< ms
    int m_shakeTime;                  //!< ms left of the twitch and its cool-down
    irr::core::vector3df m_shakeVelocity;
    float m_tilt; //!< degrees
    unsigned int m_blendTime;
    irr::core::vector3df* m_blendFrom;
    irr::core::vector3df* m_blendTo;
    irr::core::vector3df m_points[kPointCount];
    irr::video::S3DVertex* m_vertices;
    irr::core::aabbox3d<irr::f32> m_box;
    irr::video::SMaterial m_material;
    irr::video::ITexture* m_texture;

private:
    //! The angler's hooked fish; null without an angler.
    static Fish* HookedFish();
    void OnThrow(int dt);
    void BlendFromThrowToRest();
    void OnRest(int dt);
    void Reel(int dt);
    void Hang();
    void RestStep(int dt);
    void BlendStep(int dt);
    //! Lays the rest shape from point first to the lure into out (which may be m_points).
    void LayRestShape(irr::core::vector3df* out, int first);
    //! Bubbles at the lure: the lure itself and one or two points offset from it.
    void MakeBubbles(bool three);
    void FreeBlend();
    //! Fills the vertices for the frame; returns how many are drawn.
    int FillVertices(bool underWater);
};
