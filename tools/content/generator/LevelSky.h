// The spots' skies: a dome round each spot with its own painted sky, a gradient from the zenith
// down to a pale haze at the horizon with the spot's clouds and light (morning, midday, evening),
// shared by play and the loading pictures.
#pragma once

#include "LevelLayout.h"
#include "ModelFiles.h"
#include "Picture.h"

namespace content
{

//! The dome's half sizes: well inside the far distance of the camera above the water from
//! anywhere on the lake, and reaching below the horizon so that no gap shows over the banks.
constexpr float kSkyDomeRadius = 16000;
constexpr float kSkyDomeHeight = 7000;
//! The sky picture's size: its top row is the zenith, its middle row the horizon and the rows
//! below it the haze seen under the horizon (and through the water); it wraps round twice.
constexpr int kSkyWidth = 256, kSkyHeight = 128;

//! The spot's light: zenith and horizon colours of its sky, the colour the distant water fades to
//! (the haze under the horizon), the clouds' lit tops and shaded undersides, and a colour the sky
//! passes through half way down (transparent: straight from the zenith to the horizon).
struct SkyLight
{
    Rgba zenith, horizon, haze, clouds, shade, middle;
};
SkyLight SpotSky(const SpotLayout& spot);

//! "<stem>_sky.bdae": the dome, its texture coordinates running over the sky picture.
ModelFile MakeLevelSky(const SpotLayout& spot);
//! "<stem>_sky.png": the spot's painted sky.
Picture LevelSkyPicture(const SpotLayout& spot);
//! The dome and its picture into the bundle, when the kind's selection wants them.
void AddLevelSky(Context& context, const char* kind, const SpotLayout& spot);

} // namespace content
