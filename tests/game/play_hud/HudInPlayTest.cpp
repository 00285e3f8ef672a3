// The play HUD in the launched game: the mission clock's still and blinking pictures and the depth
// marker's height, read back from the drawn frame against the sprite sheets' own pixels, the
// species card against a reviewed picture, the mission count clear of the aiming state's buttons,
// and the instant-win taps ending the running mission.
#include "game/play/PlayRun.h"

#include "ASprite.h"
#include "ApplicationShell.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "ISceneNode.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/PSReeling.h"
#include "Actors/PSTurning.h"
#include "GameStates/GSMissionFinished.h"
#include "HUD/HUDSupport.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/Gestures.h"
#include "support/PngFile.h"
#include "Tutorial/Tutorial.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
using play_test::PlayRun;

const int kHudSprite = 108;
const int kNoticeSprite = PSTurning::kNoticeSprite;
const std::string kFixtures = std::string(ANGLECREST_FIXTURES_DIR) + "/play_hud/";

//! An RGB picture, top row first; a sheet also keeps its alpha.
struct Pixels
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> alpha; //!< empty: every pixel opaque

    //! Whether the pixels of the w x h area at (x, y) match those of other's area at (ox, oy),
    //! every channel within 3. Only other's opaque pixels are compared (the translucent ones
    //! blend with what lies under them), and an area without any never matches.
    bool Matches(int x, int y, const Pixels& other, int ox, int oy, int w, int h) const
    {
        int compared = 0;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
            {
                const size_t o = static_cast<size_t>(oy + row) * other.width + ox + col;
                if (!other.alpha.empty() && other.alpha[o] != 255)
                    continue;
                ++compared;
                for (int c = 0; c < 3; ++c)
                {
                    const int a = rgb[(static_cast<size_t>(y + row) * width + x + col) * 3 + c];
                    if (std::abs(a - other.rgb[o * 3 + c]) > 3)
                        return false;
                }
            }
        return compared > 0;
    }
};

class HudInPlay : public PlayRun
{
protected:
    //! The play bundle with the notice sprite (the mission clock), the species card's gradients, the
    //! reel's handle and the mission scripts.
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = GenerateBundle(s_bundle->path("bundle"), "106,108,139,141", " --only missions");
    }

    //! Play at location 0 under water, the scene hidden so that only the 2D layer shows.
    void Dive()
    {
        LaunchInto(0, 0);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        delete Play()->m_tutorial;
        Play()->m_tutorial = nullptr;
        Angler()->ClearFirstAim();
        Play()->SetUnderwater(true);
        CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    }

    //! The reeling layer with the species card of that fish fully slid in.
    static void ShowCard(PSReeling& reeling, Fish& fish)
    {
        reeling.m_infoVisible = true;
        reeling.m_infoFish = &fish;
        reeling.m_infoSlide = 180.f;
    }

    //! The first entry of location 0 of that mission type, made the running one; its number.
    int RunMission(int type)
    {
        ProgressData* progress = ProgressData::GetInstance();
        int number = 0;
        while (number < 16 &&
               (!progress->GetEntry(0, number) || progress->GetEntry(0, number)->getMissionType() != type))
            ++number;
        EXPECT_NE(progress->GetEntry(0, number), nullptr) << "no entry of type " << type;
        progress->m_currentMission[0] = number;
        progress->m_missionActive = 1;
        return number;
    }

    //! The frame as the player sees it.
    Pixels Screen()
    {
        host::ViewPicture picture;
        std::string error;
        EXPECT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
        return {picture.width, picture.height, picture.rgb, {}};
    }

    //! The sprite's sheet, taken from the bundle's data archive.
    Pixels Sheet(const std::string& name)
    {
        const std::string png = m_sheets.path(name);
        EXPECT_EQ(test_support::runCommand("unzip -p " + s_bundle->path("bundle") + "/data " + name + " > " + png), 0);
        Pixels sheet;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(test_support::ReadPngRgba(png, sheet.width, sheet.height, rgba)) << name;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        {
            sheet.rgb.insert(sheet.rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                             rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
            sheet.alpha.push_back(rgba[i + 3]);
        }
        return sheet;
    }

    //! Whether frame f of the sprite (one module each) shows at (x, y), its left w columns and top
    //! h rows compared.
    bool Shows(const Pixels& screen, const Pixels& sheet, int sprite, int f, int x, int y, int w, int h)
    {
        const ASprite::Module& m = m_game->GetLoadedSprite(sprite)->m_modules[static_cast<size_t>(f)];
        return screen.Matches(x, y, sheet, m.x, m.y, std::min(w, m.width), std::min(h, m.height));
    }

    test_support::TempFolder m_sheets;
};

TEST_F(HudInPlay, TheMissionClockBlinksInTheLastThreeMinutes)
{
    Dive();
    RunMission(1);
    ProgressData* progress = ProgressData::GetInstance();
    // The clock stands where the test puts it.
    progress->m_missionPaused = 1;
    GameObjectives* mission = progress->GetEntry(0, progress->m_currentMission[0]);
    Objectives* objective = mission->GetObjective(0);
    ASSERT_NE(objective, nullptr);
    const Pixels notice = Sheet("notice.png");
    ASSERT_GT(notice.width, 0);

    struct Case
    {
        int left;
        bool still;
    };
    // The clock's picture at (330, 70), below the plate and left of the time text at x 360: frame 2
    // while three minutes or more are left, else animation 2 (the clock on a pulsing disc, frames 5
    // and 6).
    for (const Case c : {Case{180000, true}, Case{179999, false}, Case{180001, true}, Case{1000, false}})
    {
        objective->m_elapsed = objective->m_timeLimit * 60000 - c.left;
        ASSERT_EQ(mission->getCountDown(), c.left);
        Frame();
        const Pixels screen = Screen();
        const bool blinking = Shows(screen, notice, kNoticeSprite, 5, 330, 70, 28, 26) ||
                              Shows(screen, notice, kNoticeSprite, 6, 330, 70, 28, 26);
        EXPECT_EQ(Shows(screen, notice, kNoticeSprite, PSTurning::kClockFrame, 330, 70, 28, 26), c.still) << c.left;
        EXPECT_EQ(blinking, !c.still) << c.left;
    }
}

TEST_F(HudInPlay, TheSpeciesCardShowsItsNameAndItsFavouriteLureFamily)
{
    Dive();
    // A species whose favourite family is not the first: its card shows that family's picture,
    // with the name and the hook marks on the card.
    int species = 0;
    while (species < FISH_SPECIES_COUNT && Fish::FishSpecies[species].favouriteFamily.family == 0)
        ++species;
    ASSERT_LT(species, FISH_SPECIES_COUNT);
    Fish fish(&Fish::FishSpecies[species]);
    PSReeling reeling;
    ShowCard(reeling, fish);
    Frame();
    // The reeling state's layer over the frame just drawn (its reel is still faded out).
    reeling.Render(Angler());

    const long differing = DifferingFromReviewed("species_card.png", kFixtures + "species_card.png");
    EXPECT_GE(differing, 0) << "no picture to compare with";
    EXPECT_LE(differing, 480 * 320 / 1000);
}

TEST_F(HudInPlay, TheMissionCountStandsClearOfTheButtonsAndTheObjectiveNoticeOnEitherSide)
{
    LaunchInto(0, 0);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    delete Play()->m_tutorial;
    Play()->m_tutorial = nullptr;
    RunMission(0);
    PSTurning* turning = dynamic_cast<PSTurning*>(Angler()->GetCurrentState());
    ASSERT_NE(turning, nullptr);
    ASSERT_TRUE(turning->m_deckButton && turning->m_pdaButton);
    const ASprite* notice = m_game->GetLoadedSprite(kNoticeSprite);
    int deckW = 0, deckH = 0, pdaW = 0, pdaH = 0, markW = 0, markH = 0;
    HUDSupport::FrameSize(notice, PSTurning::kDeckFrame, deckW, deckH);
    HUDSupport::FrameSize(notice, PSTurning::kPdaFrame, pdaW, pdaH);
    HUDSupport::FrameSize(notice, PSTurning::kCountMarkFrame, markW, markH);
    ASSERT_GT(markW * markH * pdaW * deckW, 0);
    CFont* font = m_game->GetFont(PSTurning::kCountFont);
    ASSERT_NE(font, nullptr);
    // The widest count a mission asks for, in the count's font.
    const irr::core::stringw widest(L"20/20");
    const int textW = font->GetStringLength(widest);
    const int textH = font->GetGlyphHeight();
    ASSERT_GT(textW * textH, 0);

    for (const bool left : {false, true})
    {
        m_game->m_settings.m_reelSide = left;
        turning->OnResume(Angler(), 0);
        const irr::core::rect<int> deck = turning->m_deckButton->m_rect;
        const irr::core::rect<int> pda = turning->m_pdaButton->m_rect;
        const int top = PSTurning::StatusTop(deckW, deckH, pdaW, pdaH, left);
        const irr::core::rect<int> text = PSTurning::CountTextRect(textW, textH, top, left);
        const irr::core::rect<int> mark = PSTurning::CountMarkRect(markW, markH, text, left);
        const irr::core::rect<int> tab =
            PSTurning::StatusTabRect(PSTurning::CountShownRect(textW, textH, markW, markH, top, left), left);
        for (const irr::core::rect<int>& drawn : {text, mark, tab})
        {
            EXPECT_FALSE(drawn.isRectCollided(pda)) << "left-handed " << left;
            EXPECT_FALSE(drawn.isRectCollided(deck)) << "left-handed " << left;
            EXPECT_GE(drawn.UpperLeftCorner.X, 0) << "left-handed " << left;
            EXPECT_LE(drawn.LowerRightCorner.X, 480) << "left-handed " << left;
            EXPECT_LT(drawn.LowerRightCorner.Y, PSTurning::kNoticeTop) << "the objective notice's card covers it";
        }
        EXPECT_FALSE(text.isRectCollided(mark)) << "left-handed " << left;
    }
}

TEST_F(HudInPlay, TheSpeciesCardStandsClearOfTheReelOnEitherSide)
{
    Dive();
    Fish fish(&Fish::FishSpecies[0]);
    //! Whether each pixel of the frame differs from the bare one by more than a trace.
    const auto changed = [](const Pixels& frame, const Pixels& bare)
    {
        std::vector<bool> mask(bare.rgb.size() / 3);
        for (size_t p = 0; p < mask.size(); ++p)
            for (size_t c = 0; c < 3; ++c)
                mask[p] = mask[p] || std::abs(frame.rgb[p * 3 + c] - bare.rgb[p * 3 + c]) > 8;
        return mask;
    };
    for (const bool reelOnTheRight : {false, true})
    {
        m_game->m_settings.m_reelSide = reelOnTheRight;
        Frame();
        const Pixels bare = Screen();
        // The reel at full strength, without the card, its handle turned once round in steps (the
        // handle's picture stands 40 degrees past the reel's angle); then the card, the reel faded
        // out.
        PSReeling reel;
        reel.m_reelAlpha = 255.f;
        std::vector<bool> reelPixels;
        for (int turn = 0; turn < 360; turn += 30)
        {
            Angler()->m_reelAngle = static_cast<float>(turn + 40);
            Frame();
            reel.Render(Angler());
            const std::vector<bool> drawn = changed(Screen(), bare);
            reelPixels.resize(drawn.size());
            for (size_t p = 0; p < drawn.size(); ++p)
                reelPixels[p] = reelPixels[p] || drawn[p];
        }
        PSReeling card;
        ShowCard(card, fish);
        Frame();
        card.Render(Angler());
        const std::vector<bool> cardPixels = changed(Screen(), bare);

        long reelCount = 0, cardCount = 0, both = 0;
        for (size_t p = 0; p < reelPixels.size(); ++p)
        {
            reelCount += reelPixels[p];
            cardCount += cardPixels[p];
            both += reelPixels[p] && cardPixels[p];
        }
        EXPECT_GT(reelCount, 10000) << "the reel is drawn; right: " << reelOnTheRight;
        EXPECT_GT(cardCount, 10000) << "the card is drawn; right: " << reelOnTheRight;
        EXPECT_EQ(both, 0) << "pixels of the card over the reel; right: " << reelOnTheRight;
    }
}

TEST_F(HudInPlay, TheReelHandlesShadowFallsDownAndRightAtEveryAngle)
{
    Dive();
    Frame();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* handle = m_game->GetLoadedSprite(141);
    ASSERT_NE(handle, nullptr);
    //! The handle turned by the angle over white, drawn as the reel draws it or alone.
    const auto draw = [&](int angle, bool withShadow)
    {
        driver->beginScene2D();
        driver->draw2DRectangle(irr::video::SColor(255, 255, 255, 255), irr::core::rect<irr::s32>(0, 0, 480, 320));
        if (withShadow)
            PSReeling::PaintHandle(-35, 102, 255, angle);
        else
            handle->PaintFrame(0, -35, 102, 0, 0, 0, 0, 255, angle, 100, 100, 0, 0);
        driver->endScene2D();
        return Screen();
    };
    const auto channelsApart = [](const Pixels& a, const Pixels& b, size_t pa, size_t pb)
    {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.rgb[pa * 3 + c] - b.rgb[pb * 3 + c]));
        return most;
    };
    const Pixels white = [&]
    {
        driver->beginScene2D();
        driver->draw2DRectangle(irr::video::SColor(255, 255, 255, 255), irr::core::rect<irr::s32>(0, 0, 480, 320));
        driver->endScene2D();
        return Screen();
    }();
    // Wherever the shadow shows beside the handle, the handle covers the pixel two up and two left:
    // the shadow is the handle's own shape laid down and right, whatever the angle.
    for (int angle = 0; angle < 360; angle += 30)
    {
        const Pixels whole = draw(angle, true);
        const Pixels alone = draw(angle, false);
        long shadow = 0, misplaced = 0;
        for (int y = 2; y < alone.height; ++y)
            for (int x = 2; x < alone.width; ++x)
            {
                const size_t p = static_cast<size_t>(y) * alone.width + x;
                if (channelsApart(whole, alone, p, p) <= 8)
                    continue;
                ++shadow;
                const size_t from = p - 2 * static_cast<size_t>(alone.width) - 2;
                misplaced += channelsApart(alone, white, from, from) <= 2;
            }
        EXPECT_GT(shadow, 60) << "the shadow shows beside the handle at " << angle;
        EXPECT_LE(misplaced, shadow / 50) << "shadow pixels not down and right of the handle at " << angle;
    }
}

TEST_F(HudInPlay, TheDepthMarkerFollowsTheLureToTheGaugesEnd)
{
    Dive();
    const Pixels hud = Sheet("hud.png");
    ASSERT_GT(hud.width, 0);
    const int h = m_game->GetLoadedSprite(kHudSprite)->m_modules[7].height;
    ASSERT_EQ(h, 27) << "the cases below are for the generated marker";
    // The line stands still, so the lure stays where the test puts it.
    Angler()->m_fishingLine->SetPause(true);

    struct Case
    {
        float depth; //!< world units below the surface
        int y;
    };
    // y = depth x 0.03 + 15 while depth x 0.03 < h + 1 (28), else h + 13: the marker stops two
    // pixels above where it last stood.
    const Case cases[] = {{0.f, 15}, {350.f, 25}, {350.9f, 25}, {933.f, 42}, {934.f, 40}, {5000.f, 40}};
    for (const Case& c : cases)
    {
        Angler()->m_fishingLine->m_points[FishingLine::kLure].Y = -c.depth;
        Frame();
        const Pixels screen = Screen();
        // The marker's left column (x 70) is clear of the gauge and the texts.
        EXPECT_TRUE(Shows(screen, hud, kHudSprite, 7, 70, c.y, 3, h)) << c.depth;
        EXPECT_FALSE(Shows(screen, hud, kHudSprite, 7, 70, c.y - 1, 3, h)) << c.depth;
        EXPECT_FALSE(Shows(screen, hud, kHudSprite, 7, 70, c.y + 1, 3, h)) << c.depth;
    }
}

#ifdef ANGLECREST_TAP_CHEATS
TEST_F(HudInPlay, InstantWinEndsTheRunningMission)
{
    Dive();
    ProgressData* progress = ProgressData::GetInstance();
    const int number = RunMission(0);
    GameObjectives* mission = progress->GetEntry(0, number);
    ASSERT_FALSE(mission->getMissionDone());

    // One release to start the counters, then the win sequence at the right edge: upper region
    // y 0–100 (tapped below the PDA button, which reaches y 58), lower 220–320.
    std::string script;
    unsigned ms = 100;
    for (char region : std::string("U") + "UULLLLUU")
    {
        script += test_support::TapLines(ms, 440, region == 'U' ? 80 : 270, 50);
        ms += 100;
    }
    m_run->run(static_cast<int>(ms / 33), script);
    EXPECT_EQ(m_game->Stack().back(), "GSMissionFinished");
    ASSERT_EQ(m_game->Stack().size(), 2u);
    EXPECT_EQ(m_game->Stack().front(), "GSGame");

    // A won mission, not a tournament, its reward, no ranking.
    const GSMissionFinished* result = static_cast<GSMissionFinished*>(m_game->GetCurrentState());
    EXPECT_TRUE(result->m_success);
    EXPECT_TRUE(result->m_reportFirst);
    EXPECT_EQ(result->m_reward, mission->GetReward());
    EXPECT_TRUE(mission->getMissionDone());
    EXPECT_EQ(progress->m_missionActive, 0);
    EXPECT_EQ(progress->m_resultPending, 1);
    EXPECT_FALSE(Play()->m_instantWin);
    EXPECT_EQ(Play()->m_cheatMessage, 3);
}
#endif
} // namespace
