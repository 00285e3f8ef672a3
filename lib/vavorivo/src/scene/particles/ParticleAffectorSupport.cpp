// Steps shared by the particle affectors.
#include "scene/particles/ParticleAffectorSupport.h"

#include "IAttributes.h"
#include "OsServices.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace particle_affector
{
// Used to confirm that the attribute at the index is the one a reader expects before reading it.
bool attributeNamed(io::IAttributes* in, s32 index, const c8* name)
{
    // An index out of range gives false, so readers stop cleanly at the end of the list.
    if (index < 0 || static_cast<u32>(index) >= in->getAttributeCount())
        return false;
    const c8* actual = in->getAttributeName(index);
    // A null attribute name never matches.
    return actual && std::strcmp(actual, name) == 0;
}

bool advanceClock(u32& lastTime, u32 now, f32& seconds)
{
    // lastTime 0 means unset, so a clock whose first now is 0 also treats the next call as the
    // first.
    if (lastTime == 0)
    {
        lastTime = now;
        return false;
    }
    // The unsigned difference stays correct when the ms counter wraps between two calls.
    seconds = static_cast<f32>(now - lastTime) / 1000.0f;
    lastTime = now;
    return true;
}

f32 drawVariation(f32 variation)
{
    // Also catches NaN.
    if (!(variation > 0.0f))
        return 0.0f;
    // Works in hundredths: a variation of 12.5 becomes 1250, and rand() % 1250 / 100 gives a value
    // from 0 to 12.49.
    const f32 scaled = variation * 100.0f;
    // Values at or above the largest float below 2^31 are held at the s32 maximum so the cast
    // stays in range.
    const s32 divisor = scaled < 2147483520.0f ? static_cast<s32>(scaled) : 2147483647;
    if (divisor <= 0)
        return 0.0f;
    return static_cast<f32>(os::Randomizer::rand() % divisor) / 100.0f;
}
u32 toMilliseconds(f32 time)
{
    if (!(time > 0.0f))
        return 0;
    // Values at or above the largest float below 2^32 saturate to the u32 maximum.
    return time < 4294967040.0f ? static_cast<u32>(time) : 4294967295u;
}
} // namespace particle_affector
} // namespace scene
} // namespace irr
