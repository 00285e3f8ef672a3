#include "Fish.h"

int32_t Fish::AttractionValues[FISH_SPECIES_COUNT][LURE_FAMILY_COUNT];
int32_t Fish::MotionValues[3][3];
int32_t Fish::ImproveValues[4];
int32_t Fish::MaxDistanceValue;
int32_t Fish::CloseDistanceValue;
std::pair<float, float> Fish::AttractedSpeedsFromHQ[FISH_SPECIES_COUNT];
