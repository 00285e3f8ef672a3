#include "FishPlayLinks.h"

namespace FishPlayLinks
{

LureStandIn& Links()
{
    static LureStandIn links;
    return links;
}

int LureType()
{
    return Links().lureType;
}

float LureDriftFactor()
{
    return Links().lureDriftFactor;
}

void LureSetBottomTime(int value)
{
    Links().lureBottomTime = value;
}

void LureOnCollisionWithWater(int)
{
    ++Links().lureWaterContacts;
}

void LureOnCollisionWithBottom(int dt)
{
    ++Links().lureBottomContacts;
    Links().lureBottomTime += dt;
}

} // namespace FishPlayLinks
