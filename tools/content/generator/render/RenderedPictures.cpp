#include "RenderedPictures.h"

#include "SpotLayout.h"
#include "SpotPictures.h"

#include "AnglerModels.h"
#include "Bundle.h"
#include "FishModels.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "game/Actors/Fish.h"
#include "WorldTables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace content
{
namespace render
{
using namespace irr;

namespace
{
constexpr int kFirstPortraitSprite = 85;
constexpr int kFirstAnglerName = 260; // the portraits follow the anglers' names

std::map<int, RgbaPicture> g_species;
std::map<int, RgbaPicture> g_portraits;
std::map<int, RgbaPicture> g_spots;
//! Drawn when its sprite is among those asked for.
std::unique_ptr<RgbaPicture> g_anyFish;

// A model alone on transparent ground, drawn larger and averaged down for smooth edges.
Shot Cutout(int width, int height, int supersample, float fov)
{
    Shot shot;
    shot.width = width;
    shot.height = height;
    shot.supersample = supersample;
    shot.transparent = true;
    shot.fov = fov;
    return shot;
}

// A fish from the side, its head to the left, filling the picture's width or height.
RgbaPicture SideView(Renderer& renderer, const std::string& model)
{
    scene::ISceneNode* root = renderer.place(model);
    core::vector3df low, high;
    MeshBox(root, low, high);
    const core::vector3df centre = (low + high) / 2.f;
    const core::vector3df size = high - low;
    Shot shot = Cutout(kSpeciesWidth, kSpeciesHeight, 3, 0.25f);
    // Room for the whole body with a margin of a tenth, seen from far off so that the side shows
    // almost flat.
    const float aspect = static_cast<float>(shot.width) / shot.height;
    const float tanHalf = std::tan(shot.fov / 2.f);
    const float distance = 1.12f * std::max(size.Y / (2.f * tanHalf), size.X / (2.f * tanHalf * aspect)) + size.Z / 2.f;
    shot.from = centre + core::vector3df(0, 0, -distance);
    shot.to = centre;
    shot.nearValue = distance / 4.f;
    shot.farValue = distance * 4.f;
    RgbaPicture picture = renderer.shoot(shot);
    Renderer::unplace(root);
    return picture;
}

// An angler's head and shoulders from the front and a little to the side.
RgbaPicture Portrait(Renderer& renderer, int angler)
{
    scene::ISceneNode* root = renderer.place(Characters[angler].model);
    Shot shot = Cutout(kPortraitWidth, kPortraitHeight, 2, 0.5f);
    shot.nearValue = 10.f;
    shot.to = core::vector3df(0, 152, 0);
    shot.from = shot.to + core::vector3df(36, 10, 150);
    RgbaPicture picture = renderer.shoot(shot);
    Renderer::unplace(root);
    return picture;
}

} // namespace

int SpeciesOf(int sprite, int frame)
{
    for (int species = 0; species < FISH_SPECIES_COUNT; ++species)
        if (Fish::FishSpecies[species].sprite == sprite && Fish::FishSpecies[species].frame == frame)
            return species;
    return -1;
}

int AnglerOf(int sprite)
{
    for (int angler = 0; angler < CHARACTER_COUNT; ++angler)
        if (Characters[angler].name - kFirstAnglerName == sprite - kFirstPortraitSprite)
            return angler;
    return -1;
}

void RenderPictures(const std::set<int>& spriteIds, const std::string& outDir)
{
    g_species.clear();
    g_portraits.clear();
    g_spots.clear();
    g_anyFish.reset();
    std::set<int> species, anglers, spots;
    for (int s = 0; s < FISH_SPECIES_COUNT; ++s)
        if (spriteIds.count(Fish::FishSpecies[s].sprite))
            species.insert(s);
    for (int id : spriteIds)
    {
        if (AnglerOf(id) >= 0)
            anglers.insert(AnglerOf(id));
        for (int spot : SpotsPictured(id))
            spots.insert(spot);
    }
    const bool anyFish = spriteIds.count(Fish::kAnyFishSprite) > 0;
    if (species.empty() && anglers.empty() && spots.empty() && !anyFish)
        return;

    // The models, generated afresh into an archive of their own, removed however this ends.
    struct Scratch
    {
        std::string folder;
        ~Scratch() { std::filesystem::remove_all(folder); }
    } scratch{outDir + "/.render"};
    {
        Selection everything;
        Bundle models(scratch.folder);
        Context context{models, everything};
        for (int s : species)
            AddModel(context, "fish", MakeFish(s));
        if (anyFish)
            AddModel(context, "fish", MakeAnyFish());
        for (int a : anglers)
            AddAngler(context, a);
        for (int spot : spots)
            AddSpotScenery(context, SpotLayouts().at(size_t(spot)));
        if (!spots.empty())
            AddBoat(context);
        models.finish(0, false);
    }
    Renderer renderer(scratch.folder + "/data");
    for (int s : species)
        g_species[s] = SideView(renderer, Fish::FishSpecies[s].model);
    if (anyFish)
        g_anyFish.reset(new RgbaPicture(SideView(renderer, kAnyFishModel)));
    for (int a : anglers)
        g_portraits[a] = Portrait(renderer, a);
    for (int spot : spots)
        g_spots[spot] = SpotPicture(renderer, SpotLayouts().at(size_t(spot)));
}

const RgbaPicture* SpeciesPicture(int species)
{
    const auto found = g_species.find(species);
    return found == g_species.end() ? nullptr : &found->second;
}

const RgbaPicture* AnyFishPicture()
{
    return g_anyFish.get();
}

const RgbaPicture* PortraitPicture(int angler)
{
    const auto found = g_portraits.find(angler);
    return found == g_portraits.end() ? nullptr : &found->second;
}

const RgbaPicture* LoadingPicture(int spot)
{
    const auto found = g_spots.find(spot);
    return found == g_spots.end() ? nullptr : &found->second;
}

} // namespace render
} // namespace content
