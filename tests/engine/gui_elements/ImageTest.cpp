// The image element, and every element kind drawn without a skin.
#include "ElementFixture.h"

#include "gui/CGUIButton.h"
#include "gui/CGUICheckBox.h"
#include "gui/CGUIImage.h"
#include "gui/CGUIScrollBar.h"
#include "gui/CGUISpriteBank.h"
#include "gui/CGUIStaticText.h"
#include "io/CAttributes.h"
#include "support/MemoryTexture.h"

namespace elements_test
{
namespace
{
class ImageTest : public ElementTest
{
protected:
    // A 100 × 80 texture, larger than the 40 × 40 image element.
    ImageTest() { texture = new test_support::MemoryTexture(video::ECF_A8R8G8B8, 100, 80); }
    // Releases the fixture's reference; elements holding the texture have their own.
    ~ImageTest() override { texture->drop(); }

    CGUIImage* image()
    {
        // A 40 × 40 element at (10, 10), kept by the parent after the drop.
        auto* i = new CGUIImage(env, parent, -1, rect<s32>(10, 10, 50, 50));
        i->drop();
        return i;
    }

    video::ITexture* texture;
};

TEST_F(ImageTest, WithoutTextureADarkRectangle)
{
    CGUIImage* i = image();
    driver->clearRecord();
    i->draw();
    ASSERT_EQ(1u, driver->rectangleDraws.size());
    EXPECT_EQ(rect<s32>(10, 10, 50, 50), driver->rectangleDraws[0].rect);
    // Without a texture, the element fills its rectangle with the skin's dark shadow colour.
    EXPECT_EQ(env->getSkin()->getColor(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), driver->rectangleDraws[0].colors[0]);
    EXPECT_TRUE(driver->imageDraws.empty());
}

TEST_F(ImageTest, UnscaledTextureIsCutAtTheClipAndScaledOneStretched)
{
    CGUIImage* i = image();
    i->setImage(texture);
    i->setImage(texture); // held once
    // One reference is the test's and the other the element's, so setting the same texture again
    // adds none.
    EXPECT_EQ(2, texture->getReferenceCount());

    for (bool scaled : {false, true})
    {
        i->setScaleImage(scaled);
        driver->clearRecord();
        i->draw();
        ASSERT_EQ(1u, driver->imageDraws.size());
        const auto& d = driver->imageDraws[0];
        // Unscaled, the whole texture is placed at the element's corner, 100 × 80 reaching to
        // (110, 90), and clipping at the element's rectangle cuts it. Scaled, it is stretched into
        // the element.
        EXPECT_EQ(scaled ? rect<s32>(10, 10, 50, 50) : rect<s32>(10, 10, 110, 90), d.dest);
        EXPECT_EQ(rect<s32>(0, 0, 100, 80), d.source);
        EXPECT_TRUE(d.clipped);
        EXPECT_EQ(rect<s32>(10, 10, 50, 50), d.clip);
        EXPECT_EQ(SColor(255, 255, 255, 255), d.colors[0]);
    }
}

TEST_F(ImageTest, MissingColourAttributeDrawsWithColourZero)
{
    CGUIImage* i = image();
    io::CAttributes attributes;
    attributes.addTexture("Texture", texture);
    attributes.addBool("Visible", true);
    // No colour attribute is given, so the colour after loading is zero and the texture is drawn
    // with it.
    i->deserializeAttributes(&attributes);
    driver->clearRecord();
    i->draw();
    ASSERT_EQ(1u, driver->imageDraws.size());
    EXPECT_EQ(texture, driver->imageDraws[0].texture);
    EXPECT_EQ(SColor(0), driver->imageDraws[0].colors[0]);
}

TEST_F(ImageTest, EveryKindDrawsNothingWithoutASkin)
{
    // Each element is dropped right after creation below, so only the parent keeps it.
    auto* text = new CGUIStaticText(L"a b c", true, env, parent, -1, rect<s32>(0, 0, 50, 20), true);
    text->setWordWrap(true);
    auto* button = new CGUIButton(env, parent, -1, rect<s32>(0, 30, 50, 50));
    button->setText(L"OK");
    auto* box = new CGUICheckBox(true, env, parent, -1, rect<s32>(0, 60, 50, 80));
    box->setText(L"on");
    auto* bare = new CGUIImage(env, parent, -1, rect<s32>(0, 90, 50, 110));
    auto* scroll = new CGUIScrollBar(false, env, parent, -1, rect<s32>(60, 0, 80, 200));
    for (IGUIElement* e : std::initializer_list<IGUIElement*>{text, button, box, bare, scroll})
        e->drop();

    // A state beyond the sprite slots is ignored.
    auto* bank = new CGUISpriteBank(env);
    button->setSpriteBank(bank);
    button->setSprite(static_cast<EGUI_BUTTON_STATE>(7), 3, SColor(255, 0, 0, 0), true);
    button->setSprite(EGBS_STATE_COUNT, 3);
    bank->drop();

    // With the skin removed, drawAll draws only the probe parent's fill, and no element draws an
    // image or text.
    env->setSkin(nullptr);
    driver->clearRecord();
    env->drawAll();
    ASSERT_EQ(1u, driver->rectangleDraws.size()); // the probe parent's own fill
    EXPECT_EQ(parent->getAbsoluteRect(), driver->rectangleDraws[0].rect);
    EXPECT_TRUE(driver->imageDraws.empty());
    EXPECT_TRUE(font->draws.empty());
    // Without a skin, the word-wrapped text measures zero high.
    EXPECT_EQ(0, text->getTextHeight());
}
} // namespace
} // namespace elements_test
