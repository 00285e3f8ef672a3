// Moves particles toward a point (or away from it) at a speed, on the chosen axes.
#pragma once

#include "IParticleAttractionAffector.h"

namespace irr
{
namespace scene
{
class CParticleAttractionAffector : public IParticleAttractionAffector
{
public:
    CParticleAttractionAffector(const core::vector3df& point, f32 speed, bool attract, bool affectX, bool affectY,
                                bool affectZ);

    //! The first call only starts the clock; the clock runs on while disabled.
    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setPoint(const core::vector3df& point) override { m_point = point; }
    void setAttract(bool attract) override { m_attract = attract; }
    void setAffectX(bool affect) override { m_affectX = affect; }
    void setAffectY(bool affect) override { m_affectY = affect; }
    void setAffectZ(bool affect) override { m_affectZ = affect; }
    const core::vector3df& getPoint() const override { return m_point; }
    bool getAttract() const override { return m_attract; }
    bool getAffectX() const override { return m_affectX; }
    bool getAffectY() const override { return m_affectY; }
    bool getAffectZ() const override { return m_affectZ; }
    void setSpeed(f32 speed) { m_speed = speed; }
    f32 getSpeed() const { return m_speed; }

private:
    core::vector3df m_point;
    //! Units per second.
    f32 m_speed;
    bool m_attract;
    bool m_affectX;
    bool m_affectY;
    bool m_affectZ;
    u32 m_lastTime = 0;
};
} // namespace scene
} // namespace irr
