#include "SpotPictures.h"

#include "LevelModels.h"
#include "LevelSky.h"
#include "PlayModels.h"

#include "CVavorivo.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "Quaternion.h"
#include "WorldTables.h"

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
//! The textures under the root blended between their two nearest mip levels.
void SmoothMipLevels(scene::ISceneNode* root)
{
    for (u32 i = 0; i < root->getMaterialCount(); ++i)
        if (video::ITexture* texture = root->getMaterial(i).getTexture(0))
            texture->setMinFilter(video::ETF_LINEAR_MIPMAP_LINEAR);
    for (scene::ISceneNode* child : root->getChildren())
        SmoothMipLevels(child);
}
} // namespace

int SpotIndex(int location, int spot)
{
    const std::vector<SpotLayout>& spots = SpotLayouts();
    for (size_t i = 0; i < spots.size(); ++i)
        if (spots[i].location == location && spots[i].spot == spot)
            return static_cast<int>(i);
    return -1;
}

int SpotOfLoadingSprite(int sprite)
{
    const int picture = sprite - kFirstLoadingSprite;
    return picture >= 0 ? SpotIndex(picture / 3, picture % 3) : -1;
}

std::vector<int> SpotsPictured(int sprite)
{
    std::vector<int> pictured;
    if (SpotOfLoadingSprite(sprite) >= 0)
        pictured.push_back(SpotOfLoadingSprite(sprite));
    for (int spot = 0; spot < 3; ++spot)
        if (sprite >= kFirstSpotCardSprite && SpotIndex(sprite - kFirstSpotCardSprite, spot) >= 0)
            pictured.push_back(SpotIndex(sprite - kFirstSpotCardSprite, spot));
    return pictured;
}

void AddSpotScenery(Context& context, const SpotLayout& spot)
{
    AddModel(context, "levels", MakeLevelShore(spot));
    AddLevelSky(context, "levels", spot);
    // The water's and the buoy's textures are the frames the level puts on them; the water's
    // vertices stay white, its frame tinted as play colours it above the surface. The engine's
    // vertex-alpha material adds the colour as it is where play's water blends it by its alpha:
    // the vertices carry the alpha in their colour, so that the water is no brighter than in play.
    const ModelFile water = LevelWaterModel(spot, {255, 255, 255, LevelWaterTint(spot.location).a}, true);
    AddModel(context, "levels", water, false);
    AddPicture(context, water.painting.fileName(), PlayedWaterFrame(spot, 0));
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
    // Above the surface play hides the lake's bottom and clears to the location's fog colour; the
    // water lies over that and over the shore mirrored in it.
    std::vector<scene::ISceneNode*> placed;
    for (const char* piece : {"sky", "upwater", "buoy"})
        placed.push_back(renderer.place(LevelModelName(spot, piece)));
    // The shore mirrored in the plane of the water, drawn first under everything else.
    scene::ISceneNode* mirrored = renderer.place(LevelModelName(spot, "upwater"));
    mirrored->setScale(core::vector3df(1, -1, 1));
    mirrored->updateAbsolutePosition(true);
    CVavorivo::SetNodeMaterialFlag(mirrored, video::EMF_BACK_FACE_CULLING, false);
    placed.push_back(mirrored);
    // The water's frame with its mip levels, as the level's frames are loaded: far off it blends
    // into even water instead of sparkling with the tile's ripples.
    video::IVideoDriver* driver = CVavorivo::s_driver;
    const bool mipMaps = driver->getOption(video::EDO_CREATE_MIP_MAPS);
    driver->setOption(video::EDO_CREATE_MIP_MAPS, true);
    scene::ISceneNode* water = renderer.place(LevelModelName(spot, "water"));
    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);
    CVavorivo::SetNodeMaterialType(water, video::EMT_TRANSPARENT_VERTEX_ALPHA, false);
    // Between mip levels too: a still picture shows the seams where one level meets the next as
    // rows of tiles across the far water.
    SmoothMipLevels(water);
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
    shot.underlay = {mirrored};
    shot.nearValue = 10.f;
    shot.farValue = 60000.f;
    const video::SColor fog = LevelDefinition[spot.location].fogColour;
    shot.background = video::SColor(255, fog.getRed(), fog.getGreen(), fog.getBlue());
    RgbaPicture picture = renderer.shoot(shot);
    for (scene::ISceneNode* node : placed)
        Renderer::unplace(node);
    return picture;
}

} // namespace render
} // namespace content
