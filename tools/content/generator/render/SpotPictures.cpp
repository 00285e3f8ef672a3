#include "SpotPictures.h"

#include "LevelModels.h"
#include "LevelSky.h"
#include "PlayModels.h"

#include "CVavorivo.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "Quaternion.h"

#include <cmath>
#include <vector>

namespace content
{
namespace render
{
using namespace irr;

namespace
{
const float kDegree = 3.14159265f / 180;
//! The lit frame of the buoy's lamp.
const int kLitBuoyFrame = kBuoyFrameCount - 1;

core::vector3df Vec(const models::Vec3& v)
{
    return core::vector3df(v.x, v.y, v.z);
}
} // namespace

int SpotOfLoadingSprite(int sprite)
{
    const std::vector<SpotLayout>& spots = SpotLayouts();
    for (size_t i = 0; i < spots.size(); ++i)
        if (kFirstLoadingSprite + 3 * spots[i].location + spots[i].spot == sprite)
            return static_cast<int>(i);
    return -1;
}

void AddSpotScenery(Context& context, const SpotLayout& spot)
{
    for (const ModelFile& file : {MakeLevelShore(spot), MakeLevelBottom(spot)})
        AddModel(context, "levels", file);
    AddLevelSky(context, "levels", spot);
    // The water's and the buoy's textures are the frames the level puts on them; the water's
    // vertices stay white, its frame tinted as the level tints it.
    const ModelFile water = LevelWaterModel(spot, {255, 255, 255, LevelWaterTint(spot.location).a});
    AddModel(context, "levels", water, false);
    AddPicture(context, water.painting.fileName(), TintedWaterFrame(spot.location, 0));
    const ModelFile buoy = MakeLevelBuoy(spot);
    AddModel(context, "levels", buoy, false);
    AddPicture(context, buoy.painting.fileName(), BuoyFrame(spot.location, kLitBuoyFrame));
}

void AddBoat(Context& context)
{
    content::AddBoat(context, "models");
}

RgbaPicture SpotPicture(Renderer& renderer, const SpotLayout& spot)
{
    std::vector<scene::ISceneNode*> placed;
    for (const char* piece : {"sky", "underwater", "upwater", "buoy"})
        placed.push_back(renderer.place(LevelModelName(spot, piece)));
    // The water's frame with its mip levels, as the level's frames are loaded: far off it blends
    // into even water instead of sparkling with the tile's ripples.
    video::IVideoDriver* driver = CVavorivo::s_driver;
    const bool mipMaps = driver->getOption(video::EDO_CREATE_MIP_MAPS);
    driver->setOption(video::EDO_CREATE_MIP_MAPS, true);
    scene::ISceneNode* water = renderer.place(LevelModelName(spot, "water"));
    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);
    CVavorivo::SetNodeMaterialType(water, video::EMT_TRANSPARENT_VERTEX_ALPHA, false);
    placed.push_back(water);

    // The boat rests where the level puts it: at the boat end, turned by the spot's heading.
    const auto turn = models::Rotation::Turn(models::Vec3(0, 1, 0), spot.heading * kDegree).values();
    for (const char* part : {"yate_top.bdae", "yate_under.bdae"})
    {
        scene::ISceneNode* boat = renderer.place(part);
        boat->setPosition(Vec(spot.boatEnd));
        boat->setRotation(core::quaternion(turn[0], turn[1], turn[2], turn[3]));
        boat->updateAbsolutePosition(true);
        placed.push_back(boat);
    }

    // From behind the boat and above it, over the boat and the open water to the far shore.
    const models::Vec3 ahead = Bearing(spot.openWaterBearing);
    Shot shot;
    shot.from = Vec(spot.boatEnd - ahead * 750 + models::Vec3(0, 380, 0));
    shot.to = Vec(spot.boatEnd + ahead * 1800 + models::Vec3(0, -60, 0));
    shot.fov = 0.8f;
    shot.nearValue = 10.f;
    shot.farValue = 60000.f;
    shot.background = video::SColor(255, 200, 220, 240);
    RgbaPicture picture = renderer.shoot(shot);
    for (scene::ISceneNode* node : placed)
        Renderer::unplace(node);
    return picture;
}

} // namespace render
} // namespace content
