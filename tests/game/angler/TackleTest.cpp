// The equipped tackle read from the progress, and the clip controller over a model's timeline.
#include "Actors/AnimationManager.h"
#include "Actors/Fish.h"
#include "Actors/Gear.h"
#include "GlobalServices.h"
#include "Progress/ProgressData.h"

#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// A timeline over named clips [start, end]; choosing a clip puts the position at its start.
class ClipTimeline : public irr::scene::ITimelineController
{
public:
    // A named range of timeline positions; its length is end minus start.
    struct Clip
    {
        const char* name;
        irr::s32 start, end;
    };
    explicit ClipTimeline(std::vector<Clip> clips) : m_clips(std::move(clips)) {}

    // Makes the clip current, moves the position to its start and counts the call in m_sets, so a
    // test can tell whether a real switch happened.
    irr::s32 setClip(irr::s32 index) override
    {
        m_current = index;
        m_currentTime = m_clips[index].start;
        ++m_sets;
        return getClipLength(index);
    }
    irr::s32 setClip(const irr::c8* name) override
    {
        const irr::s32 index = getClipIndex(name);
        // A name that is not found returns -1 and counts no set.
        return index < 0 ? -1 : setClip(index);
    }
    // Linear search; when two clips share a name, the first one wins.
    irr::s32 getClipIndex(const irr::c8* name) const override
    {
        for (size_t i = 0; i < m_clips.size(); ++i)
            if (std::strcmp(m_clips[i].name, name) == 0)
                return static_cast<irr::s32>(i);
        return -1;
    }
    irr::s32 getClipCount() const override { return static_cast<irr::s32>(m_clips.size()); }
    irr::s32 getClipStart(irr::s32 index) const override { return m_clips[index].start; }
    irr::s32 getClipEnd(irr::s32 index) const override { return m_clips[index].end; }
    irr::s32 getClipLength(irr::s32 index) const override { return m_clips[index].end - m_clips[index].start; }
    irr::s32 getCurrentClipStart() const override { return getClipStart(m_current); }
    irr::s32 getCurrentClipEnd() const override { return getClipEnd(m_current); }
    irr::s32 getCurrentClipLength() const override { return getClipLength(m_current); }
    irr::s32 getCurrentClipIndex() const override { return m_current; }
    const irr::c8* getClipName(irr::s32 index) const override { return m_clips[index].name; }
    void setLoop(bool loop) override { m_loop = loop; }
    bool getLoop() const override { return m_loop; }
    void setScale(irr::f32 scale) override { m_scale = scale; }
    irr::f32 getScale() const override { return m_scale; }
    // Ranges are ignored; clips are chosen only through setClip.
    void setRange(irr::s32, irr::s32) override {}

    std::vector<Clip> m_clips;
    irr::s32 m_current = 0;
    bool m_loop = false;
    irr::f32 m_scale = 1.f;
    int m_sets = 0;
};

class ClipAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    // The timeline is handed to the animator, and then the reference from new is dropped.
    explicit ClipAnimator(ClipTimeline* timeline)
    {
        setTimelineCtrl(timeline);
        timeline->drop();
    }
    // Does nothing; the tests move time through the timeline directly.
    void animateNode(irr::scene::ISceneNode*, irr::u32) override {}
    irr::scene::ISceneNodeAnimator* createClone() override { return nullptr; }
};

class ClipTest : public ::testing::Test
{
protected:
    // Three clips: idle 0–1000 (length 1000), cast 2000–2500 (length 500) and reel 3000–3400
    // (length 400). The AnimationManager under test works over the animator.
    ClipTest()
        : timeline(new ClipTimeline({{"idle", 0, 1000}, {"cast", 2000, 2500}, {"reel", 3000, 3400}})),
          animator(new ClipAnimator(timeline)), clips(animator)
    {
    }
    ~ClipTest() override { animator->drop(); }

    ClipTimeline* timeline;
    ClipAnimator* animator;
    AnimationManager clips;
};

TEST_F(ClipTest, ClipZeroCountsAsCurrentAtFirst)
{
    // The timeline plays clip 2 before the manager chooses anything; m_sets is then reset so that
    // only the manager's own calls are counted.
    timeline->setClip(2);
    timeline->m_sets = 0;
    clips.SetCurrentAnim(0, false);
    EXPECT_EQ(timeline->m_sets, 0) << "the model keeps whatever its animator plays";
    EXPECT_EQ(clips.GetCurrentAnim(), 2) << "the timeline's clip, not the chosen one";

    // Once another clip has been chosen, clip 0 switches for real, and the position becomes idle's
    // start, 0.
    clips.SetCurrentAnim("cast", false);
    clips.SetCurrentAnim(0, false);
    EXPECT_EQ(timeline->m_current, 0) << "after another clip, clip 0 switches";
    EXPECT_EQ(timeline->getCurrentTime(), 0);
}

TEST_F(ClipTest, ChoosingTheSameClipAgainDoesNotRestartIt)
{
    clips.SetCurrentAnim(1, true);
    const int sets = timeline->m_sets;
    // Moves 300 into cast (2000–2500), so a restart would show as a changed position.
    timeline->jumpTo(2300);
    clips.SetCurrentAnim(1, true);
    EXPECT_EQ(timeline->m_sets, sets);
    EXPECT_EQ(timeline->getCurrentTime(), 2300) << "no new random start";
}

TEST_F(ClipTest, ARandomStartReachesBothEndsOfTheClip)
{
    std::set<int> starts;
    // A fixed seed makes the 4000 draws repeat on every run.
    setRand(99);
    for (int i = 0; i < 4000; ++i)
    {
        // Switching to clip 0 first makes each choice of clip 2 a new one, so it draws a fresh
        // start; choosing the same clip again keeps its place.
        clips.SetCurrentAnim(0, false);
        clips.SetCurrentAnim(2, true);
        // The frame is counted from the clip's start, so for reel (length 400) the values lie in
        // [0, 400].
        starts.insert(clips.GetCurrentAnimFrame());
    }
    EXPECT_EQ(*starts.begin(), 0);
    EXPECT_EQ(*starts.rbegin(), 400) << "the offset may equal the clip's length";
    EXPECT_GT(starts.size(), 300u);
}

TEST_F(ClipTest, AClipIsFinishedAtItsLengthAndOneBeforeOnly)
{
    clips.SetCurrentAnim("cast", false);
    struct Case
    {
        int frame;
        bool finished;
    };
    // For cast (length 500), only frames 499 and 500 count as finished; frame 501 lies past the
    // end and does not.
    for (const Case& c : {Case{0, false}, Case{498, false}, Case{499, true}, Case{500, true}, Case{501, false}})
    {
        clips.SetCurrentAnimFrame(c.frame);
        EXPECT_EQ(clips.GetCurrentAnimFrame(), c.frame);
        EXPECT_EQ(clips.IsCurrentAnimFinished(), c.finished) << c.frame;
        EXPECT_EQ(clips.IsAnimFinished(1), c.finished) << c.frame;
        EXPECT_EQ(clips.IsCurrentAnimFinished(1), c.finished) << c.frame;
    }
    // Position 999 ends "idle" (length 1000), but that is not the chosen clip.
    timeline->jumpTo(999);
    // IsAnimFinished only compares the timeline's position with clip 0's range: 999 is one before
    // idle's length.
    EXPECT_TRUE(clips.IsAnimFinished(0));
    // The current-clip check also needs clip 0 to be the chosen clip, and reel is chosen here.
    EXPECT_FALSE(clips.IsCurrentAnimFinished(0));
}

TEST_F(ClipTest, NamesLoopScaleAndAMissingClip)
{
    clips.SetCurrentAnim("reel", false);
    EXPECT_TRUE(clips.IsCurrentAnim("reel"));
    EXPECT_FALSE(clips.IsCurrentAnim("cast"));
    EXPECT_EQ(clips.GetCurrentAnimLength(), 400);
    EXPECT_EQ(clips.GetAnimLength(1), 500);
    EXPECT_EQ(clips.GetAnimsCount(), 3);
    clips.SetLoop(true);
    EXPECT_TRUE(clips.GetLoop());
    clips.SetScale(0.5f);
    EXPECT_EQ(timeline->m_scale, 0.5f);

    // A name the model lacks is logged and changes nothing.
    const int sets = timeline->m_sets;
    clips.SetCurrentAnim("jump", false);
    // Index 7 is past the three clips; neither this call nor the unknown name reaches setClip, so
    // reel (2) stays the current clip.
    clips.SetCurrentAnim(7, false);
    EXPECT_EQ(timeline->m_sets, sets);
    EXPECT_EQ(clips.m_currentAnim, 2);

    timeline->jumpTo(3100);
    // Playing again puts reel back at its start, 3000.
    clips.PlayCurrentAnim();
    EXPECT_EQ(timeline->getCurrentTime(), 3000) << "played again from its start";
}

// Each test gets fresh progress with initialised tackles. TearDown deletes both singletons, so the
// next test's Gear reads the progress again.
class GearTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        progress = ProgressData::GetInstance();
        progress->InitTackles();
    }
    void TearDown() override
    {
        delete CSingleton<Gear>::s_instance;
        delete ProgressData::s_instance;
    }

    test_support::TempFolder folder;
    test_support::GameObject object{folder.path("Documents")};
    ProgressData* progress = nullptr;
};

TEST_F(GearTest, TakesTheEquipmentFromTheProgress)
{
    // The progress is changed before Gear::GetInstance, so the Gear built here sees the raised rod
    // and reel levels.
    progress->AddTackleImprove(ProgressData::TACKLE_ROD, 0);
    progress->AddTackleImprove(ProgressData::TACKLE_REEL, 0);
    progress->AddTackleImprove(ProgressData::TACKLE_REEL, 0);
    progress->m_equippedLure = 3;
    Gear* gear = Gear::GetInstance();
    EXPECT_EQ(gear->GetRodIndex(), progress->GetTackleImprove(ProgressData::TACKLE_ROD, 0));
    EXPECT_EQ(gear->GetReelIndex(), progress->GetTackleImprove(ProgressData::TACKLE_REEL, 0));
    EXPECT_EQ(gear->GetLineIndex(), progress->GetTackleImprove(ProgressData::TACKLE_LINE, 0));
    EXPECT_EQ(gear->GetFamilyLureIndex(), 3);
    EXPECT_EQ(gear->GetRodInfo(), &RodTypes[gear->GetRodIndex()]);
    EXPECT_EQ(gear->GetReelInfo(), &ReelTypes[gear->GetReelIndex()]);
    gear->SetReelIndex(REEL_4);
    EXPECT_EQ(gear->GetReelInfo(), &ReelTypes[4]) << "a change shows at the next read";
}

TEST_F(GearTest, TheFamilysLevelPicksItsLure)
{
    Gear* gear = Gear::GetInstance();
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
    {
        gear->SetFamilyLureIndex(family);
        // A family the player does not own has level -1.
        const int level = progress->GetTackleImprove(ProgressData::TACKLE_LURE, family);
        // A family the player does not own (-1) fishes its first lure.
        const int expected = LureFamilies[family].lures[level < 0 ? 0 : level];
        EXPECT_EQ(gear->GetLureInfo(), &LureTypes[expected]) << family;
    }
    // Writes family 1's lure level directly, skipping AddTackleImprove.
    progress->m_tackle[ProgressData::TACKLE_LURE][1] = 2;
    gear->SetFamilyLureIndex(1);
    EXPECT_EQ(gear->GetLureInfo(), &LureTypes[LureFamilies[1].lures[2]]) << "level 2 fishes the third lure";
}

TEST_F(GearTest, ReelAgainstFishStrength)
{
    Gear* gear = Gear::GetInstance();
    // A copy of species 0, so its strength can be changed without touching the species table.
    FishInfo info = Fish::FishSpecies[0];
    Fish fish;
    fish.m_info = &info;
    struct Case
    {
        REEL reel;
        int strength;
        int factor;
    };
    // With REEL_2 the factor starts at 2 for strength 0 and falls by one for every two steps of
    // strength, down to -1 at strengths 5 and 6. REEL_4 gives 4 at strength 0.
    const Case cases[] = {{REEL_2, 0, 2}, {REEL_2, 1, 1},  {REEL_2, 2, 1},  {REEL_2, 3, 0},
                          {REEL_2, 4, 0}, {REEL_2, 5, -1}, {REEL_2, 6, -1}, {REEL_4, 0, 4}};
    for (const Case& c : cases)
    {
        gear->SetReelIndex(c.reel);
        info.strength = c.strength;
        EXPECT_EQ(gear->GetReelVsFishFactor(&fish), c.factor) << c.reel << " " << c.strength;
    }
}
} // namespace
