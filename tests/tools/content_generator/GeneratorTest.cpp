// The generator program: repeatable output, subset mode, its command line, and its self-checks
// naming the item at fault.
#include "tools/ContentTestSupport.h"

#include "ASprite.h"
#include "Bundle.h"
#include "Selection.h"
#include "SelfCheck.h"
#include "SpriteShapes.h"
#include "io/IFileReadI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{
namespace fs = std::filesystem;

// Every file under the folder, by relative path.
std::map<std::string, std::string> Files(const std::string& root)
{
    // Each regular file's bytes are keyed by its path relative to root, so two folders can be
    // compared whole; folders themselves add no entry. A std::map keeps the keys sorted, so
    // equality does not depend on the order the directory walk visits files.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = test_support::readBytes(entry.path().string());
    return files;
}

TEST(Generator, TwoRunsWriteTheSameBytes)
{
    test_support::TempFolder first, second;
    // Both runs get the same arguments and differ only in their output folder, so any byte that
    // differs between them comes from the generator rather than the command line.
    ASSERT_EQ(content_test::RunGenerator("--out " + first.root()), 0);
    ASSERT_EQ(content_test::RunGenerator("--out " + second.root()), 0);
    const auto a = Files(first.root());
    const auto b = Files(second.root());
    EXPECT_GE(a.size(), 3u);
    for (const char* name : {"data", "waypoints", "spriteslib.bar"})
        EXPECT_TRUE(a.count(name)) << name;
    // Map equality compares both the set of relative paths and each file's bytes, so an extra,
    // missing or changed file in either run fails.
    EXPECT_TRUE(a == b);
}

TEST(Generator, SubsetWritesOnlyTheChosenKindsAndIds)
{
    test_support::TempFolder out;
    // Two --only flags add up. The expected result is just "data" and "spriteslib.bar", so
    // "waypoints" is not written when nothing of its kind is chosen.
    ASSERT_EQ(content_test::RunGenerator("--out " + out.root() + " --only sprites:84,110 --only textures:white.png"),
              0);
    const auto files = Files(out.root());
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.count("data") && files.count("spriteslib.bar"));
    // unzip -Z1 prints one entry name per line; sorting and joining with spaces gives a stable
    // string. Besides the chosen white.png, the archive is expected to hold buttons.png (sprite
    // 84's picture, as the self-check messages below name it) and interface.png.
    EXPECT_EQ(content_test::Output("unzip -Z1 " + out.path("data") + " | sort | tr '\\n' ' '"),
              "buttons.png interface.png white.png ");

    // The pack keeps every id in its place; the ids not chosen are empty.
    IFileReadI* reader = IFileReadI::Open(out.path("spriteslib.bar").c_str());
    ASSERT_NE(reader, nullptr);
    // Pairs of sprite id and expected frame count. The chosen ids 84 and 110 keep their 20 and 87
    // frames, while the unchosen 0, 83 and 150 read back with a count of -1.
    const std::pair<int, int> expected[] = {{84, 20}, {110, 87}, {0, -1}, {83, -1}, {150, -1}};
    for (const auto& e : expected)
    {
        // Every sprite is read from the same open reader, which is closed only after the loop.
        ASprite sprite(reader, e.first, nullptr);
        EXPECT_EQ(sprite.m_frameCount, e.second) << e.first;
    }
    IFileReadI::Close(reader);
}

TEST(Generator, BadCommandLinesStopWithStatus2)
{
    test_support::TempFolder out;
    // o ends in a space so that the flag appended after it forms a separate argument.
    const std::string o = "--out " + out.root() + " ";
    // Cases: no arguments, --out with no folder, --only with no value, an unknown kind, a kind
    // with no ids, ids with no kind, an empty id between commas, and an unknown flag. Each must
    // exit with status 2, while --help exits with 0.
    for (const std::string& args : {std::string(""), std::string("--out"), o + "--only", o + "--only nosuchkind",
                                    o + "--only sprites:", o + "--only :3", o + "--only sprites:1,,2", o + "--fast"})
        EXPECT_EQ(content_test::RunGenerator(args), 2) << args;
    EXPECT_EQ(content_test::RunGenerator("--help"), 0);
}

// A picture of 256 × 64 for the "buttons" sprite (id 84), and the sprite made wrong in one way.
struct BrokenSprite
{
    // Used only to label a failed expectation.
    const char* fault;
    // Breaks a copy of GoodButtons() in place, one change per entry.
    void (*breakIt)(content::SpriteDesc&);
    // A null finding marks a sprite that is left sound, for which no finding at all is expected.
    const char* finding;
};

// Frame f uses frame module f, which uses module f, so each of the 20 frames holds exactly one
// module sized for that frame.
content::SpriteDesc GoodButtons()
{
    content::SpriteDesc s;
    s.flags = content::SPRITE_MODULES | content::SPRITE_FRAMES | content::SPRITE_ANIMS;
    for (int f = 0; f < 20; ++f)
    {
        // Each frame as large as its role asks (the big button: 200 x 44).
        int w, h;
        content::FrameSize(84, f, w, h);
        s.modules.push_back({0, 0, w, h});
        s.fmodules.push_back({f, 0, 0, 0});
        content::SpriteFrameDesc frame;
        frame.fmoduleCount = 1;
        frame.firstFModule = f;
        frame.rect = {0, 0, w, h};
        s.frames.push_back(frame);
    }
    // Four animation frames show frames 0 to 3, and one animation runs over them. The broken cases
    // show that the first field of an animation is its animation-frame count (4 here) and the
    // first field of an animation frame is its frame.
    s.aframes = {{0, 3, 0, 0, 0}, {1, 3, 0, 0, 0}, {2, 3, 0, 0, 0}, {3, 3, 0, 0, 0}};
    s.anims = {{4, 0}};
    return s;
}

// Each entry breaks one thing. For example, index 20 points one past the 20 modules or frames
// built, and firstFModule 20 on frame 19 starts past the 20 frame modules.
const BrokenSprite kBroken[] = {
    {"sound", [](content::SpriteDesc&) {}, nullptr},
    {"module outside", [](content::SpriteDesc& s) { s.modules[3].x = 200; },
     "sprite 84 (buttons.png): module 3 lies outside its picture"},
    {"missing module", [](content::SpriteDesc& s) { s.fmodules[2].index = 20; },
     "sprite 84 (buttons.png): frame module 2 names a missing module"},
    {"frame past its list", [](content::SpriteDesc& s) { s.frames[19].firstFModule = 20; },
     "sprite 84 (buttons.png): frame 19 runs past the frame modules"},
    {"missing frame", [](content::SpriteDesc& s) { s.aframes[1].frame = 20; },
     "sprite 84 (buttons.png): animation frame 1 names a missing frame"},
    {"short animation", [](content::SpriteDesc& s) { s.anims[0].aframeCount = 3; },
     "sprite 84 (buttons.png): animation 0 is too short"},
    {"too few frames", [](content::SpriteDesc& s) { s.frames.pop_back(); },
     "sprite 84 (buttons.png): fewer frames or animations than the screens use"},
    {"small button", [](content::SpriteDesc& s) { s.frames[0].rect.width = 100; },
     "sprite 84 (buttons.png): frame 0 is smaller than 200 x 44"},
};

TEST(SelfChecks, NameTheSpriteAndWhatIsWrong)
{
    content::Selection selection;
    std::string error;
    // Limiting the checks to sprite 84 is what lets the "sound" case report nothing even though
    // this bundle holds no other sprite.
    ASSERT_TRUE(selection.add("sprites:84", error));
    for (const BrokenSprite& b : kBroken)
    {
        // Each case gets a fresh folder and bundle, so a broken sprite cannot carry into the next
        // case.
        test_support::TempFolder out;
        content::Bundle bundle(out.root());
        bundle.addPicture("buttons.png", 256, 64, "png");
        content::SpriteDesc sprite = GoodButtons();
        b.breakIt(sprite);
        bundle.setSprite(84, sprite);
        std::vector<std::string> findings;
        content::CheckSprites(bundle, selection, findings);
        if (!b.finding)
        {
            // gtest streams the message only when the expectation fails, so front() is called only
            // when findings is non-empty.
            EXPECT_TRUE(findings.empty()) << findings.front();
        }
        else
        {
            // The exact finding text must be among the findings; other findings may appear
            // alongside it.
            EXPECT_TRUE(std::find(findings.begin(), findings.end(), b.finding) != findings.end())
                << b.fault << ": " << (findings.empty() ? "no finding" : findings.front());
        }
    }

    // A whole bundle must hold every id, each with its picture.
    test_support::TempFolder out;
    content::Bundle empty(out.root());
    std::vector<std::string> findings;
    // A default Selection checks every id. An empty bundle therefore yields one finding per id
    // from 0 to 150, which is 151 in all.
    content::CheckSprites(empty, content::Selection(), findings);
    EXPECT_EQ(findings.size(), 151u);
    EXPECT_EQ(findings[150], "sprite 150 (loc_1.png) is missing from \"spriteslib.bar\"");
}
} // namespace

namespace
{
// The frame lists the tip and tutorial looks once had: four frames a look, in order, so that the
// tip's look showed its box one step in four and the tutorial's looks ran into the arrows.
int FourFramesALook(int id, int anim, int step)
{
    // For example, look 7 at step 0 gives 28 modulo the sprite's frame count. This matches the
    // sprite 146 finding below, provided that sprite has more than 28 frames.
    return (4 * anim + step) % content::ShapeOf(id).frames;
}

TEST(SelfChecks, BoxLooksShowTheirBoxOnEveryStepAndPlacedFramesStayOnScreen)
{
    std::vector<std::string> findings;
    // With the real frame lists nothing is found, so the second call starts from an empty vector.
    content::CheckBoxLooks(findings);
    EXPECT_TRUE(findings.empty()) << findings.front();

    content::CheckBoxLooks(findings, FourFramesALook);
    const auto found = [&](const std::string& finding)
    { return std::find(findings.begin(), findings.end(), finding) != findings.end(); };
    // Look 0 at step 1 gives frame 4·0+1 = 1, where the box is frame 0.
    EXPECT_TRUE(found("sprite 145 look 0 shows frame 1 at step 1, not its box (frame 0)"));
    EXPECT_TRUE(found("sprite 146 look 7 is measured by frame 28, which is no box"));

    // One step in x separates a placement that stays on the screen (445) from one that runs off
    // (451). The third case runs off at y 291.
    const struct
    {
        content::PlacedFrame placed;
        const char* fault;
    } cases[] = {
        {{110, 6, 445, 140, "next page arrow"}, ""},
        {{110, 6, 451, 140, "next page arrow"},
         "sprite 110 frame 6 (next page arrow, 30 x 30 at 451, 140) runs off the screen"},
        {{110, 6, 5, 291, "next page arrow"},
         "sprite 110 frame 6 (next page arrow, 30 x 30 at 5, 291) runs off the screen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fault, content::PlacementFault(c.placed));
}
} // namespace
