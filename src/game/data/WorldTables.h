// The anglers, the fishing locations with their spots, and the small effect tables that go with
// them (ambient particles and the lens flare).
#pragma once

#include <cstdint>

#include "SColor.h"

enum
{
    CHARACTER_COUNT = 3,
    LOCATION_COUNT = 5,
    SPOTS_PER_LOCATION = 3,
    FLARE_ELEMENT_COUNT = 5
};
enum
{
    MAX_LOCATION_PARTICLES = 10,
    MAX_RANDOM_SOUNDS = 8
};

struct CharacterInfo
{
    const char* model;
    int32_t name;
    const char* prefix; //!< put in front of the rod model during play
    const char* catchClip;
    const char* releaseClip;
    const char* keepClip;
    int32_t index;
    int32_t spare[2];
};

struct ParticleDef
{
    char texture[52];
    float minSize;
    float maxSize;
    float speed; //!< factor on the movement per millisecond
    float spare;
    irr::video::SColor colour;
    int32_t material; //!< engine material type of the billboard
};

struct SpotInfo
{
    char scene[255];
    char introScene[255];
    int32_t name;
    int32_t ambientLoop;
    int32_t randomSoundCount;
    int32_t randomSounds[MAX_RANDOM_SOUNDS];
};

struct LevelInfo
{
    int32_t location;
    int32_t name;
    irr::video::SColor waterColourAbove;
    irr::video::SColor waterColourBelow;
    irr::video::SColor fogColour;
    float fogStart;
    float fogEnd;
    float fogDensity;
    int32_t particleCount;
    ParticleDef particles[MAX_LOCATION_PARTICLES];
    int32_t particleShares[MAX_LOCATION_PARTICLES]; //!< carried, not read
    char waterTexturePattern[256];                  //!< carried, not read
    SpotInfo spots[SPOTS_PER_LOCATION];
};

struct FlareDef
{
    float width;
    float height;
    irr::video::SColor colour; //!< its alpha is replaced every frame
    char texture[52];
    float position; //!< 0 at the sun, 1 at the screen centre
    int32_t maxAlpha;
};

extern const CharacterInfo Characters[CHARACTER_COUNT];

//! The angler's clips for taking, releasing and keeping a fish, by the fish's size class.
extern const char* const F_SIZE_ANIM_NAME[3];
extern const char* const F_RELEASE_ANIM_NAME[3];
extern const char* const F_KEEP_ANIM_NAME[3];

extern const ParticleDef PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3, PBubble, PDirt;
extern const LevelInfo LevelDefinition[LOCATION_COUNT];
//! The share of the location's waterColourAbove in the water's colouring above the surface, by
//! location * 3 + spot; the rest is the water model's own colour.
extern const float WATER_COLOR_BLEND_PERCENTAGE[LOCATION_COUNT * SPOTS_PER_LOCATION];
extern const FlareDef k_flareDef[FLARE_ELEMENT_COUNT];
