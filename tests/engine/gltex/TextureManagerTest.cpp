// The texture registry: name order, case-insensitive lookups, renaming, removal and loading.
#include "GLTexTestSupport.h"

#include "IReadFile.h"
#include "engine/video/VideoTestSupport.h"
#include "support/StubTexture.h"
#include "video/CTextureManager.h"

namespace gltex_test
{
namespace
{

using test_support::StubTexture;
using video_test::LogCapture;

// Tests the registry alone over a null driver, with stub textures in place of loaded files except
// where a path is looked up.
class TextureRegistryTest : public ::testing::Test
{
protected:
    TextureRegistryTest() : driver(nullptr, core::dimension2d<s32>(320, 480)), registry(&driver) {}

    //! Registers a stub of that name; the registry holds the only reference.
    StubTexture* add(const char* name)
    {
        // The stub starts with one reference and addTexture takes its own. The drop leaves the
        // registry's as the only one, so the returned pointer is valid only while the texture
        // stays registered.
        StubTexture* t = new StubTexture(name);
        registry.addTexture(t);
        t->drop();
        return t;
    }

    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        // Index order is the registry's name order, so this lists the names sorted.
        for (u32 i = 0; i < registry.getTextureCount(); ++i)
            out.push_back(registry.getTextureByIndex(i)->getName().c_str());
        return out;
    }

    video::CNullDriver driver;
    video::CTextureManager registry;
};

TEST_F(TextureRegistryTest, KeepsTexturesInNameOrder)
{
    // Bytes compare as signed characters, and a name that is a prefix of another comes first.
    for (const char* name : {"ba.png", "b.png", "\xe9t\xe9.png", "a.png", "B"})
        add(name);
    // Names are lowered on the way in, which is why "B" appears as "b" and, being a prefix, sorts
    // before "b.png".
    EXPECT_EQ(names(), (std::vector<std::string>{"\xe9t\xe9.png", "a.png", "b", "b.png", "ba.png"}));
    // Index 5 is one past the five entries and gives null.
    EXPECT_EQ(registry.getTextureByIndex(5), nullptr);
}

TEST_F(TextureRegistryTest, FindsNamesWhateverTheirCase)
{
    StubTexture* fish = add("Fish.PNG");
    add("boat.png");
    // The stored name is the lowered form of the name given.
    EXPECT_EQ(fish->getName(), core::stringc("fish.png"));
    for (const char* key : {"fish.png", "FISH.PNG", "Fish.png"})
        EXPECT_EQ(registry.findTexture(key), fish) << key;
    // A prefix is no match; lookups compare whole names.
    EXPECT_EQ(registry.findTexture("fish.pn"), nullptr);
    EXPECT_EQ(registry.findTexture(nullptr), nullptr);
}

TEST_F(TextureRegistryTest, RenamingLowersTheNameAndKeepsTheOrder)
{
    add("a.png");
    StubTexture* b = add("b.png");
    add("c.png");
    // Renaming re-sorts: the lowered z.png moves b from the middle to the end.
    registry.renameTexture(b, "Z.PNG");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "c.png", "z.png"}));
    EXPECT_EQ(registry.findTexture("z.png"), b);
    EXPECT_EQ(registry.findTexture("Z.PNG"), b);
    // After a null rename b sorts first, at index 0, so it stays registered and ordered.
    registry.renameTexture(b, nullptr);
    EXPECT_EQ(registry.getTextureByIndex(0), b);
}

TEST_F(TextureRegistryTest, RemovesOnlyRegisteredTextures)
{
    StubTexture* a = add("a.png");
    // The extra reference keeps a alive after the registry drops its own, so its count can be
    // checked after removal.
    a->grab();
    add("b.png");

    // This has the same name as a registered texture but is a different object. Removal goes by
    // identity, so neither this nor a null pointer changes the registry or the outsider's count.
    StubTexture outsider("a.png");
    registry.removeTexture(&outsider);
    registry.removeTexture(nullptr);
    EXPECT_EQ(registry.getTextureCount(), 2u);
    EXPECT_EQ(outsider.getReferenceCount(), 1);

    registry.removeTexture(a);
    // Removal dropped only the registry's reference, leaving the one taken above.
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"b.png"}));
    // Balances the grab, releasing a.
    a->drop();

    registry.removeAllTextures();
    EXPECT_EQ(registry.getTextureCount(), 0u);
    EXPECT_EQ(registry.getTextureByIndex(0), nullptr);
    EXPECT_EQ(registry.findTexture("b.png"), nullptr);
}

TEST_F(TextureRegistryTest, BlankTexturesNeedAName)
{
    EXPECT_EQ(registry.addTexture(core::dimension2d<s32>(4, 4), nullptr, video::ECF_A8R8G8B8), nullptr);
    EXPECT_EQ(registry.addTexture(nullptr, nullptr), nullptr);
    // The null driver makes no device textures: nothing is registered either.
    EXPECT_EQ(registry.addTexture(core::dimension2d<s32>(4, 4), "blank", video::ECF_A8R8G8B8), nullptr);
    EXPECT_EQ(registry.getTextureCount(), 0u);
}

TEST_F(TextureRegistryTest, AMissingFileIsReported)
{
    LogCapture log;
    const test_support::TempFolder folder;
    const std::string path = folder.path("none.png");
    EXPECT_EQ(registry.getTexture(path.c_str()), nullptr);
    // A missing file is reported exactly once, as a warning, with the path as the hint.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Could not open file of texture");
    EXPECT_EQ(log.lines[0].hint, path);
    EXPECT_EQ(log.lines[0].level, ELL_WARNING);
}

TEST_F(GLTexTest, LoadsAnImageFileOnceAndRegistersIt)
{
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 4, 4, [](s32, s32) { return video::SColor(255, 9, 8, 7); });
    // The capital S checks that the registered name is the lowered path.
    const std::string path = folder.path("Sky.png");
    ASSERT_TRUE(driver->writeImageToFile(image, path.c_str()));
    image->drop();

    LogCapture log;
    video::ITexture* texture = driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(log.contains("Loaded texture", ELL_INFORMATION));
    core::stringc lowered(path.c_str());
    lowered.make_lower();
    EXPECT_EQ(texture->getName(), lowered);
    EXPECT_EQ(texture->getReferenceCount(), 1); // the registry's

    log.lines.clear();
    // A second load by path returns the registered texture without logging, so the file is not
    // read again.
    EXPECT_EQ(driver->getTexture(path.c_str()), texture);
    EXPECT_TRUE(log.lines.empty());

    // An open file of a registered name is not read again.
    io::IReadFile* file = io::createReadFile(path.c_str());
    ASSERT_NE(file, nullptr);
    // The open file's name matches the registered one, so the same texture comes back and the
    // count stays 1.
    EXPECT_EQ(driver->getTexture(file), texture);
    file->drop();
    EXPECT_EQ(driver->getTextureCount(), 1u);
}

TEST_F(GLTexTest, AFileThatIsNoImageIsNotRegistered)
{
    // The .png name alone does not make the text loadable.
    const std::string path = writeFile("notes.png", "just some text");
    LogCapture log;
    EXPECT_EQ(driver->getTexture(path.c_str()), nullptr);
    EXPECT_TRUE(log.contains("Could not load texture", ELL_ERROR));

    io::IReadFile* file = io::createReadFile(path.c_str());
    ASSERT_NE(file, nullptr);
    log.lines.clear();
    EXPECT_EQ(driver->getTexture(file), nullptr);
    // Loading by path reports the failure as an error, but loading from an open file reports it as
    // a warning. Neither registers anything.
    EXPECT_TRUE(log.contains("Could not load texture", ELL_WARNING));
    file->drop();
    EXPECT_EQ(driver->getTextureCount(), 0u);
}

} // namespace
} // namespace gltex_test
