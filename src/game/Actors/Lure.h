// The lure on the end of the line: the model of the equipped lure with its clips, turned along the
// line every frame, and the two facts the line needs of it: whether it sinks or rises at rest and how
// long it has been lying on the bottom.
#pragma once

#include "Vector3d.h"

class AnimationManager;

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class Lure
{
public:
    //! Empty: no model, no clips, bounds 0.
    Lure();
    ~Lure();
    Lure(const Lure&) = delete;
    Lure& operator=(const Lure&) = delete;

    //! (Re)loads the equipped lure's model, clips, kind, drift and vertical bounds. A model that fails
    //! to load is logged; the lure then has no node and the rest of the cast goes on without it.
    void Init();
    //! Takes the model out of the scene and frees the clips.
    void Deinit();
    //! Turns the model so that its -X axis points along the direction (shortest arc).
    void SetDirection(irr::core::vector3d<float> direction);
    //! Playback scale of the clips: speed + 0.5.
    void SetAnimSpeed(float speed);
    //! The drift factor of a speed class: 0 gives 1, 2 gives 4, any other 2.
    static float DriftFactor(int speedClass);
    void OnCollisionWithWater(int dt);
    //! Counts the time on the bottom; dust rises during its first 2500 ms.
    void OnCollisionWithBottom(int dt);

    //! Buoyancy: 0 and 2 rise at rest, 1, 3 and 4 sink; 4 is the bottom lure.
    int m_type;
    //! Factor of the vertical drift at rest: 1, 2 or 4 by the lure's speed class.
    float m_driftFactor;
    irr::scene::ISceneNode* m_node;
    AnimationManager* m_anim;
    //! Milliseconds on the bottom; the line clears it when the lure leaves the bottom.
    int m_bottomTime;
    //! Highest and lowest y of the model's mesh box.
    float m_top;
    float m_bottom;
};
