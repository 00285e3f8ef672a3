/*
 * Answers each feature from where the device type stands in DTYPE's enum order, or from the OS
 * version for the music library; any feature number not listed falls to the default and counts as
 * supported.
 */
#include "FishingFeatureSupport.h"

bool FishingFeatureSupport::IsFeatureSupported(DTYPE type, float osVersion, int /*glesVersion*/, int feature)
{
    switch (feature)
    {
    case kTransparentObjects:
        return type > DTYPE_IPOD1;
    case kReflections:
    case kAdditiveMaterials:
        return type > DTYPE_IPOD2;
    case kVibration:
        return type != DTYPE_IPOD1 && type != DTYPE_IPOD2 && type != DTYPE_IPOD3;
    case kMusicLibrary:
        return osVersion >= 3.0f;
    default:
        return true;
    }
}
