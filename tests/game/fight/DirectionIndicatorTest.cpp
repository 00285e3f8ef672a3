// The fight's direction indicator as the player sees it in the launched game: the arrow beside the
// dial in the screen's lower corner on the side the fish pulls to, red until the device is tilted
// against the pull and green while it is, and the dial's needle turning with the tilt (white, red
// while countering). The corner is compared with reviewed pictures; with ANGLECREST_FIGHT_PICTURES
// set, it and the whole frame are written there for review.
#include "../reel/ReelRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "ApplicationShell.h"
#include "EAGLView.h"
#include "TouchScreen/CControlManager.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/PictureCompare.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace cast_test
{
namespace
{
//! The dial's middle on the landscape screen: the lower right corner, or the lower left one with
//! the reel on the right.
const int kDialX = 410;
const int kHandedDialX = 70;

//! Pixels of one colour class in a part of the picture, and their mean x.
struct Patch
{
    int count = 0;
    double meanX = 0.0;
};

class DirectionIndicatorTest : public ReelRun
{
protected:
    //! The first fish bites and is hooked, and its side runs go to that side (+1 or -1).
    void Hook(int side)
    {
        Fish* fish = Play()->m_fishes.at(0);
        fish->SetActive(true);
        fish->SetVisible(true);
        fish->m_position = Angler()->m_fishingLine->m_points[FishingLine::kLure];
        Angler()->m_hasBite = true;
        m_fight = new FSStruggle();
        fish->SetState(m_fight);
        RunTo(side);
        Frame();
        Tilt(0.f);
        CControlManager::GetInstance()->OnAccelerate(irr::core::vector3df(0.f, 0.f, -20.f / 30.f));
        Frame();
        Tilt(0.f);
        Play()->m_safeLine = true;
    }

    //! Every move of the pattern a run to that side.
    void RunTo(int side)
    {
        for (int& move : m_fight->m_pattern)
            move = side > 0 ? 1 : 0;
    }

    //! Frames until the fish pulls to that side; false when it never does.
    bool PullTo(int side)
    {
        Fish* fish = Play()->m_fishes.at(0);
        for (int frame = 0; frame < 400; ++frame)
        {
            if (m_fight->m_subState == FSStruggle::kPushSide && fish->m_pullSpeed * static_cast<float>(side) > 0.f)
                return true;
            fish->m_energy = 100.f;
            Frame();
        }
        return false;
    }

    //! The device held tilted sideways (the reading the reeling state turns the dial by), for the
    //! next frames.
    static void Tilt(float leftRight)
    {
        // The sideways reading is the sample's y, negated in orientation 3.
        const float y = lastOrientation == 4 ? leftRight : -leftRight;
        CControlManager* input = CControlManager::GetInstance();
        input->OnAccelerate(irr::core::vector3df(0.f, y, 0.f));
        input->OnAccelerate(irr::core::vector3df(0.f, y, 0.f));
    }

    //! Frames with the device so tilted, long enough for the indicator's turns and colours to settle.
    void Hold(float leftRight)
    {
        for (int frame = 0; frame < 45; ++frame)
        {
            Tilt(leftRight);
            Play()->m_fishes.at(0)->m_energy = 100.f;
            Frame();
        }
    }

    //! The frame as the player sees it; its lower corner around the dial at x (the indicator) is
    //! written for review when asked for and compared with the reviewed picture of that name.
    bool Screen(const std::string& name, int dialX)
    {
        std::string error;
        if (!g_window || !g_window->readPicture(m_picture, lastOrientation, &error))
        {
            ADD_FAILURE() << "the frame could not be read: " << error;
            return false;
        }
        host::ViewPicture corner;
        const int x0 = std::max(0, std::min(dialX - kCornerW / 2, m_picture.width - kCornerW));
        corner.width = kCornerW;
        corner.height = kCornerH;
        for (int y = kCornerTop; y < kCornerTop + kCornerH; ++y)
        {
            const auto row = m_picture.rgb.begin() + (y * m_picture.width + x0) * 3;
            corner.rgb.insert(corner.rgb.end(), row, row + kCornerW * 3);
        }
        const std::string shot = m_shots.path(name + ".png");
        EXPECT_TRUE(corner.writePng(shot, &error)) << error;
        if (const char* review = std::getenv("ANGLECREST_FIGHT_PICTURES"))
        {
            EXPECT_TRUE(corner.writePng(std::string(review) + "/" + name + ".png", &error)) << error;
            EXPECT_TRUE(m_picture.writePng(std::string(review) + "/" + name + "_screen.png", &error)) << error;
        }
        // At most 2 % of the corner's pixels may differ by more than 2 %.
        const long differing =
            test_support::differingPixels(shot, std::string(ANGLECREST_FIXTURES_DIR) + "/fight/" + name + ".png", "2%");
        EXPECT_GE(differing, 0) << "no reviewed picture " << name;
        EXPECT_LE(differing, kCornerW * kCornerH / 50) << name;
        return true;
    }

    //! The pixels of columns x0 to x1 (exclusive) and rows 225 to 300 that the test says are of
    //! the class.
    template <class Class> Patch Find(int x0, int x1, Class inClass) const
    {
        Patch patch;
        double sumX = 0.0;
        for (int y = 225; y < 300; ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, m_picture.width); ++x)
            {
                const uint8_t* p = &m_picture.rgb[static_cast<size_t>((y * m_picture.width + x) * 3)];
                if (inClass(p[0], p[1], p[2]))
                {
                    ++patch.count;
                    sumX += x;
                }
            }
        patch.meanX = patch.count ? sumX / patch.count : 0.0;
        return patch;
    }

    static bool Red(int r, int g, int b) { return r >= 180 && g <= 70 && b <= 70; }
    static bool Green(int r, int g, int b) { return g >= 180 && r <= 90 && b <= 90; }
    static bool White(int r, int g, int b) { return r >= 215 && g >= 215 && b >= 215; }

    //! Checks the indicator around the dial's middle at x: the arrow on the pull's side in the
    //! expected colour and nothing of it on the other; the needle white and at rest, or red and
    //! turned away from the arrow.
    void ExpectIndicator(int dialX, int side, bool countered)
    {
        // The arrow spans 32 to 66 pixels beside the dial's middle, the needle up to 33 either way;
        // a stray bubble covers 16 pixels.
        const auto beside = [&](int towards, auto inClass)
        { return towards > 0 ? Find(dialX + 36, dialX + 70, inClass) : Find(dialX - 69, dialX - 35, inClass); };
        const auto arrowColour = countered ? Green : Red;
        const auto wrongColour = countered ? Red : Green;
        const Patch arrow = beside(side, arrowColour);
        EXPECT_GE(arrow.count, 100) << "no arrow on the pull's side";
        EXPECT_LE(beside(side, wrongColour).count, 20);
        EXPECT_LE(beside(-side, Red).count + beside(-side, Green).count, 20) << "an arrow on the other side";

        const Patch needle = Find(dialX - 30, dialX + 30, countered ? Red : White);
        EXPECT_GE(needle.count, 30) << "no needle";
        if (countered)
        {
            // Tilted against the pull, the needle leans away from the arrow.
            EXPECT_LT((needle.meanX - dialX) * side, -8.0) << "mean x " << needle.meanX;
        }
        else
        {
            EXPECT_NEAR(needle.meanX, dialX, 4.0);
        }
        EXPECT_LE(Find(dialX - 30, dialX + 30, countered ? White : Red).count, 20);
    }

    //! The part of the screen the reviewed pictures show: 150 x 90 pixels from row 215 round the dial.
    static constexpr int kCornerW = 150;
    static constexpr int kCornerH = 90;
    static constexpr int kCornerTop = 215;

    FSStruggle* m_fight = nullptr;
    host::ViewPicture m_picture;
    test_support::TempFolder m_shots;
};

TEST_F(DirectionIndicatorTest, TheArrowShowsThePullsSideRedUntilCounteredAndTheDialTurnsWithTheTilt)
{
    CastToReeling();
    Hook(1);
    const struct
    {
        int side;
        int orientation;
        bool handed;
    } cases[] = {{1, 3, false}, {-1, 3, false}, {1, 4, false}, {-1, 3, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("side " + std::to_string(c.side) + " orientation " + std::to_string(c.orientation) +
                     (c.handed ? " handed" : ""));
        g_eaglView->setOrientation(c.orientation);
        m_game->m_settings.m_reelSide = c.handed ? 1 : 0;
        // The next move is a run to the case's side.
        RunTo(c.side);
        m_fight->m_moveDuration = 0;
        ASSERT_TRUE(PullTo(c.side));
        const std::string name = std::string(c.side > 0 ? "right" : "left") + "_" + std::to_string(c.orientation) +
                                 (c.handed ? "_handed" : "");
        const int dialX = c.handed ? kHandedDialX : kDialX;

        // The device level: not countered.
        Hold(0.f);
        ASSERT_TRUE(Screen(name + "_pulling", dialX));
        ASSERT_GT(Play()->m_fishes.at(0)->m_pullSpeed * static_cast<float>(c.side), 0.f);
        ExpectIndicator(dialX, c.side, false);

        // Tilted well against the pull: countered.
        Hold(0.3f * static_cast<float>(c.side));
        ASSERT_TRUE(Screen(name + "_countered", dialX));
        ASSERT_GT(Play()->m_fishes.at(0)->m_pullSpeed * static_cast<float>(c.side), 0.f);
        EXPECT_TRUE(PSReeling::Countered(Play()->m_fishes.at(0)->m_pullSpeed));
        ExpectIndicator(dialX, c.side, true);
    }
    g_eaglView->setOrientation(3);
    m_game->m_settings.m_reelSide = 0;
}
} // namespace
} // namespace cast_test
