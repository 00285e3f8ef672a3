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
#include "collada/CColladaMeshSceneNode.h"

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

//! The corners of the boxes of every mesh under the root, placed as drawn.
std::vector<core::vector3df> MeshCorners(scene::ISceneNode* root)
{
    core::array<scene::ISceneNode*> meshes;
    root->getSceneNodesFromType(collada::ESNT_COLLADA_MESH, meshes);
    std::vector<core::vector3df> corners;
    for (u32 i = 0; i < meshes.size(); ++i)
    {
        core::vector3df edges[8];
        meshes[i]->getBoundingBox().getEdges(edges);
        for (core::vector3df& corner : edges)
        {
            meshes[i]->getAbsoluteTransformation().transformVect(corner);
            corners.push_back(corner);
        }
    }
    return corners;
}

//! Whether every point lies in front of the shot's camera and inside its picture, a margin of
//! kFrameMargin of the picture's half width and height in from its edges: what the spot card's
//! zoom cuts off, and a slack for the card's box, a little wider than the picture, its bob and
//! some room between the boat and the card's edge.
const float kFrameMargin = static_cast<float>(1 - 1 / kSpotCardZoom + 0.0634);
bool InFrame(const Shot& shot, const std::vector<core::vector3df>& points)
{
    const core::vector3df ahead = (shot.to - shot.from).normalize();
    const core::vector3df right = ahead.crossProduct(core::vector3df(0, 1, 0)).normalize();
    const core::vector3df up = right.crossProduct(ahead).normalize();
    const float tanY = std::tan(shot.fov / 2), tanX = tanY * float(shot.width) / float(shot.height);
    for (const core::vector3df& point : points)
    {
        const core::vector3df d = point - shot.from;
        const float depth = d.dotProduct(ahead);
        if (depth <= shot.nearValue || std::fabs(d.dotProduct(right)) > (1 - kFrameMargin) * tanX * depth ||
            std::fabs(d.dotProduct(up)) > (1 - kFrameMargin) * tanY * depth)
            return false;
    }
    return true;
}

//! The shot moved back along its line of sight and to one side, as little as it takes for the
//! points (the boat) to lie whole inside the picture; the shot as it is when no such place is
//! found within reach.
Shot Framed(const Shot& shot, const std::vector<core::vector3df>& points)
{
    const core::vector3df ahead = (shot.to - shot.from).normalize();
    const core::vector3df right = ahead.crossProduct(core::vector3df(0, 1, 0)).normalize();
    const float step = 25, farthestBack = 2000, farthestAside = 600;
    for (float back = 0; back <= farthestBack; back += step)
        for (float aside = 0; aside <= farthestAside; aside += step)
            for (const float side : {1.f, -1.f})
            {
                Shot moved = shot;
                const core::vector3df by = ahead * -back + right * (side * aside);
                moved.from += by;
                moved.to += by;
                if (InFrame(moved, points))
                    return moved;
            }
    return shot;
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

Shot LoadingShot(const SpotLayout& spot, const std::vector<core::vector3df>& boat)
{
    // From behind the boat and above it, over the boat and the open water to the far shore: the
    // boat whole in the foreground, its cabin never cut by the picture's edge.
    const models::Vec3 ahead = Bearing(spot.openWaterBearing);
    Shot shot;
    shot.from = Vec(spot.boatEnd - ahead * 750 + models::Vec3(0, 380, 0));
    shot.to = Vec(spot.boatEnd + ahead * 1800 + models::Vec3(0, -60, 0));
    shot.fov = 0.8f;
    shot.nearValue = 10.f;
    shot.farValue = 60000.f;
    const video::SColor fog = LevelDefinition[spot.location].fogColour;
    shot.background = video::SColor(255, fog.getRed(), fog.getGreen(), fog.getBlue());
    return Framed(shot, boat);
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
    std::vector<core::vector3df> deck;
    for (const char* part : {"yate_top.bdae", "yate_under.bdae"})
    {
        scene::ISceneNode* boat = renderer.place(part);
        boat->setPosition(Vec(spot.boatEnd));
        boat->setRotation(core::quaternion(turn[0], turn[1], turn[2], turn[3]));
        boat->updateAbsolutePosition(true);
        placed.push_back(boat);
        if (deck.empty())
            deck = MeshCorners(boat);
    }

    Shot shot = LoadingShot(spot, deck);
    shot.underlay = {mirrored};
    RgbaPicture picture = renderer.shoot(shot);
    for (scene::ISceneNode* node : placed)
        Renderer::unplace(node);
    return picture;
}

} // namespace render
} // namespace content
