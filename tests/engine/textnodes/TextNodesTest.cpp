// The text node and the billboard text node on the recording null driver, with fonts that record
// what they are asked.
#include "IBillboard.h"
#include "ICameraSceneNode.h"
#include "IGUIFont.h"
#include "IMeshBuffer.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNodeFactory.h"
#include "ITextSceneNode.h"
#include "gui/CGUISpriteBank.h"
#include "support/LogCapture.h"
#include "support/MemoryTexture.h"
#include "support/NullDriverScene.h"

#include "RecordingFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::dimension2df;
using core::vector3df;
using test_support::MemoryTexture;
using text_test::RecordingFont;

//! A node that only counts its registrations.
class CountingNode : public ISceneNode
{
public:
    // The counter lets a test see whether a parent node passed registration on to its children.
    void OnRegisterSceneNode() override { ++registrations; }
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    int registrations = 0;

private:
    core::aabbox3df m_box;
};

// Every billboard text gets TOP as its top colour and BOTTOM as its bottom colour. They differ, so
// a vertex colour shows which edge a corner belongs to.
const video::SColor TOP(255, 10, 20, 30);
const video::SColor BOTTOM(255, 200, 100, 50);

class TextNodesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Texture 0 is the 64 by 32 "wide" texture and texture 1 is the 32 by 32 "square" one.
        bank = new gui::CGUISpriteBank(nullptr);
        bank->addTexture(wide);
        bank->addTexture(square);
        // Rectangles: A's, B's; sprites A (texture 0), B (texture 1), C (no such texture), D (no
        // such rectangle), E (no frame).
        bank->getPositions().push_back(core::rect<s32>(0, 0, 10, 16));
        bank->getPositions().push_back(core::rect<s32>(4, 4, 12, 20));
        const gui::SBankSpriteFrame frames[] = {{0, 0}, {1, 1}, {5, 0}, {0, 99}};
        for (const auto& f : frames)
        {
            gui::SBankSprite sprite;
            sprite.Frames.push_back(f);
            sprite.frameTime = 0;
            bank->getSprites().push_back(sprite);
        }
        // Sprite E is index 4, matching 'E' in the font's mapping.
        bank->getSprites().push_back(gui::SBankSprite());
        font = new RecordingFont(bank);
    }
    void TearDown() override
    {
        // Nodes are removed before the font and bank they use are dropped, and the font is dropped
        // before the bank it points to.
        smgr->getRootSceneNode()->removeAll();
        font->drop();
        bank->drop();
        wide->drop();
        square->drop();
    }

    ITextSceneNode* addBillboardText(const wchar_t* text, const dimension2df& size,
                                     const vector3df& position = vector3df(1, 2, 3))
    {
        // Each billboard text has no parent, id -1, and the fixture's TOP and BOTTOM colours.
        return smgr->addBillboardTextSceneNode(font, text, nullptr, size, position, -1, TOP, BOTTOM);
    }
    void frame()
    {
        // The record is cleared first, so bufferDraws holds only this frame's draws.
        scene.driver->clearRecord();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
    }
    const video::S3DVertex* drawnVertices(const video::ITexture* texture, u32* count)
    {
        // This returns the first drawn buffer whose material texture 0 matches. If none does,
        // count is 0 and the result is null.
        for (const IMeshBuffer* b : scene.driver->bufferDraws)
        {
            if (b->getMaterial().getTexture(0) == texture)
            {
                *count = b->getVertexCount();
                return static_cast<const video::S3DVertex*>(b->getVertices());
            }
        }
        *count = 0;
        return nullptr;
    }

    test_support::NullDriverScene scene;
    ISceneManager* smgr = scene.smgr;
    MemoryTexture* wide = new MemoryTexture(video::ECF_A8R8G8B8, 64, 32);
    MemoryTexture* square = new MemoryTexture(video::ECF_A8R8G8B8, 32, 32);
    gui::CGUISpriteBank* bank = nullptr;
    RecordingFont* font = nullptr;
};

TEST_F(TextNodesTest, TextNodeDrawsCentredOnTheProjectedPoint)
{
    // Without a font, both the manager and the default factory return no text node.
    EXPECT_EQ(smgr->addTextSceneNode(nullptr, L"x"), nullptr);
    EXPECT_EQ(smgr->getDefaultSceneNodeFactory()->addSceneNode(ESNT_TEXT, nullptr), nullptr);

    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -50), vector3df(0, 0, 0));
    const video::SColor color(255, 1, 2, 3);
    ITextSceneNode* node = smgr->addTextSceneNode(font, L"hello", color, nullptr, vector3df(10, -5, 20));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), ESNT_TEXT);
    frame();
    const core::position2di p =
        smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(vector3df(10, -5, 20));
    ASSERT_EQ(font->draws.size(), 1u);
    const RecordingFont::DrawCall& d = font->draws[0];
    EXPECT_EQ(d.text, L"hello");
    // The font is given a 1 by 1 rectangle at the projected point and centres the text on it using
    // both centring flags.
    EXPECT_EQ(d.position, core::rect<s32>(p.X, p.Y, p.X + 1, p.Y + 1));
    EXPECT_EQ(d.color, color);
    EXPECT_TRUE(d.hcenter && d.vcenter);
    EXPECT_FALSE(d.clipped);

    // Null text is drawn as the empty string.
    node->setText(nullptr);
    node->setTextColor(TOP);
    frame();
    ASSERT_EQ(font->draws.size(), 2u);
    EXPECT_EQ(font->draws[1].text, L"");
    EXPECT_EQ(font->draws[1].color, TOP);
}

TEST_F(TextNodesTest, SingleGlyphSpansTheWidthCentredOnTheNodeWithHalfTexelMargins)
{
    smgr->addCameraSceneNode(nullptr, vector3df(1, 2, -10), vector3df(1, 2, 3));
    ITextSceneNode* node = addBillboardText(L"A", dimension2df(4, 2));
    EXPECT_EQ(node->getType(), ESNT_TEXT);
    frame();
    u32 count = 0;
    // 'A' lives in texture 0, the wide one.
    const video::S3DVertex* v = drawnVertices(wide, &count);
    ASSERT_EQ(count, 4u);
    core::aabbox3df span(v[0].Pos);
    for (u32 i = 1; i < 4; ++i)
        span.addInternalPoint(v[i].Pos);
    // The node is at (1, 2, 3) with size 4 by 2, so X runs from 1 - 2 = -1 to 3 and Y from 2 - 1 =
    // 1 to 3. The camera looks straight along Z, so the quad has no depth.
    EXPECT_NEAR(span.MinEdge.X, -1.f, 1e-5f);
    EXPECT_NEAR(span.MaxEdge.X, 3.f, 1e-5f);
    EXPECT_NEAR(span.MinEdge.Y, 1.f, 1e-5f);
    EXPECT_NEAR(span.MaxEdge.Y, 3.f, 1e-5f);
    EXPECT_NEAR(span.MaxEdge.Z - span.MinEdge.Z, 0.f, 1e-5f);

    // Rectangle (0, 0)-(10, 16) of a 64 x 32 texture, half a texel beyond on every side.
    core::rectf uv(v[0].TCoords.X, v[0].TCoords.Y, v[0].TCoords.X, v[0].TCoords.Y);
    for (u32 i = 0; i < 4; ++i)
    {
        uv.UpperLeftCorner.X = std::min(uv.UpperLeftCorner.X, v[i].TCoords.X);
        uv.UpperLeftCorner.Y = std::min(uv.UpperLeftCorner.Y, v[i].TCoords.Y);
        uv.LowerRightCorner.X = std::max(uv.LowerRightCorner.X, v[i].TCoords.X);
        uv.LowerRightCorner.Y = std::max(uv.LowerRightCorner.Y, v[i].TCoords.Y);
    }
    // The expected values are -0.5 / 64 ≈ -0.0078 to the left and 10.5 / 64 ≈ 0.164 to the right.
    EXPECT_FLOAT_EQ(uv.UpperLeftCorner.X, -0.5f / 64);
    EXPECT_FLOAT_EQ(uv.UpperLeftCorner.Y, -0.5f / 32);
    EXPECT_FLOAT_EQ(uv.LowerRightCorner.X, 10.5f / 64);
    EXPECT_FLOAT_EQ(uv.LowerRightCorner.Y, 16.5f / 32);
    // Bottom corners carry the bottom colour.
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(v[i].Color, v[i].TCoords.Y > 0.25f ? BOTTOM : TOP) << i;
    // The box is the quad in the node's own space.
    EXPECT_NEAR(node->getBoundingBox().MinEdge.X, -2.f, 1e-5f);
    EXPECT_NEAR(node->getBoundingBox().MaxEdge.X, 2.f, 1e-5f);
}

TEST_F(TextNodesTest, OneDrawPerSpriteBankTextureAndBadFramesAreSkipped)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    ITextSceneNode* node = addBillboardText(L"ABCADBE", dimension2df(10, 1));
    // There is one material per bank texture.
    EXPECT_EQ(node->getMaterialCount(), 2u);
    frame();
    // "ABCADBE" has two A glyphs in the wide texture, giving 8 vertices, and two B glyphs in the
    // square texture, giving 8 more. C has no texture, D has no rectangle and E has no frame, so
    // they add nothing.
    ASSERT_EQ(scene.driver->bufferDraws.size(), 2u);
    u32 count = 0;
    drawnVertices(wide, &count);
    EXPECT_EQ(count, 8u);
    drawnVertices(square, &count);
    EXPECT_EQ(count, 8u);

    // Empty text still draws both buffers, but the wide one then has no vertices.
    node->setText(L"");
    frame();
    EXPECT_EQ(scene.driver->bufferDraws.size(), 2u);
    drawnVertices(wide, &count);
    EXPECT_EQ(count, 0u);
}

TEST_F(TextNodesTest, SizeAndColours)
{
    ITextSceneNode* node = addBillboardText(L"AB", dimension2df(4, 2));
    IBillboard* billboard = dynamic_cast<IBillboard*>(node);
    ASSERT_NE(billboard, nullptr);
    // Each pair is the size set and the size read back. A zero width or height comes back as 1,
    // and negative values are kept as given.
    const dimension2df sizes[][2] = {{{0, 5}, {1, 5}}, {{3, 0}, {3, 1}}, {{0, 0}, {1, 1}}, {{-2, 7}, {-2, 7}}};
    for (const auto& s : sizes)
    {
        billboard->setSize(s[0]);
        EXPECT_EQ(billboard->getSize(), s[1]);
    }

    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    const video::SColor grey(255, 90, 90, 90);
    // setColor and setTextColor recolour the current vertices, but getColor still reports the
    // stored TOP and BOTTOM pair.
    billboard->setColor(grey);
    node->setTextColor(grey);
    video::SColor top, bottom;
    billboard->getColor(top, bottom);
    EXPECT_EQ(top, TOP);
    EXPECT_EQ(bottom, BOTTOM);
    frame();
    u32 count = 0;
    const video::S3DVertex* v = drawnVertices(wide, &count);
    ASSERT_EQ(count, 4u);
    for (u32 i = 0; i < count; ++i)
        EXPECT_EQ(v[i].Color, grey);

    // The next text is built in the stored pair again.
    node->setText(L"A");
    frame();
    v = drawnVertices(wide, &count);
    ASSERT_EQ(count, 4u);
    // Vertex 0 takes the bottom colour and vertex 1 the top colour.
    EXPECT_EQ(v[0].Color, BOTTOM);
    EXPECT_EQ(v[1].Color, TOP);
}

TEST_F(TextNodesTest, WithoutCameraOrBitmapFontNothingRegisters)
{
    // Before a camera exists, the child is never registered and nothing is drawn.
    ITextSceneNode* node = addBillboardText(L"AB", dimension2df(4, 2));
    auto* child = new CountingNode();
    node->addChild(child);
    child->drop();
    frame();
    EXPECT_EQ(child->registrations, 0);
    EXPECT_TRUE(scene.driver->bufferDraws.empty());

    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    frame();
    // Once a camera is added, one frame registers the child once.
    EXPECT_EQ(child->registrations, 1);

    test_support::LogCapture log;
    RecordingFont* other = new RecordingFont(bank, gui::EGUI_FONT_TYPE_UNKNOWN);
    // A font that is not a bitmap font is refused with an information message, leaving a node with
    // no materials.
    ITextSceneNode* refused = smgr->addBillboardTextSceneNode(other, L"AB", nullptr, dimension2df(1, 1));
    other->drop();
    EXPECT_TRUE(log.contains("Sorry, CBillboardTextSceneNode does not support this font type", ELL_INFORMATION));
    EXPECT_EQ(refused->getMaterialCount(), 0u);
    scene.driver->clearRecord();
    // With the first node hidden and the refused node having no materials, the frame draws no
    // buffers.
    node->setVisible(false);
    frame();
    EXPECT_TRUE(scene.driver->bufferDraws.empty());
}

} // namespace
