// Reading sprites from the pack: every field width and optional section the flag word selects,
// entries found by their offsets, and indexes checked so that bad records are left out.
#include "SpriteTestSupport.h"

#include "content/ByteWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
using namespace content;
using sprite_test::LoadFromPack;
using sprite_test::LoadOne;
using test_support::TempFolder;

// Each load case sets all three section flags, so the lists are always written and only the width
// and option flags change between cases.
const unsigned int kSections = SPRITE_MODULES | SPRITE_FRAMES | SPRITE_ANIMS;

// Fits the narrowest widths: three modules, two frames (the second naming the first), two
// animations over three animation frames.
SpriteDesc SmallSprite(unsigned int flags)
{
    SpriteDesc d;
    d.flags = flags;
    d.modules = {{1, 2, 10, 12}, {-3, 4, 8, 8}, {0, -1, 255, 1}};
    // Frame module fields are index, x, y and flags. Flag 0x10 makes the index name a frame rather
    // than a module. Here the last record names frame 0, which is how frame 1 nests frame 0.
    d.fmodules = {{0, 1, -2, 0}, {1, -5, 6, 1}, {2, 0, 0, 2}, {0, 3, 3, 0x10}};
    d.fmoduleRects = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Frame 0 draws frame modules 0 and 1, and frame 1 draws modules 2 and 3. Each frame is
    // followed by its rectangle, its second rectangle and its extra value, which the flag word may
    // leave out.
    d.frames = {{2, 0, {-1, 2, 20, 30}, {1, 0, 9, 11}, 5}, {2, 2, {4, -4, 16, 6}, {-2, 1, 7, 7}, 6}};
    // Animation frame fields are frame, time, x, y and flags. Animation 0 plays animation frames 0
    // and 1, and animation 1 plays frame 2.
    d.aframes = {{0, 3, 1, -1, 1}, {1, 1, -2, 2, 0}, {1, 30, 0, 0, 2}};
    // With SPRITE_NO_AF_START no start is stored and the loader starts every animation at 0, so
    // the description must also say 0 for ExpectLoaded to match.
    d.anims = {{2, 0}, {1, (flags & SPRITE_NO_AF_START) ? 0 : 2}};
    return d;
}

// Needs every wide field: 301 modules, 300 frame modules in one frame, 257 frames, offsets and
// sizes beyond a byte.
SpriteDesc WideSprite(unsigned int flags)
{
    SpriteDesc d;
    d.flags = flags;
    // Positions run from -300 to 0, widths are 300 and heights 1000, so none of them fits a byte.
    for (int i = 0; i < 301; ++i)
        d.modules.push_back({-300 + i, 400, 300, 1000});
    // Indexes run from 300 down to 1. The flags i & 7 never reach 0x10, so every record names a
    // module and none names a frame.
    for (int i = 0; i < 300; ++i)
        d.fmodules.push_back({300 - i, -1000, 2000 + i, i & 7});
    // A single frame holds all 300 frame modules, more than a byte can count. The second
    // rectangle's -129, 128 and 256 each sit one step outside a signed or unsigned byte.
    d.frames.push_back({300, 0, {-200, 300, 500, 600}, {-129, 128, 256, 1}, 200});
    // Frames 1 to 256 each reuse frame module 299, bringing the total to 257 frames. The first
    // animation frame can then name frame 256.
    for (int i = 1; i < 257; ++i)
        d.frames.push_back({1, 299, {i, -i, i, i}, {}, 0});
    d.aframes = {{256, 200, -1000, 2000, 3}, {0, 1, 128, -129, 0}};
    d.anims = {{2, 0}, {1, 1}};
    return d;
}

// What the sprite must hold after reading desc: fields of absent lists are 0, positions without
// their flag 0, animations without start fields start at 0.
void ExpectLoaded(const ASprite& s, const SpriteDesc& d)
{
    const unsigned int f = d.flags;
    EXPECT_EQ(s.m_flags, f);
    ASSERT_EQ(s.m_moduleCount, static_cast<int>(d.modules.size()));
    // Either position width flag means the positions were stored; with neither, every module reads
    // x and y as 0.
    const bool positions = f & (SPRITE_MODULES_XY | SPRITE_MODULES_XY_SHORT);
    for (size_t i = 0; i < d.modules.size(); ++i)
    {
        SCOPED_TRACE("module " + std::to_string(i));
        EXPECT_EQ(s.m_modules[i].x, positions ? d.modules[i].x : 0);
        EXPECT_EQ(s.m_modules[i].y, positions ? d.modules[i].y : 0);
        EXPECT_EQ(s.m_modules[i].width, d.modules[i].width);
        EXPECT_EQ(s.m_modules[i].height, d.modules[i].height);
    }
    ASSERT_EQ(s.m_fmoduleCount, static_cast<int>(d.fmodules.size()));
    for (size_t i = 0; i < d.fmodules.size(); ++i)
    {
        SCOPED_TRACE("frame module " + std::to_string(i));
        EXPECT_EQ(s.m_fmodules[i].index, d.fmodules[i].index);
        EXPECT_EQ(s.m_fmodules[i].x, d.fmodules[i].x);
        EXPECT_EQ(s.m_fmodules[i].y, d.fmodules[i].y);
        EXPECT_EQ(s.m_fmodules[i].flags, d.fmodules[i].flags);
    }
    ASSERT_EQ(s.m_frameCount, static_cast<int>(d.frames.size()));
    auto expectRect = [](const ASprite::Rect& got, const SpriteRectDesc& want, bool present)
    {
        EXPECT_EQ(got.x, present ? want.x : 0);
        EXPECT_EQ(got.y, present ? want.y : 0);
        EXPECT_EQ(got.width, present ? want.width : 0);
        EXPECT_EQ(got.height, present ? want.height : 0);
    };
    for (size_t i = 0; i < d.frames.size(); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(s.m_frames[i].fmoduleCount, d.frames[i].fmoduleCount);
        EXPECT_EQ(s.m_frames[i].firstFModule, d.frames[i].firstFModule);
        // Each frame keeps three optional parts independently: the extra value only with
        // SPRITE_FRAME_EXTRA, the rectangle unless SPRITE_SKIP_FRAME_RC, and the second rectangle
        // only with SPRITE_FRAME_RC2.
        EXPECT_EQ(s.m_frames[i].extra, (f & SPRITE_FRAME_EXTRA) ? d.frames[i].extra : 0);
        expectRect(s.m_frames[i].rect, d.frames[i].rect, !(f & SPRITE_SKIP_FRAME_RC));
        expectRect(s.m_frames[i].rect2, d.frames[i].rect2, f & SPRITE_FRAME_RC2);
    }
    ASSERT_EQ(s.m_aframeCount, static_cast<int>(d.aframes.size()));
    for (size_t i = 0; i < d.aframes.size(); ++i)
    {
        SCOPED_TRACE("animation frame " + std::to_string(i));
        EXPECT_EQ(s.m_aframes[i].frame, d.aframes[i].frame);
        EXPECT_EQ(s.m_aframes[i].time, d.aframes[i].time);
        EXPECT_EQ(s.m_aframes[i].x, d.aframes[i].x);
        EXPECT_EQ(s.m_aframes[i].y, d.aframes[i].y);
        EXPECT_EQ(s.m_aframes[i].flags, d.aframes[i].flags);
    }
    ASSERT_EQ(s.m_animCount, static_cast<int>(d.anims.size()));
    for (size_t i = 0; i < d.anims.size(); ++i)
    {
        SCOPED_TRACE("animation " + std::to_string(i));
        EXPECT_EQ(s.m_anims[i].aframeCount, d.anims[i].aframeCount);
        EXPECT_EQ(s.m_anims[i].firstAFrame, d.anims[i].firstAFrame);
        // Playback state is not in the pack, so every loaded animation starts with lastChange and
        // current at 0.
        EXPECT_EQ(s.m_anims[i].lastChange, 0);
        EXPECT_EQ(s.m_anims[i].current, 0);
    }
}

TEST(SpriteLoad, EveryFlagCombinationReadsBackWhatWasWritten)
{
    // Every 16-bit width flag together; the wide cases need all of them to hold WideSprite's
    // values.
    const unsigned int allWide = SPRITE_MODULES_XY_SHORT | SPRITE_MODULES_WH_SHORT | SPRITE_FM_OFF_SHORT |
                                 SPRITE_NFM_SHORT | SPRITE_AF_OFF_SHORT | SPRITE_AFRAMES_SHORT | SPRITE_FM_INDEX_SHORT;
    const std::pair<const char*, SpriteDesc> cases[] = {
        {"narrow", SmallSprite(kSections)},
        {"8-bit positions", SmallSprite(kSections | SPRITE_MODULES_XY)},
        {"16-bit positions", SmallSprite(kSections | SPRITE_MODULES_XY_SHORT)},
        {"both position widths", SmallSprite(kSections | SPRITE_MODULES_XY | SPRITE_MODULES_XY_SHORT)},
        {"16-bit sizes", SmallSprite(kSections | SPRITE_MODULES_WH_SHORT)},
        {"16-bit frame offsets", SmallSprite(kSections | SPRITE_MODULES_XY | SPRITE_FM_OFF_SHORT)},
        {"16-bit frame-module counts", SmallSprite(kSections | SPRITE_NFM_SHORT)},
        {"no frame rectangles", SmallSprite(kSections | SPRITE_SKIP_FRAME_RC)},
        {"second rectangles", SmallSprite(kSections | SPRITE_FRAME_RC2)},
        {"only second rectangles", SmallSprite(kSections | SPRITE_SKIP_FRAME_RC | SPRITE_FRAME_RC2)},
        {"frame-module extra byte", SmallSprite(kSections | SPRITE_FM_EXTRA_BYTE)},
        {"skipped rectangles and frame extras", SmallSprite(kSections | SPRITE_FRAME_EXTRA)},
        {"wide skipped rectangles", SmallSprite(kSections | SPRITE_FRAME_EXTRA | SPRITE_FM_OFF_SHORT)},
        {"no animation starts", SmallSprite(kSections | SPRITE_NO_AF_START)},
        {"16-bit animation offsets", SmallSprite(kSections | SPRITE_AF_OFF_SHORT)},
        {"16-bit animation frames", SmallSprite(kSections | SPRITE_AFRAMES_SHORT)},
        {"16-bit module indexes", SmallSprite(kSections | SPRITE_FM_INDEX_SHORT)},
        {"wide values", WideSprite(kSections | allWide)},
        {"everything", WideSprite(kSections | allWide | SPRITE_MODULES_XY | SPRITE_FRAME_RC2 | SPRITE_FM_EXTRA_BYTE |
                                  SPRITE_FRAME_EXTRA)},
    };
    // One folder serves every case; each case is loaded and checked on its own.
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        std::unique_ptr<ASprite> sprite = LoadOne(folder, c.second);
        ASSERT_TRUE(sprite);
        ExpectLoaded(*sprite, c.second);
    }
}

// With 8-bit fields, 0xFF and 0x80 become -1 and -128 as positions but 255 and 128 as sizes, so a
// sign mix-up shows in one direction or the other.
TEST(SpriteLoad, ByteValuesAreSignedForPositionsAndUnsignedForSizes)
{
    TempFolder folder;
    SpriteDesc d;
    d.flags = SPRITE_MODULES | SPRITE_MODULES_XY;
    d.modules = {{-1, -128, 255, 128}};
    std::unique_ptr<ASprite> sprite = LoadOne(folder, d);
    ASSERT_EQ(sprite->m_moduleCount, 1);
    EXPECT_EQ(sprite->m_modules[0].x, -1);
    EXPECT_EQ(sprite->m_modules[0].y, -128);
    EXPECT_EQ(sprite->m_modules[0].width, 255);
    EXPECT_EQ(sprite->m_modules[0].height, 128);
}

// The stored positions 5 and 6 are ignored without a position flag. Sections missing from the flag
// word keep -1, unlike a present but empty section, which reads 0.
TEST(SpriteLoad, AbsentSectionsKeepTheirCountsAtMinusOne)
{
    TempFolder folder;
    SpriteDesc modulesOnly;
    modulesOnly.flags = SPRITE_MODULES;
    modulesOnly.modules = {{5, 6, 7, 8}};
    std::unique_ptr<ASprite> sprite = LoadOne(folder, modulesOnly);
    EXPECT_EQ(sprite->m_moduleCount, 1);
    EXPECT_EQ(sprite->m_modules[0].x, 0);
    EXPECT_EQ(sprite->m_modules[0].y, 0);
    EXPECT_EQ(sprite->m_frameCount, -1);
    EXPECT_EQ(sprite->m_fmoduleCount, -1);
    EXPECT_EQ(sprite->m_aframeCount, -1);
    EXPECT_EQ(sprite->m_animCount, -1);
}

TEST(SpriteLoad, NoFramesMeansNoFrameRectanglesToRead)
{
    // With a frame count of 0 the rectangle lists are absent even with 0x2000, so the animation
    // section follows at once.
    TempFolder folder;
    // The description has no modules section, and its frame and animation lists are emptied below.
    // The two animations then serve only as markers.
    SpriteDesc d = SmallSprite(SPRITE_FRAMES | SPRITE_FRAME_RC2 | SPRITE_ANIMS);
    d.fmodules.clear();
    d.frames.clear();
    d.aframes.clear();
    // Counts of 0 with starts 7 and 9: reading 9 back proves the animation section was read from
    // where it really begins.
    d.anims = {{0, 7}, {0, 9}};
    std::unique_ptr<ASprite> sprite = LoadOne(folder, d);
    EXPECT_EQ(sprite->m_frameCount, 0);
    ASSERT_EQ(sprite->m_animCount, 2);
    EXPECT_EQ(sprite->m_anims[1].firstAFrame, 9);
}

TEST(SpriteLoad, EntriesAreFoundByTheirOffsets)
{
    // Three entries at offsets 0, 100 and 250 after the table, with filler between them.
    auto entry = [](int width)
    {
        SpriteDesc d;
        d.flags = SPRITE_MODULES;
        d.modules = {{0, 0, width, 1}};
        return EncodeSprite(d);
    };
    ByteWriter pack;
    // The table is a 16-bit entry count followed by one 32-bit offset per entry; the offsets count
    // from the end of the table.
    pack.s16(3).u32(0).u32(100).u32(250);
    std::string data = entry(11);
    // Filler of 0x55 pads each entry out to the next offset, so reading sequentially instead of
    // seeking would land on filler.
    data.resize(100, '\x55');
    data += entry(22);
    data.resize(250, '\x55');
    data += entry(33);
    pack.raw(data);

    TempFolder folder;
    const int widths[] = {11, 22, 33};
    for (int id = 0; id < 3; ++id)
    {
        std::unique_ptr<ASprite> sprite = LoadFromPack(folder, pack.bytes(), id);
        ASSERT_EQ(sprite->m_moduleCount, 1) << "entry " << id;
        EXPECT_EQ(sprite->m_modules[0].width, widths[id]) << "entry " << id;
    }
}

TEST(SpriteLoad, AHandAssembledPackReadsAsLaidOut)
{
    // tests/fixtures/sprites/two_sprites.bar, written byte by byte from the format's layout:
    //   02 00, offsets 0 and 13 (two filler bytes EE EE follow entry 0).
    //   Entry 0: version DF 05, flags 0x1, one module without position: 00, width 02, height 03.
    //   Entry 1: flags 0x12103 (modules with 8-bit positions, frames with second rectangles,
    //   animations); modules (-2, 3, 16, 255) and (5, -1, 8, 4); frame modules (0, 0, 0, 0),
    //   (1, -4, 7, 0x01), (0, 2, -3, 0x10); frames of 2 frame modules from 0 and 1 from 2, with
    //   rectangles (-4, 0, 20, 255), (0, -3, 5, 6) and second rectangles (1, 2, 3, 4),
    //   (-1, 0, 7, 8); animation frames (frame 0, 5/30 s), (1, 10/30 s, at -2, 1, flags 2),
    //   (0, 30/30 s); one animation of 3 animation frames from 0.
    const std::string path = std::string(ANGLECREST_FIXTURES_DIR) + "/sprites/two_sprites.bar";
    IFileReadI* reader = IFileReadI::Open(path.c_str());
    ASSERT_NE(reader, nullptr);
    // Both sprites come from one open reader, and the checks run after Close. The values therefore
    // live in the sprites themselves, not in the reader.
    const ASprite first(reader, 0, nullptr);
    const ASprite second(reader, 1, nullptr);
    IFileReadI::Close(reader);

    EXPECT_EQ(first.m_flags, 0x1u);
    ASSERT_EQ(first.m_moduleCount, 1);
    EXPECT_EQ(first.m_modules[0].x, 0);
    EXPECT_EQ(first.m_modules[0].width, 2);
    EXPECT_EQ(first.m_modules[0].height, 3);
    // Entry 0 sets only the modules flag, so its frame and animation sections stay at -1.
    EXPECT_EQ(first.m_frameCount, -1);
    EXPECT_EQ(first.m_animCount, -1);

    const ASprite& s = second;
    EXPECT_EQ(s.m_flags, 0x12103u);
    using Values = std::vector<int>;
    ASSERT_EQ(s.m_moduleCount, 2);
    EXPECT_EQ((Values{s.m_modules[0].x, s.m_modules[0].y, s.m_modules[0].width, s.m_modules[0].height}),
              (Values{-2, 3, 16, 255}));
    EXPECT_EQ((Values{s.m_modules[1].x, s.m_modules[1].y, s.m_modules[1].width, s.m_modules[1].height}),
              (Values{5, -1, 8, 4}));
    ASSERT_EQ(s.m_fmoduleCount, 3);
    const Values fmodules[3] = {{0, 0, 0, 0}, {1, -4, 7, 0x01}, {0, 2, -3, 0x10}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((Values{s.m_fmodules[i].index, s.m_fmodules[i].x, s.m_fmodules[i].y, s.m_fmodules[i].flags}),
                  fmodules[i])
            << "frame module " << i;
    ASSERT_EQ(s.m_frameCount, 2);
    // Each row is fmoduleCount, firstFModule, the rectangle, the second rectangle, then extra.
    // Extra is 0 because the entry's flags do not select it.
    const Values frames[2] = {{2, 0, -4, 0, 20, 255, 1, 2, 3, 4, 0}, {1, 2, 0, -3, 5, 6, -1, 0, 7, 8, 0}};
    for (int i = 0; i < 2; ++i)
    {
        const ASprite::Frame& f = s.m_frames[i];
        EXPECT_EQ((Values{f.fmoduleCount, f.firstFModule, f.rect.x, f.rect.y, f.rect.width, f.rect.height, f.rect2.x,
                          f.rect2.y, f.rect2.width, f.rect2.height, f.extra}),
                  frames[i])
            << "frame " << i;
    }
    ASSERT_EQ(s.m_aframeCount, 3);
    const Values aframes[3] = {{0, 5, 0, 0, 0}, {1, 10, -2, 1, 2}, {0, 30, 0, 0, 0}};
    for (int i = 0; i < 3; ++i)
    {
        const ASprite::AFrame& a = s.m_aframes[i];
        EXPECT_EQ((Values{a.frame, a.time, a.x, a.y, a.flags}), aframes[i]) << "animation frame " << i;
    }
    ASSERT_EQ(s.m_animCount, 1);
    EXPECT_EQ(s.m_anims[0].aframeCount, 3);
    EXPECT_EQ(s.m_anims[0].firstAFrame, 0);
}

// An id with no table entry does not end the program, unlike a damaged pack. The sprite stays
// empty, with a module count of -1 and no flags.
TEST(SpriteLoad, IdOutsideThePackLeavesTheSpriteEmpty)
{
    TempFolder folder;
    SpriteDesc d;
    d.flags = SPRITE_MODULES;
    d.modules = {{0, 0, 4, 4}};
    const std::string pack = EncodeSpritePack({EncodeSprite(d)});
    for (int id : {1, 500, -1})
    {
        std::unique_ptr<ASprite> sprite = LoadFromPack(folder, pack, id);
        EXPECT_EQ(sprite->m_moduleCount, -1) << id;
        EXPECT_EQ(sprite->m_flags, 0u) << id;
    }
}

TEST(SpriteLoad, TruncatedEntryReadsZerosPastTheEnd)
{
    TempFolder folder;
    std::string pack = EncodeSpritePack({EncodeSprite(SmallSprite(kSections))});
    // Cut inside the second module: the rest of the entry reads as 0.
    pack.resize(2 + 4 + 6 + 2 + 5);
    std::unique_ptr<ASprite> sprite = LoadFromPack(folder, pack, 0);
    ASSERT_EQ(sprite->m_moduleCount, 3);
    EXPECT_EQ(sprite->m_modules[0].width, 10);
    // Module 2 and the frame and animation counts all lie past the cut, so they read as 0 rather
    // than -1.
    EXPECT_EQ(sprite->m_modules[2].width, 0);
    EXPECT_EQ(sprite->m_frameCount, 0);
    EXPECT_EQ(sprite->m_animCount, 0);
}

// A pack of another version or with an entry table past its end: one line naming the pack, status 2.
TEST(SpriteLoadDeathTest, ADamagedPackEndsTheProgramWithOneLine)
{
    TempFolder folder;
    SpriteDesc d = SmallSprite(kSections);
    // One less than the expected version 0x05DF. The message quotes both values in hexadecimal.
    d.version = 0x05DE;
    EXPECT_EXIT(LoadOne(folder, d), ::testing::ExitedWithCode(2),
                "anglecrest: .*/spriteslib.bar is damaged \\(sprite 0 has version 0x05DE, not 0x05DF\\): run "
                "./play.sh, which rebuilds the bundle");
    const std::string pack = EncodeSpritePack({EncodeSprite(SmallSprite(kSections))});
    // Four bytes cannot hold the table, which needs 2 bytes of count plus 4 of offset for its one
    // entry.
    EXPECT_EXIT(LoadFromPack(folder, pack.substr(0, 4), 0), ::testing::ExitedWithCode(2),
                "anglecrest: .*/spriteslib.bar is damaged \\(its entry table does not fit the file\\)");
}

// Frame modules of each frame as (index, flags), and the frames of each animation's frames.
struct Shape
{
    std::vector<std::vector<std::pair<int, int>>> frames;
    std::vector<std::vector<int>> anims;
};

// The .at calls throw on an index the loader should have refused, which fails the test instead of
// reading out of range.
Shape ShapeOf(const ASprite& s)
{
    Shape shape;
    for (int f = 0; f < s.m_frameCount; ++f)
    {
        shape.frames.emplace_back();
        for (int i = 0; i < s.m_frames[f].fmoduleCount; ++i)
        {
            const ASprite::FModule& fm = s.m_fmodules.at(s.m_frames[f].firstFModule + i);
            shape.frames.back().push_back({fm.index, fm.flags});
        }
    }
    for (int a = 0; a < s.m_animCount; ++a)
    {
        shape.anims.emplace_back();
        for (int i = 0; i < s.m_anims[a].aframeCount; ++i)
            shape.anims.back().push_back(s.m_aframes.at(s.m_anims[a].firstAFrame + i).frame);
    }
    return shape;
}

TEST(SpriteLoad, RecordsWithBadIndexesAreLeftOut)
{
    struct Case
    {
        const char* name;
        std::function<void(SpriteDesc&)> spoil;
        Shape expected;
    };
    // Baseline shape of SmallSprite: frame 0 draws modules 0 and 1, and frame 1 draws module 2
    // then frame 0.
    const std::vector<std::pair<int, int>> frame0 = {{0, 0}, {1, 1}};
    const std::vector<std::pair<int, int>> frame1 = {{2, 2}, {0, 0x10}};
    // Animation 0 plays frames 0 and 1; animation 1 plays frame 1.
    const std::vector<std::vector<int>> anims = {{0, 1}, {1}};
    // A bad record is dropped on its own, except that a frame or animation whose range runs past
    // its list loses all its entries. A frame naming itself, a missing frame or a missing module
    // loses only that reference.
    const Case cases[] = {
        {"valid", [](SpriteDesc&) {}, {{frame0, frame1}, anims}},
        {"missing module", [](SpriteDesc& d) { d.fmodules[1].index = 3; }, {{{{0, 0}}, frame1}, anims}},
        {"missing frame", [](SpriteDesc& d) { d.fmodules[3].index = 2; }, {{frame0, {{2, 2}}}, anims}},
        {"frame past the frame modules", [](SpriteDesc& d) { d.frames[1].firstFModule = 3; }, {{frame0, {}}, anims}},
        {"frame naming itself", [](SpriteDesc& d) { d.fmodules[3].index = 1; }, {{frame0, {{2, 2}}}, anims}},
        {"frames naming each other",
         [](SpriteDesc& d) {
             // Frame 0 now names frame 1 while frame 1 names frame 0. The expected shape keeps
             // frame 0's reference and drops frame 1's, which would close the cycle.
             d.fmodules[1] = {1, 0, 0, 0x10};
         },
         {{{{0, 0}, {1, 0x10}}, {{2, 2}}}, anims}},
        {"no modules section", [](SpriteDesc& d) { d.flags &= ~SPRITE_MODULES; }, {{{}, {{0, 0x10}}}, anims}},
        {"animation frame naming a missing frame",
         [](SpriteDesc& d) { d.aframes[1].frame = 2; },
         {{frame0, frame1}, {{0}, {1}}}},
        {"animation past its frames",
         [](SpriteDesc& d) { d.anims[1].aframeCount = 2; },
         {{frame0, frame1}, {{0, 1}, {}}}},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteDesc d = SmallSprite(kSections);
        c.spoil(d);
        std::unique_ptr<ASprite> sprite = LoadOne(folder, d);
        const Shape got = ShapeOf(*sprite);
        EXPECT_EQ(got.frames, c.expected.frames);
        EXPECT_EQ(got.anims, c.expected.anims);
    }
}

// The deepest nesting and the number of modules a frame draws, counting each use.
std::pair<int, long long> Expansion(const ASprite& s, int frame, int depth = 1)
{
    // The depth cap stops the recursion on a cycle or an overlong chain left in the sprite,
    // reporting that depth with no modules.
    if (depth > 100)
        return {depth, 0};
    std::pair<int, long long> result = {depth, 0};
    const ASprite::Frame& fr = s.m_frames[frame];
    for (int i = 0; i < fr.fmoduleCount; ++i)
    {
        const ASprite::FModule& fm = s.m_fmodules[fr.firstFModule + i];
        // Only records flagged 0x10 recurse into the frame they name; every other record counts as
        // one drawn module.
        if (!(fm.flags & 0x10))
        {
            ++result.second;
            continue;
        }
        const std::pair<int, long long> inner = Expansion(s, fm.index, depth + 1);
        result.first = std::max(result.first, inner.first);
        result.second += inner.second;
    }
    return result;
}

TEST(SpriteLoad, NestedFramesAreBoundedInDepthAndSize)
{
    TempFolder folder;
    // A chain of 60 frames, each naming the next.
    SpriteDesc chain;
    chain.flags = SPRITE_MODULES | SPRITE_FRAMES;
    chain.modules = {{0, 0, 1, 1}};
    for (int f = 0; f < 60; ++f)
    {
        // Frame f draws only frame f + 1, and frame 59 draws module 0.
        chain.fmodules.push_back(f == 59 ? SpriteFModuleDesc{0, 0, 0, 0} : SpriteFModuleDesc{f + 1, 0, 0, 0x10});
        chain.frames.push_back({1, f, {}, {}, 0});
    }
    std::unique_ptr<ASprite> sprite = LoadOne(folder, chain);
    ASSERT_EQ(sprite->m_frameCount, 60);
    // The chain is cut near its head: from frame 40 the expansion still walks frames 40 to 59
    // whole, reaching depth 20.
    EXPECT_LE(Expansion(*sprite, 0).first, 32);
    // The far end of the chain is untouched.
    EXPECT_EQ(Expansion(*sprite, 40).first, 20);

    // Five levels of 200 uses of the next level: 200^4 modules unless bounded.
    SpriteDesc fan;
    fan.flags = SPRITE_MODULES | SPRITE_FRAMES;
    fan.modules = {{0, 0, 1, 1}};
    for (int f = 0; f < 5; ++f)
    {
        for (int i = 0; i < 200; ++i)
            fan.fmodules.push_back(f == 4 ? SpriteFModuleDesc{0, 0, 0, 0} : SpriteFModuleDesc{f + 1, 0, 0, 0x10});
        fan.frames.push_back({200, f * 200, {}, {}, 0});
    }
    sprite = LoadOne(folder, fan);
    // Frame 3 expands to 200 × 200 = 40000 modules, below the 0x10000 bound, so it stays whole
    // while frame 0 is limited.
    EXPECT_LE(Expansion(*sprite, 0).second, 0x10000);
    EXPECT_EQ(Expansion(*sprite, 3).second, 200 * 200);
}
} // namespace
