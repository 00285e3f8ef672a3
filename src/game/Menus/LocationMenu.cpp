/*
 * Draws a map layer for the menus, with everything shifted right by m_offset. From back to front
 * it draws an under-map frame, the behind animations, the main map frame, the front animations, a
 * bird and three cloud rows. AddMapAnimation sorts records into four lists, split into behind or
 * front and looping or random. Looping records play every frame; in each random list one record at
 * a time plays once, and a new one is picked at a random index after a random interval. Render
 * both advances and draws the random animations, the bird and the clouds, so their timing follows
 * render calls and the millisecond clock; the bird and clouds stand still while the game is
 * paused. A separate water-map scene node hangs hidden under the scene root, with an unlit
 * vertex-alpha material, and can be shown, moved along X, retextured, UV-scrolled and removed.
 */
#include "Menus/LocationMenu.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "Levels/LevelServices.h"
#include "Rendering/MeshTexCoords.h"
#include "SMaterial.h"

namespace
{
// The bird waits 240000 to 480000 ms (four to eight minutes). Front random animations switch every
// 3 to 6 seconds, behind ones every 6 to 12.
const int kBirdMinDelay = 240000;
const int kBirdMaxDelay = 480000;
const int kFrontMinInterval = 3000;
const int kFrontMaxInterval = 6000;
const int kBehindMinInterval = 6000;
const int kBehindMaxInterval = 12000;
const int kCloudRowHeight = 70;
// Pixels per render for the cloud rows; row i sits at y 70(i + 1), so lower rows move faster.
const float kCloudSpeeds[3] = {0.25f, 0.5f, 0.75f};

bool GamePaused()
{
    // With no game instance, nothing counts as paused.
    const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    return game && game->m_paused;
}

ASprite* GameSprite(int id)
{
    return CSingletonFast<AnglecrestGame>::s_instance->GetSprite(id);
}

//! The sprite's playback of the animation has reached its last frame (or the animation is empty).
bool AtLastFrame(const MapAnimation& record)
{
    const ASprite::Anim& anim = record.sprite->m_anims[static_cast<size_t>(record.animation)];
    return anim.current >= anim.aframeCount - 1;
}

void Draw(const MapAnimation& record, int offset, bool loop, int alpha)
{
    record.sprite->PaintAnimation(record.animation, record.x + offset, record.y, 0, record.transform, loop, 100, 100, 0,
                                  0, alpha);
}

//! The scene-file mesh nodes of the subtree, the node itself included, depth first.
irr::core::array<irr::scene::ISceneNode*> WaterMeshes(irr::scene::ISceneNode* node)
{
    irr::core::array<irr::scene::ISceneNode*> meshes;
    if (node)
        node->getSceneNodesFromType(level::kMeshNode, meshes);
    return meshes;
}
} // namespace

LocationMenu::BirdFlight::BirdFlight()
    : paths{{-50, -50, 0, 370, 0, 0, 1, 1},
            {530, -50, 0, 370, 1, 2, -1, 1},
            {-50, 370, 0, -50, 0, 2, 1, -1},
            {530, 370, 0, -50, 1, 2, -1, -1}},
      x(0.0f), y(0.0f), path(2), nextFlight(0), flying(false), minDelay(kBirdMinDelay), maxDelay(kBirdMaxDelay)
{
}

LocationMenu::LocationMenu()
    : m_mainMapSprite(nullptr), m_mainMapFrame(0), m_underMapSprite(nullptr), m_underMapFrame(0), m_offset(0),
      m_alpha(255), m_frontIndex(0), m_frontStart(GetCurrentTimeMiliseconds()),
      m_frontInterval(getRand(kFrontMinInterval, kFrontMaxInterval)), m_behindIndex(0),
      m_behindStart(GetCurrentTimeMiliseconds()),
      m_behindInterval(getRand(kFrontMinInterval, kFrontMaxInterval)), m_cloudX{-15.0f, -25.0f, -35.0f},
      m_bird(new BirdFlight()), m_cloudsOn(false), m_birdsOn(false), m_waterAnimation(nullptr), m_waterMapNode(nullptr)
{
}

LocationMenu::~LocationMenu()
{
    // The bird flight is owned by this layer.
    delete m_bird;
}

void LocationMenu::SetMainMap(ASprite* sprite, int frame)
{
    m_mainMapSprite = sprite;
    m_mainMapFrame = frame;
}

void LocationMenu::SetUnderMap(ASprite* sprite, int frame)
{
    m_underMapSprite = sprite;
    m_underMapFrame = frame;
}

void LocationMenu::AddMapAnimation(ASprite* sprite, int animation, int x, int y, int transform, bool loops, bool behind)
{
    // Only animations the sprite has: the drawing reads the sprite's playback of each one.
    if (!sprite || animation < 0 || animation >= sprite->m_animCount ||
        static_cast<size_t>(animation) >= sprite->m_anims.size())
        return;
    // Each record is kept by value in one of the four lists, chosen by behind and loops.
    const MapAnimation record{sprite, animation, x, y, transform, loops};
    if (behind)
        (loops ? m_behindLooping : m_behindRandom).push_back(record);
    else
        (loops ? m_frontLooping : m_frontRandom).push_back(record);
}

void LocationMenu::SetWaterMapNode(irr::scene::ISceneNode* node)
{
    // Passing null only clears the pointer.
    m_waterMapNode = node;
    if (!node)
        return;
    // The node is added to the scene root hidden, until SetWaterMapNodeVisible shows it.
    CVavorivo::s_scene->getRootSceneNode()->addChild(node);
    node->setVisible(false);

    irr::video::SMaterial material;
    // Material 0 of each mesh node is replaced by an unlit one that blends by vertex alpha.
    material.setMaterialType(irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    material.setFlag(irr::video::EMF_LIGHTING, false);
    const irr::core::array<irr::scene::ISceneNode*> meshes = WaterMeshes(node);
    for (irr::u32 i = 0; i < meshes.size(); ++i)
        if (meshes[i]->getMaterialCount() > 0)
            meshes[i]->getMaterial(0) = material;
}

void LocationMenu::SetWaterMapNodeVisible(bool visible)
{
    if (m_waterMapNode)
        m_waterMapNode->setVisible(visible);
}

void LocationMenu::MoveWaterMapNode(int x)
{
    if (!m_waterMapNode)
        return;
    irr::core::vector3df position = m_waterMapNode->getPosition();
    position.X = static_cast<float>(x);
    m_waterMapNode->setPosition(position);
    // Only X changes; the absolute transform is updated at once, so the new X holds before the
    // next draw.
    m_waterMapNode->updateAbsolutePosition(true);
}

void LocationMenu::SetUV(float du, float dv)
{
    const irr::core::array<irr::scene::ISceneNode*> meshes = WaterMeshes(m_waterMapNode);
    for (irr::u32 i = 0; i < meshes.size(); ++i)
    {
        irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(meshes[i])->getMesh();
        if (mesh && mesh->getMeshBufferCount() > 0)
            ScrollTexCoords(mesh->getMeshBuffer(0), du, dv);
    }
}

void LocationMenu::SetWaterMapNodeTexture(irr::video::ITexture* texture)
{
    const irr::core::array<irr::scene::ISceneNode*> meshes = WaterMeshes(m_waterMapNode);
    for (irr::u32 i = 0; i < meshes.size(); ++i)
        meshes[i]->setMaterialTexture(0, texture);
}

void LocationMenu::RemoveWaterMapNode()
{
    if (!m_waterMapNode)
        return;
    // remove detaches the node from the scene, and drop releases this layer's reference. The
    // pointer is cleared, so a second call does nothing.
    m_waterMapNode->remove();
    m_waterMapNode->drop();
    m_waterMapNode = nullptr;
}

void LocationMenu::RenderUnder()
{
    if (m_underMapSprite)
        m_underMapSprite->PaintFrame(m_underMapFrame, m_offset, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void LocationMenu::Render(int alpha)
{
    // Painter's order, back to front; each random list is advanced just before it is drawn.
    if (!m_behindRandom.empty())
    {
        UpdateBehindAnimation();
        DrawRandom(m_behindRandom, m_behindIndex, alpha);
    }
    DrawLooping(m_behindLooping, alpha);
    if (m_mainMapSprite)
        m_mainMapSprite->PaintFrame(m_mainMapFrame, m_offset, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    DrawLooping(m_frontLooping, alpha);
    if (!m_frontRandom.empty())
    {
        UpdateAnimation();
        DrawRandom(m_frontRandom, m_frontIndex, alpha);
    }
    if (m_birdsOn)
    {
        UpdateBirds();
        const BirdPath& path = m_bird->paths[m_bird->path];
        // The bird's transform combines both flag fields of its current path.
        GameSprite(kBirdSprite)
            ->PaintAnimation(0, static_cast<int>(m_bird->x) + m_offset, static_cast<int>(m_bird->y),
                             path.flagsA | path.flagsB, 0, true, 100, 100, 0, 0, alpha);
    }
    if (m_cloudsOn)
        RenderClouds(255);
}

void LocationMenu::RenderClouds(int alpha)
{
    // Each row moves only while unpaused, and jumps back to kCloudRestart once it reaches
    // kCloudWrap.
    if (!GamePaused())
        for (int i = 0; i < 3; ++i)
            m_cloudX[i] = m_cloudX[i] < kCloudWrap ? m_cloudX[i] + kCloudSpeeds[i] : kCloudRestart;
    ASprite* clouds = GameSprite(kCloudSprite);
    for (int i = 0; i < 3; ++i)
    {
        const int x = static_cast<int>(m_cloudX[i]) + m_offset;
        const int y = kCloudRowHeight * (i + 1);
        // Each row is two frames, 2i and 2i + 1, painted at the same place.
        clouds->PaintFrame(2 * i, x, y, 0, 0, 0, 0, alpha, 0, 100, 100, 0, 0);
        clouds->PaintFrame(2 * i + 1, x, y, 0, 0, 0, 0, alpha, 0, 100, 100, 0, 0);
    }
}

void LocationMenu::UpdateRandom(const std::vector<MapAnimation>& list, int& index, irr::u32& start, int& interval,
                                int minInterval, int maxInterval)
{
    const irr::u32 now = GetCurrentTimeMiliseconds();
    // A switch needs a non-empty list, more than interval ms since start, and the current record
    // at its last frame. With start 10000 and interval 4000, 14000 is too early; at 14001 a
    // finished record is replaced.
    if (list.empty() || now - start <= static_cast<irr::u32>(interval) ||
        !AtLastFrame(list[static_cast<size_t>(index)]))
        return;
    start = now;
    interval = getRand(minInterval, maxInterval);
    index = getRand(0, static_cast<int>(list.size()) - 1);
    const MapAnimation& next = list[static_cast<size_t>(index)];
    // The new pick restarts at frame 0, even when the same index is drawn again.
    next.sprite->m_anims[static_cast<size_t>(next.animation)].current = 0;
}

void LocationMenu::UpdateAnimation()
{
    UpdateRandom(m_frontRandom, m_frontIndex, m_frontStart, m_frontInterval, kFrontMinInterval, kFrontMaxInterval);
}

void LocationMenu::UpdateBehindAnimation()
{
    UpdateRandom(m_behindRandom, m_behindIndex, m_behindStart, m_behindInterval, kBehindMinInterval,
                 kBehindMaxInterval);
}

void LocationMenu::DrawRandom(const std::vector<MapAnimation>& list, int index, int alpha) const
{
    const MapAnimation& record = list[static_cast<size_t>(index)];
    // A finished record is not drawn again until UpdateRandom replaces it, and it is played
    // without looping.
    if (!AtLastFrame(record))
        Draw(record, m_offset, false, alpha);
}

void LocationMenu::DrawLooping(const std::vector<MapAnimation>& list, int alpha) const
{
    for (const MapAnimation& record : list)
        if (record.loops)
            Draw(record, m_offset, true, alpha);
}

void LocationMenu::UpdateBirds()
{
    if (GamePaused())
        return;
    BirdFlight& bird = *m_bird;
    const irr::u32 now = GetCurrentTimeMiliseconds();
    // A flight starts once now - nextFlight exceeds maxDelay. After a landing at T with a delay of
    // 300000, the next flight starts after T + 780000.
    if (static_cast<int>(now - bird.nextFlight) > bird.maxDelay)
        bird.flying = true;
    if (!bird.flying)
        return;
    const BirdPath& path = bird.paths[bird.path];
    bird.x += static_cast<float>(path.stepX);
    bird.y += static_cast<float>(path.stepY);
    // The flight ends when y comes within one pixel of the path's end Y; x is not checked.
    const int distance = static_cast<int>(bird.y - static_cast<float>(path.endY));
    if (distance < -1 || distance > 1)
        return;
    bird.flying = false;
    bird.x = static_cast<float>(path.startX);
    bird.y = static_cast<float>(path.startY);
    bird.nextFlight = static_cast<irr::u32>(getRand(bird.minDelay, bird.maxDelay)) + now;
    // One of the four paths is picked for the next flight.
    bird.path = getRand(0, 3);
}
