// The generated sprite pack and its pictures: every id loads through the sprite handler with no
// record left out and holds what the screens use; every picture loads through the engine's PNG
// loader from "data" at the size ImageMagick reads, with every module inside it; an independent
// reader agrees on the pack; each species and each angler has a rendered picture of its own.
#include "tools/ContentTestSupport.h"

#include "ASprite.h"
#include "CSpriteHandler.h"
#include "CVavorivo.h"
#include "IImage.h"
#include "ISpriteDef.h"
#include "LatinGlyphs.h"
#include "PackNames.h"
#include "SelfCheck.h"
#include "art/FrameRoles.h"
#include "game/Actors/Fish.h"
#include "io/CFileSystem.h"
#include "support/MemoryTexture.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace
{
using namespace irr;

// Textures are memory textures of the loaded image's size.
class BundleDriver : public video::CNullDriver
{
public:
    explicit BundleDriver(io::IFileSystem* fileSystem) : CNullDriver(fileSystem, core::dimension2d<s32>(320, 480)) {}
    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8*) override
    {
        return new test_support::MemoryTexture(video::ECF_A8R8G8B8, image->getDimension().Width,
                                               image->getDimension().Height);
    }
};

class PictureDef : public ISpriteDef
{
public:
    unsigned int GetSpriteCount() override { return GameData::kSpriteCount; }
    const char* GetSpriteTexture(int id) override { return GameData::GetSpritePicture(id); }
};

// Loads every sprite of the bundle once for the whole suite.
class SpriteContent : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        s_cwd = cwd;
        ASSERT_EQ(chdir(content_test::Bundle().c_str()), 0);
        s_fileSystem = io::createFileSystem();
        ASSERT_TRUE(s_fileSystem->addZipFileArchive("data", true, true));
        s_driver = new BundleDriver(s_fileSystem);
        CVavorivo::s_driver = s_driver;
        s_handler = new CSpriteHandler();
        s_handler->Init(new PictureDef());
        for (int id = 0; id < GameData::kSpriteCount; ++id)
            s_handler->SetSpriteNeeded(id, true);
        ::testing::internal::CaptureStdout();
        s_handler->RefreshSprites();
        s_log = new std::string(::testing::internal::GetCapturedStdout());
    }

    static void TearDownTestSuite()
    {
        s_handler->UnloadAllSprites();
        delete s_handler;
        CVavorivo::s_driver = nullptr;
        s_driver->drop();
        s_fileSystem->drop();
        delete s_log;
        EXPECT_EQ(chdir(s_cwd.c_str()), 0);
    }

public:
    static ASprite* Sprite(int id) { return s_handler->GetSprite(id); }

protected:
    static std::string s_cwd;
    static io::IFileSystem* s_fileSystem;
    static video::IVideoDriver* s_driver;
    static CSpriteHandler* s_handler;
    static std::string* s_log;
};

std::string SpriteContent::s_cwd;
io::IFileSystem* SpriteContent::s_fileSystem = nullptr;
video::IVideoDriver* SpriteContent::s_driver = nullptr;
CSpriteHandler* SpriteContent::s_handler = nullptr;
std::string* SpriteContent::s_log = nullptr;

TEST_F(SpriteContent, EveryIdLoadsWithItsPictureAndNothingLeftOut)
{
    EXPECT_EQ(s_log->find("left out"), std::string::npos) << *s_log;
    EXPECT_EQ(s_log->find("is not in the sprite pack"), std::string::npos) << *s_log;
    for (int id = 0; id < GameData::kSpriteCount; ++id)
    {
        ASprite* sprite = Sprite(id);
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_NE(sprite->GetTexture(), nullptr) << id;
    }
}

// Per sprite: at least these frames, animations and modules ("0..n": every index up to n).
struct CountRow
{
    int first, last;
    int frames, anims, modules;
    //! The frame count is exact (glyph sheets: one frame per glyph).
    bool exact;
};

const CountRow kCounts[] = {
    {0, 0, 4, 2, 1, false},       {1, 1, 16, 4, 0, false},      {2, 4, 4, 2, 1, false},
    {5, 5, 792, 0, 1, true},      {6, 12, 792, 0, 1, true},     {13, 13, 124, 0, 1, true},
    {14, 21, 715, 0, 1, true},    {22, 22, 122, 0, 1, true},    {23, 30, 1143, 0, 1, true},
    {31, 31, 115, 0, 1, true},    {32, 50, content::kLatinGlyphCount, 0, 1, true},
    {51, 51, 48, 0, 0, false},
    {52, 81, 1, 0, 0, false},     {82, 82, 6, 1, 0, false},     {83, 83, 4, 2, 1, false},
    {84, 84, 20, 1, 0, false},    {85, 87, 1, 0, 0, false},     {88, 88, 6, 3, 0, false},
    {89, 89, 1, 0, 0, false},     {90, 104, 2, 0, 0, false},    {105, 105, 24, 6, 0, false},
    {106, 106, 2, 0, 0, false},   {107, 107, 21, 3, 0, false},  {108, 108, 29, 4, 8, false},
    {109, 109, 25, 0, 0, false},  {110, 110, 87, 1, 16, false}, {111, 111, 16, 9, 0, false},
    {112, 126, 1, 0, 0, false},   {127, 131, 12, 3, 0, false},  {132, 136, 2, 0, 0, false},
    {137, 137, 4, 0, 0, false},   {138, 138, 6, 1, 0, false},   {139, 139, 17, 4, 0, false},
    {140, 140, 41, 3, 14, false}, {141, 141, 2, 0, 0, false},   {142, 142, 41, 5, 0, false},
    {143, 143, 4, 2, 1, false},   {144, 144, 54, 18, 0, false}, {145, 145, 4, 1, 0, false},
    {146, 146, 36, 12, 0, false}, {147, 147, 12, 3, 0, false},  {148, 148, 24, 6, 0, false},
    {149, 149, 4, 1, 0, false},   {150, 150, 2, 0, 0, false},
};

TEST_F(SpriteContent, EveryIdHoldsTheFramesAnimationsAndModulesTheScreensUse)
{
    int covered = 0;
    for (const CountRow& row : kCounts)
        for (int id = row.first; id <= row.last; ++id, ++covered)
        {
            const ASprite* s = Sprite(id);
            if (row.exact)
                EXPECT_EQ(s->m_frameCount, row.frames) << id;
            else
                EXPECT_GE(s->m_frameCount, row.frames) << id;
            EXPECT_GE(s->m_animCount < 0 ? 0 : s->m_animCount, row.anims) << id;
            EXPECT_GE(s->m_moduleCount, row.modules) << id;
        }
    EXPECT_EQ(covered, GameData::kSpriteCount);
}

const ASprite::Rect& FrameRect(const ASprite* s, int frame)
{
    return s->m_frames[frame].rect;
}

const ASprite::Module& ModuleOf(const ASprite* s, int frame)
{
    return s->m_modules[s->m_fmodules[s->m_frames[frame].firstFModule].index];
}

TEST_F(SpriteContent, SizesTheScreensRelyOn)
{
    // Full-screen pictures.
    std::vector<std::pair<int, int>> fullScreen = {{89, 0}, {140, 40}};
    for (int id = 112; id <= 126; ++id)
        fullScreen.push_back({id, 0});
    for (int id : {132, 133, 134, 135, 136, 150})
        fullScreen.insert(fullScreen.end(), {{id, 0}, {id, 1}});
    for (const auto& f : fullScreen)
    {
        const ASprite::Module& m = ModuleOf(Sprite(f.first), f.second);
        EXPECT_GE(m.width, 480) << f.first << " frame " << f.second;
        EXPECT_GE(m.height, 320) << f.first << " frame " << f.second;
    }

    const ASprite* hud = Sprite(108);
    EXPECT_EQ(hud->m_modules[0].width, hud->m_modules[0].height) << "pause button";
    const ASprite* ui = Sprite(110);
    EXPECT_EQ(ui->m_modules[15].width, 480) << "title bar";
    EXPECT_GT(200 - FrameRect(ui, 63).height - FrameRect(ui, 45).height, 0);
    EXPECT_GT(FrameRect(ui, 17).width + 8, FrameRect(ui, 16).width);
    const ASprite* pda = Sprite(140);
    EXPECT_GT(FrameRect(pda, 17).height, FrameRect(pda, 18).height);
    EXPECT_GT(FrameRect(pda, 37).height, FrameRect(pda, 38).height);
    EXPECT_GE(Sprite(139)->m_anims[1].aframeCount, 19) << "the mail notice's text appears at frame 18";

    // Glyph sheets: the space's rectangle at (0, 0), every glyph with an advance.
    for (int id = 5; id <= 50; ++id)
    {
        const ASprite* s = Sprite(id);
        EXPECT_EQ(FrameRect(s, 0).x, 0) << id;
        EXPECT_EQ(FrameRect(s, 0).y, 0) << id;
        for (int g = 0; g < s->m_frameCount; ++g)
            ASSERT_GT(s->m_frames[g].rect2.width, 0) << id << " glyph " << g;
    }
}

TEST_F(SpriteContent, PicturesHaveImageMagicksSizeAndHoldTheirModules)
{
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    std::map<std::string, std::pair<int, int>> identified;
    std::istringstream lines(content_test::Output("cd " + folder.root() + " && identify -format '%f %w %h\\n' *.png"));
    std::string name;
    int w, h;
    while (lines >> name >> w >> h)
        identified[name] = {w, h};

    std::set<std::string> pictures;
    for (int id = 0; id < GameData::kSpriteCount; ++id)
        pictures.insert(GameData::GetSpritePicture(id));
    EXPECT_EQ(pictures.size(), 118u);

    for (int id = 0; id < GameData::kSpriteCount; ++id)
    {
        const ASprite* s = Sprite(id);
        const core::dimension2d<s32>& size = s->GetTexture()->getSize();
        const std::string picture = GameData::GetSpritePicture(id);
        ASSERT_TRUE(identified.count(picture)) << picture;
        EXPECT_EQ(size.Width, identified[picture].first) << picture;
        EXPECT_EQ(size.Height, identified[picture].second) << picture;
        for (int m = 0; m < s->m_moduleCount; ++m)
        {
            const ASprite::Module& r = s->m_modules[m];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.Width && r.y + r.height <= size.Height)
                << id << " module " << m;
        }
    }
}

// Opaque pixels of a frame's module, in a picture's alpha plane (one byte a pixel, rows of width).
int OpaquePixels(const std::string& alpha, int width, const ASprite::Module& m)
{
    int count = 0;
    for (int y = m.y; y < m.y + m.height; ++y)
        for (int x = m.x; x < m.x + m.width; ++x)
            count += alpha[static_cast<size_t>(y) * width + x] != 0 ? 1 : 0;
    return count;
}

TEST_F(SpriteContent, FramesTheGameDrawsArePaintedByTheirRoleAndTheOthersAreBlank)
{
    std::vector<std::string> findings;
    content::CheckFrameRoles(findings);
    EXPECT_TRUE(findings.empty()) << findings.front();

    // Sprites with a picture of their own (a shared picture's module may be drawn for another id);
    // ImageMagick reads their alpha planes.
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    for (int id : {0, 2, 3, 4, 84, 89, 107, 109, 110, 137, 138, 139, 143, 145, 146})
    {
        const ASprite* s = Sprite(id);
        const std::string picture = folder.path(GameData::GetSpritePicture(id));
        const std::string plane = folder.path("alpha");
        ASSERT_EQ(test_support::runCommand("convert " + picture + " -alpha extract -depth 8 gray:" + plane), 0) << id;
        const std::string alpha = test_support::readBytes(plane);
        const int width = s->GetTexture()->getSize().Width;
        ASSERT_EQ(alpha.size(), static_cast<size_t>(width) * s->GetTexture()->getSize().Height) << id;
        for (int f = 0; f < s->m_frameCount; ++f)
        {
            const ASprite::Module& m = ModuleOf(s, f);
            const content::art::FrameRole* role = content::art::RoleOf(id, f);
            if (!role)
            {
                EXPECT_EQ(OpaquePixels(alpha, width, m), 0) << id << " frame " << f << " is drawn by no screen";
                continue;
            }
            // A picture, not a speck: at least a tenth of its box is painted.
            EXPECT_GT(OpaquePixels(alpha, width, m), m.width * m.height / 10) << id << " frame " << f;
            if (role->width > 0)
            {
                EXPECT_EQ(m.width, role->width) << id << " frame " << f;
                EXPECT_EQ(m.height, role->height) << id << " frame " << f;
            }
        }
    }
}

// The alpha plane of a sprite's picture, one byte a pixel.
std::string AlphaPlane(const test_support::TempFolder& folder, int id)
{
    const std::string plane = folder.path("alpha");
    if (test_support::runCommand("convert " + folder.path(GameData::GetSpritePicture(id)) +
                                 " -alpha extract -depth 8 gray:" + plane) != 0)
        return std::string();
    return test_support::readBytes(plane);
}

TEST_F(SpriteContent, MapPlacesLieUnderTheButtonsTheScreensPutOnThem)
{
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    // Ids sharing a picture draw their own frames: the maps, the spot pictures, bird and clouds.
    for (const std::pair<int, int>& pair : {std::make_pair(132, 133), std::make_pair(134, 150),
                                            std::make_pair(127, 131), std::make_pair(127, 148), std::make_pair(82, 88)})
    {
        const ASprite::Module& a = ModuleOf(Sprite(pair.first), 0);
        const ASprite::Module& b = ModuleOf(Sprite(pair.second), 0);
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << pair.first << " and " << pair.second << " draw the same module";
    }

    // The alpha at a point of a map's main frame (frame 0, drawn at the screen's top left).
    const auto alphaAt = [&folder](int id, int x, int y)
    {
        const ASprite* s = Sprite(id);
        const std::string alpha = AlphaPlane(folder, id);
        const ASprite::Module& m = ModuleOf(s, 0);
        const size_t width = static_cast<size_t>(s->GetTexture()->getSize().Width);
        return alpha.empty() ? -1 : static_cast<int>(static_cast<unsigned char>(alpha[(m.y + y) * width + m.x + x]));
    };
    // The world map's location buttons (GSWorldMap) stand on land; 26 x 26 buttons, their centres.
    const int places[5][2] = {{167, 75}, {236, 107}, {245, 245}, {69, 220}, {272, 176}};
    for (int l = 0; l < 5; ++l)
        EXPECT_EQ(alphaAt(150, places[l][0] + 13, places[l][1] + 13), 255) << "location " << l << " is not on land";
    // The location maps' spot markers (GSLocationMap) stand on water, which the main frame leaves clear.
    const int spots[5][3][2] = {{{319, 219}, {112, 219}, {276, 95}},
                                {{144, 272}, {285, 67}, {168, 113}},
                                {{375, 205}, {244, 144}, {107, 112}},
                                {{239, 174}, {45, 63}, {116, 280}},
                                {{195, 235}, {255, 135}, {15, 110}}};
    for (int l = 0; l < 5; ++l)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(alphaAt(132 + l, spots[l][s][0] + 13, spots[l][s][1] + 13), 0)
                << "location " << l << " spot " << s << " is not on water";
}

// The RGBA pixels of a frame's module in a sprite's picture, row by row.
std::string FramePixels(const test_support::TempFolder& folder, int id, int frame)
{
    const ASprite::Module& m = ModuleOf(SpriteContent::Sprite(id), frame);
    const std::string raw = folder.path("frame.rgba");
    const std::string crop = std::to_string(m.width) + "x" + std::to_string(m.height) + "+" + std::to_string(m.x) +
                             "+" + std::to_string(m.y);
    if (test_support::runCommand("convert " + folder.path(GameData::GetSpritePicture(id)) + " -crop " + crop +
                                 " -depth 8 rgba:" + raw) != 0)
        return std::string();
    return test_support::readBytes(raw);
}

TEST_F(SpriteContent, EachSpeciesAndAnglerHasAPictureOfItsOwnModel)
{
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    // Each species' frame, and the frame of a fish of any species, shows a fish filling a good part
    // of its box (a tenth at least: a marlin or a barracuda is long and slender), and no two show
    // the same picture (ids sharing a picture draw frames of their own).
    struct Picture
    {
        const char* name;
        int sprite, frame;
    };
    std::vector<Picture> fishes;
    for (const FishInfo& info : Fish::FishSpecies)
        fishes.push_back({info.name, info.sprite, info.frame});
    fishes.push_back({"any fish", Fish::kAnyFishSprite, Fish::kAnyFishFrame});
    std::map<std::string, std::string> seen;
    for (const Picture& info : fishes)
    {
        SCOPED_TRACE(info.name);
        const std::string pixels = FramePixels(folder, info.sprite, info.frame);
        ASSERT_FALSE(pixels.empty());
        size_t opaque = 0, dark = 0;
        for (size_t p = 0; p + 3 < pixels.size(); p += 4)
            if (static_cast<unsigned char>(pixels[p + 3]) > 128)
            {
                ++opaque;
                dark += static_cast<unsigned char>(pixels[p]) + static_cast<unsigned char>(pixels[p + 1]) +
                            static_cast<unsigned char>(pixels[p + 2]) <
                        60;
            }
        EXPECT_GT(opaque, pixels.size() / 4 / 10) << "the fish is missing or tiny";
        EXPECT_LT(dark, opaque / 2) << "the fish is a black silhouette, not its painted model";
        const auto found = seen.emplace(pixels, info.name);
        EXPECT_TRUE(found.second) << "the same picture as " << found.first->second;
    }
    // The three portraits: painted, and each its own angler.
    std::set<std::string> portraits;
    for (int id = 85; id <= 87; ++id)
    {
        const std::string pixels = FramePixels(folder, id, 0);
        size_t opaque = 0;
        for (size_t p = 3; p < pixels.size(); p += 4)
            opaque += static_cast<unsigned char>(pixels[p]) > 128;
        EXPECT_GT(opaque, pixels.size() / 4 / 4) << id;
        portraits.insert(pixels);
    }
    EXPECT_EQ(portraits.size(), 3u);
}

TEST_F(SpriteContent, EachSpotHasALoadingPictureOfItsOwnOpaqueToItsEdges)
{
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    // Drawn over whatever the screen held: no pixel may let it show through. Each spot's own
    // scene, and a scene, not a flat ground: many colours.
    std::set<std::string> pictures;
    for (int id = 112; id <= 126; ++id)
    {
        SCOPED_TRACE(id);
        const std::string pixels = FramePixels(folder, id, 0);
        ASSERT_EQ(pixels.size(), 480u * 320u * 4u);
        std::set<uint32_t> colours;
        size_t seeThrough = 0;
        for (size_t p = 0; p + 3 < pixels.size(); p += 4)
        {
            seeThrough += static_cast<unsigned char>(pixels[p + 3]) != 255;
            colours.insert(uint32_t(static_cast<unsigned char>(pixels[p])) << 16 |
                           uint32_t(static_cast<unsigned char>(pixels[p + 1])) << 8 |
                           static_cast<unsigned char>(pixels[p + 2]));
        }
        EXPECT_EQ(seeThrough, 0u);
        EXPECT_GT(colours.size(), 200u);
        pictures.insert(pixels);
    }
    EXPECT_EQ(pictures.size(), 15u);
}

// The mean colour of a box of a frame's pixels (width pixels a row), channel by channel.
std::vector<double> MeanColour(const std::string& pixels, int width, int left, int top, int right, int bottom)
{
    std::vector<double> sum(3, 0.0);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            for (int c = 0; c < 3; ++c)
                sum[size_t(c)] += static_cast<unsigned char>(pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + c]);
    for (double& channel : sum)
        channel /= double(right - left) * double(bottom - top);
    return sum;
}

TEST_F(SpriteContent, EachSpotCardShowsItsSpotAsItsLoadingPictureDoes)
{
    test_support::TempFolder folder;
    ASSERT_EQ(test_support::runCommand("unzip -q " + content_test::Bundle("data") + " '*.png' -d " + folder.root()), 0);
    // The card (124 x 88, the picture in a white border from (5, 5)) holds the spot's own picture,
    // scaled down: its sky and its water and shore have the colours the loading picture has there
    // (its sky above the hint's band, its water above the progress bar).
    for (int location = 0; location < 5; ++location)
        for (int spot = 0; spot < 3; ++spot)
        {
            SCOPED_TRACE("location " + std::to_string(location) + ", spot " + std::to_string(spot));
            const std::string card = FramePixels(folder, 127 + location, 4 * spot);
            const std::string loading = FramePixels(folder, 112 + 3 * location + spot, 0);
            ASSERT_EQ(card.size(), 124u * 88u * 4u);
            ASSERT_EQ(loading.size(), 480u * 320u * 4u);
            const std::vector<double> cardSky = MeanColour(card, 124, 9, 6, 113, 15);
            const std::vector<double> sky = MeanColour(loading, 480, 30, 10, 450, 50);
            const std::vector<double> cardWater = MeanColour(card, 124, 9, 45, 113, 71);
            const std::vector<double> water = MeanColour(loading, 480, 30, 170, 450, 275);
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_NEAR(cardSky[size_t(c)], sky[size_t(c)], 20) << "the sky, channel " << c;
                EXPECT_NEAR(cardWater[size_t(c)], water[size_t(c)], 20) << "the water and shore, channel " << c;
            }
        }
}

TEST(SpritePackReader, IndependentReaderFindsEveryEntryWhole)
{
    EXPECT_EQ(content_test::RunPythonCheck("check_sprite_pack.py", content_test::Bundle("spriteslib.bar")), 0);
}
} // namespace
