// The map animation layer with sprites made in memory, a recording driver and the virtual clock:
// where its animations go, the random replays, the bird's flights, the clouds, what the alpha
// fades, and its water surface built in code.
#include "MenuTestNodes.h"

#include "CVavorivo.h"
#include "ISceneManager.h"
#include "Menus/LocationMenu.h"
#include "support/GameObject.h"
#include "support/NullDriverScene.h"
#include "support/StubTexture.h"
#include "support/TempFolder.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using menu_test::kDummy;
using menu_test::kMesh;
using menu_test::MakeSprite;
using menu_test::SetClockMs;
using menu_test::TestNode;

// Module sizes that tell the sprites' draws apart.
const int kMapSize = 40;
const int kAnimSize = 4;
const int kBirdSize = 6;
const int kCloudSize = 10;

struct Draw
{
    int x, y, size, alpha;
};

// A null driver that records every textured rectangle the sprites draw.
class DrawRecorder : public irr::video::CNullDriver
{
public:
    DrawRecorder() : CNullDriver(nullptr, irr::core::dimension2d<irr::s32>(480, 320)) {}
    void draw2DRectangle(const irr::core::rect<irr::s32>& destination, const irr::core::rect<irr::s32>&,
                         const irr::video::SColor* colors, const irr::core::rect<irr::s32>*) override
    {
        draws.push_back({destination.UpperLeftCorner.X, destination.UpperLeftCorner.Y, destination.getWidth(),
                         static_cast<int>(colors[0].getAlpha())});
    }
    std::vector<Draw> Of(int size) const
    {
        std::vector<Draw> found;
        for (const Draw& d : draws)
            if (d.size == size)
                found.push_back(d);
        return found;
    }
    std::vector<Draw> draws;
};

class LocationMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The virtual clock goes on from the real one, where the framework clock started counting.
        host::Clock::useVirtual(host::Clock::nowMicros());
        setRand(1234);
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = scene.smgr;
        bird = Loaded(LocationMenu::kBirdSprite, MakeSprite(1, {2}, kBirdSize));
        clouds = Loaded(LocationMenu::kCloudSprite, MakeSprite(6, {}, kCloudSize));
        map = Textured(MakeSprite(2, {}, kMapSize));
        anims = Textured(MakeSprite(1, {3, 100, 3}, kAnimSize));
        layer.reset(new LocationMenu());
    }
    void TearDown() override
    {
        layer.reset();
        CVavorivo::s_driver = nullptr;
        CVavorivo::s_scene = nullptr;
        driver->drop();
        host::Clock::useMonotonic();
    }

    ASprite* Textured(ASprite* sprite)
    {
        sprite->SetTexture(&texture);
        owned.emplace_back(sprite);
        return sprite;
    }
    ASprite* Loaded(int id, ASprite* sprite)
    {
        sprite->SetTexture(&texture);
        menu_test::SpriteSlots::Put(game.game, id, sprite);
        return sprite;
    }
    //! Lets ms pass on the framework clock.
    static void Pass(unsigned int ms) { SetClockMs(GetCurrentTimeMiliseconds() + ms); }

    test_support::TempFolder folder;
    test_support::GameObject game{folder.path("Documents")};
    test_support::NullDriverScene scene;
    DrawRecorder* driver = new DrawRecorder();
    test_support::StubTexture texture;
    std::vector<std::unique_ptr<ASprite>> owned;
    ASprite* bird = nullptr;
    ASprite* clouds = nullptr;
    ASprite* map = nullptr;
    ASprite* anims = nullptr;
    std::unique_ptr<LocationMenu> layer;
};

TEST_F(LocationMenuTest, AnimationsGoToTheirListAndOnlyThoseTheSpriteHas)
{
    struct Case
    {
        int animation;
        bool loops, behind;
        const std::vector<MapAnimation>* list;
    };
    const Case cases[] = {{0, false, false, &layer->m_frontRandom},
                          {1, true, false, &layer->m_frontLooping},
                          {2, false, true, &layer->m_behindRandom},
                          {0, true, true, &layer->m_behindLooping}};
    for (const Case& c : cases)
    {
        layer->AddMapAnimation(anims, c.animation, 10, 20, 3, c.loops, c.behind);
        ASSERT_EQ(1u, c.list->size());
        const MapAnimation& added = c.list->back();
        EXPECT_EQ(anims, added.sprite);
        EXPECT_EQ(c.animation, added.animation);
        EXPECT_EQ(10, added.x);
        EXPECT_EQ(20, added.y);
        EXPECT_EQ(3, added.transform);
        EXPECT_EQ(c.loops, added.loops);
    }
    // Animation numbers the sprite does not have, and no sprite at all, add nothing.
    for (int animation : {3, 4, -1})
        for (bool behind : {false, true})
            layer->AddMapAnimation(anims, animation, 0, 0, 0, false, behind);
    layer->AddMapAnimation(nullptr, 0, 0, 0, 0, false, false);
    for (const Case& c : cases)
        EXPECT_EQ(1u, c.list->size());
}

TEST_F(LocationMenuTest, CloudsDriftRightOnTheirRowsAndWrapOnlyOnceAt530)
{
    layer->m_offset = 5;
    layer->m_cloudX[0] = 529.9f;
    layer->RenderClouds(200);
    EXPECT_FLOAT_EQ(530.15f, layer->m_cloudX[0]) << "below 530 it still moves";
    EXPECT_FLOAT_EQ(-24.5f, layer->m_cloudX[1]);
    EXPECT_FLOAT_EQ(-34.25f, layer->m_cloudX[2]);
    // Frames 2i and 2i + 1 of each cloud, at its x plus the offset, on rows 70, 140 and 210.
    const std::vector<Draw> drawn = driver->Of(kCloudSize);
    ASSERT_EQ(6u, drawn.size());
    const int xs[3] = {530 + 5, -24 + 5, -34 + 5};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(xs[i / 2], drawn[i].x) << i;
        EXPECT_EQ(70 * (i / 2 + 1), drawn[i].y) << i;
        EXPECT_EQ(200, drawn[i].alpha) << i;
    }
    layer->RenderClouds(255);
    EXPECT_FLOAT_EQ(-70.0f, layer->m_cloudX[0]);
    EXPECT_FLOAT_EQ(-24.0f, layer->m_cloudX[1]);

    // A paused game holds the clouds where they are, still drawn.
    game.game->m_paused = true;
    driver->draws.clear();
    layer->RenderClouds(255);
    EXPECT_FLOAT_EQ(-70.0f, layer->m_cloudX[0]);
    EXPECT_FLOAT_EQ(-24.0f, layer->m_cloudX[1]);
    EXPECT_EQ(6u, driver->Of(kCloudSize).size());
}

TEST_F(LocationMenuTest, TheBirdWaitsFliesOnePointPerFrameAndWaitsAgainAfterItsFlight)
{
    LocationMenu::BirdFlight& flight = *layer->m_bird;
    SetClockMs(480000);
    layer->UpdateBirds();
    EXPECT_FALSE(flight.flying) << "no flight before the clock passes 480000 ms";

    SetClockMs(480001);
    int steps = 0;
    float x = flight.x, y = flight.y;
    // Path 2 from the rest point (0, 0): one step of (1, -1) per call, however little time passes,
    // until y is within a pixel of the path's end at -50.
    do
    {
        layer->UpdateBirds();
        ++steps;
        if (flight.flying)
        {
            EXPECT_FLOAT_EQ(x + 1.0f, flight.x);
            EXPECT_FLOAT_EQ(y - 1.0f, flight.y);
            x = flight.x;
            y = flight.y;
        }
    } while (flight.flying && steps < 1000);
    EXPECT_EQ(49, steps);
    // The flight ends at the start of the path it flew; the next waits 240 to 480 s plus 480 s.
    EXPECT_FLOAT_EQ(-50.0f, flight.x);
    EXPECT_FLOAT_EQ(370.0f, flight.y);
    const unsigned int end = GetCurrentTimeMiliseconds();
    EXPECT_GE(flight.nextFlight, end + 240000);
    EXPECT_LE(flight.nextFlight, end + 480000);
    EXPECT_GE(flight.path, 0);
    EXPECT_LE(flight.path, 3);

    SetClockMs(flight.nextFlight + 480000);
    layer->UpdateBirds();
    EXPECT_FALSE(flight.flying);
    // A paused game keeps the bird waiting, and still once it flies.
    game.game->m_paused = true;
    Pass(1);
    layer->UpdateBirds();
    EXPECT_FALSE(flight.flying);
    game.game->m_paused = false;
    layer->UpdateBirds();
    EXPECT_TRUE(flight.flying);
    const float flyingX = flight.x, flyingY = flight.y;
    game.game->m_paused = true;
    layer->UpdateBirds();
    EXPECT_FLOAT_EQ(flyingX, flight.x);
    EXPECT_FLOAT_EQ(flyingY, flight.y);
}

TEST_F(LocationMenuTest, ALoneRandomAnimationReplaysAfterItsIntervalAndNeverBeforeItsLastFrame)
{
    struct Case
    {
        int animation; //!< 3 frames (300 ms) or 100 frames (10 s, longer than any interval)
        bool behind;
        int firstMin, firstMax, laterMin, laterMax;
    };
    const Case cases[] = {{0, false, 3000, 6000, 3000, 6000},
                          {0, true, 3000, 6000, 6000, 12000},
                          {1, false, 3000, 6000, 3000, 6000},
                          {1, true, 3000, 6000, 6000, 12000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("animation " + std::to_string(c.animation) + (c.behind ? " behind" : " in front"));
        layer.reset(new LocationMenu());
        layer->AddMapAnimation(anims, c.animation, 0, 0, 0, false, c.behind);
        ASprite::Anim& playback = anims->m_anims[static_cast<size_t>(c.animation)];
        playback.current = 0;
        playback.lastChange = 0;
        const int lastFrame = playback.aframeCount - 1;
        unsigned int& start = c.behind ? layer->m_behindStart : layer->m_frontStart;
        int& interval = c.behind ? layer->m_behindInterval : layer->m_frontInterval;

        std::vector<unsigned int> starts{start};
        std::vector<int> intervals{interval};
        unsigned int lastFrameReached = 0;
        for (int frame = 0; frame < 1200; ++frame) // one minute at 50 ms a frame
        {
            Pass(50);
            const bool atLast = playback.current >= lastFrame;
            driver->draws.clear();
            layer->Render(255);
            const bool drawn = !driver->Of(kAnimSize).empty();
            if (start != starts.back())
            {
                EXPECT_TRUE(atLast) << "restarted before its last frame";
                EXPECT_GT(start - starts.back(), static_cast<unsigned int>(intervals.back()));
                EXPECT_GE(start, lastFrameReached);
                starts.push_back(start);
                intervals.push_back(interval);
                EXPECT_TRUE(drawn) << "a restarted animation shows at once";
            }
            else if (atLast)
            {
                EXPECT_FALSE(drawn) << "a finished animation is not drawn";
                lastFrameReached = lastFrameReached ? lastFrameReached : GetCurrentTimeMiliseconds();
            }
            if (!atLast)
                lastFrameReached = 0;
        }
        ASSERT_GE(starts.size(), 4u);
        EXPECT_GE(intervals[0], c.firstMin);
        EXPECT_LE(intervals[0], c.firstMax);
        for (size_t i = 1; i < intervals.size(); ++i)
        {
            EXPECT_GE(intervals[i], c.laterMin);
            EXPECT_LE(intervals[i], c.laterMax);
        }
        // The short animation comes back on the first frame past its interval; the long one waits
        // for its last frame, which is always later than the interval.
        for (size_t i = 1; i < starts.size(); ++i)
        {
            const unsigned int gap = starts[i] - starts[i - 1];
            if (c.animation == 0)
                EXPECT_LE(gap, static_cast<unsigned int>(intervals[i - 1]) + 50);
            else
                EXPECT_GE(gap, 9900u);
        }
    }
}

TEST_F(LocationMenuTest, AlphaFadesTheAnimationsAndTheBirdButNeverTheMainImageOrTheClouds)
{
    layer->SetUnderMap(map, 1);
    layer->SetMainMap(map, 0);
    layer->AddMapAnimation(anims, 2, 1, 2, 0, true, true);
    layer->AddMapAnimation(anims, 2, 3, 4, 0, true, false);
    layer->AddClouds();
    layer->AddBirds();
    layer->m_offset = 7;
    for (int alpha : {0, 128})
    {
        SCOPED_TRACE("alpha " + std::to_string(alpha));
        driver->draws.clear();
        layer->Render(alpha);
        // Behind the main image, the main image, in front of it, the bird, the clouds.
        std::vector<int> order;
        for (const Draw& d : driver->draws)
            order.push_back(d.size);
        EXPECT_EQ((std::vector<int>{kAnimSize, kMapSize, kAnimSize, kBirdSize, kCloudSize, kCloudSize, kCloudSize,
                                    kCloudSize, kCloudSize, kCloudSize}),
                  order);
        for (const Draw& d : driver->draws)
            EXPECT_EQ(d.size == kMapSize || d.size == kCloudSize ? 255 : alpha, d.alpha) << "size " << d.size;
        EXPECT_EQ(7, driver->Of(kMapSize)[0].x);
        EXPECT_EQ(1 + 7, driver->Of(kAnimSize)[0].x);
        EXPECT_EQ(3 + 7, driver->Of(kAnimSize)[1].x);
    }
    driver->draws.clear();
    layer->RenderUnder();
    ASSERT_EQ(1u, driver->draws.size());
    EXPECT_EQ(7, driver->draws[0].x);
    EXPECT_EQ(255, driver->draws[0].alpha);

    // Without images, animations, bird or clouds nothing is drawn.
    LocationMenu empty;
    driver->draws.clear();
    empty.RenderUnder();
    empty.Render(255);
    EXPECT_TRUE(driver->draws.empty());
}

TEST_F(LocationMenuTest, TheWaterSurfaceIsHeldHiddenScrolledMovedAndLetGo)
{
    // A dummy root with two meshes, one of them under another dummy.
    TestNode* water = new TestNode(kDummy, "");
    TestNode* near = water->Add(kMesh, "", 3);
    TestNode* far = water->Add(kDummy, "")->Add(kMesh, "", 2);
    near->getMaterial(0).setMaterialType(irr::video::EMT_SOLID);
    water->grab(); // the test's own look at the node after the layer lets it go
    layer->SetWaterMapNode(water);
    EXPECT_EQ(scene.smgr->getRootSceneNode(), water->getParent());
    EXPECT_FALSE(water->isVisible());
    for (TestNode* mesh : {near, far})
    {
        EXPECT_EQ(irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA, mesh->getMaterial(0).MaterialType);
        EXPECT_FALSE(mesh->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));
    }

    const std::vector<irr::core::vector2df> before = near->TexCoords();
    layer->SetUV(0, 0);
    EXPECT_EQ(before, near->TexCoords());
    layer->SetUV(0, 0.005f);
    const std::vector<irr::core::vector2df> after = near->TexCoords();
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(before[i].X, after[i].X);
        EXPECT_EQ(before[i].Y + 0.005f, after[i].Y);
    }
    EXPECT_EQ(0.005f, far->TexCoords()[0].Y);

    water->setPosition(irr::core::vector3df(1, 2, 3));
    layer->MoveWaterMapNode(-240);
    EXPECT_EQ(irr::core::vector3df(-240, 2, 3), water->getPosition());
    EXPECT_EQ(irr::core::vector3df(-240, 2, 3), water->getAbsolutePosition());
    layer->SetWaterMapNodeVisible(true);
    EXPECT_TRUE(water->isVisible());

    // Letting go detaches it and drops the layer's reference; a second time does nothing.
    layer->RemoveWaterMapNode();
    EXPECT_EQ(nullptr, water->getParent());
    EXPECT_EQ(1, water->getReferenceCount());
    EXPECT_EQ(nullptr, layer->m_waterMapNode);
    layer->RemoveWaterMapNode();
    water->drop();

    // Without a node the water operations do nothing.
    layer->SetUV(0, 1);
    layer->MoveWaterMapNode(3);
    layer->SetWaterMapNodeVisible(true);
    layer->SetWaterMapNodeTexture(&texture);
}
} // namespace
