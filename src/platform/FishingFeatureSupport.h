// The game's answer to which device can do what: the first iPod touch lacks the level's transparent
// objects, the older devices reflections and additive materials, the iPod touch models vibration,
// and the music library needs OS 3.0.
#pragma once

#include "IFeatureSupportProfile.h"

class FishingFeatureSupport : public IFeatureSupportProfile
{
public:
    //! Features of the game; any other number is supported everywhere.
    enum EFeature
    {
        kTransparentObjects = 0,
        kReflections = 1,
        kVibration = 2,
        kAdditiveMaterials = 3,
        kMusicLibrary = 4
    };

    //! The OpenGL ES version is not consulted.
    bool IsFeatureSupported(DTYPE type, float osVersion, int glesVersion, int feature) override;
};
