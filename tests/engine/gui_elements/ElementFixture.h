// Shared set-up of the element tests: an environment over the recording driver, a font with known
// glyph widths that records what it draws, and a probe parent that records what reaches it.
#pragma once

#include "IGUIFont.h"
#include "IGUISkin.h"
#include "engine/gui/ProbeElement.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/GUIEventPlayer.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elements_test
{
using namespace irr;
using namespace irr::gui;
using core::rect;
using video::SColor;

//! Letters are 10 pixels wide, a space 4 and a hyphen 6; every line is 10 high.
class TestFont : public IGUIFont
{
public:
    // One recorded draw of wide text, with its arguments as given.
    struct DrawCall
    {
        std::wstring text;
        rect<s32> position;
        SColor color;
        bool hcenter;
        bool vcenter;
        rect<s32> clip; //!< empty without a clip
    };

    // So getDimension measures "a-b" as 10 + 6 + 10 = 26 wide.
    static s32 glyphWidth(wchar_t c) { return c == L' ' ? 4 : (c == L'-' ? 6 : 10); }

    void draw(const wchar_t* text, const rect<s32>& position, SColor color, bool hcenter, bool vcenter,
              const rect<s32>* clip) override
    {
        // A null clip is stored as an empty rectangle.
        draws.push_back({text, position, color, hcenter, vcenter, clip ? *clip : rect<s32>()});
    }
    void draw(const c8*, const rect<s32>&, SColor, bool, bool, const rect<s32>*) override {}
    void drawInTexture(const wchar_t*, video::ITexture*, const rect<s32>&, SColor, bool, bool) override {}
    void drawInTexture(const c8*, video::ITexture*, const rect<s32>&, SColor, bool, bool) override {}
    core::dimension2d<s32> getDimension(const wchar_t* text) const override
    {
        s32 width = 0;
        for (; *text; ++text)
            width += glyphWidth(*text);
        return {width, 10};
    }
    // Narrow strings are not drawn and measure as zero wide.
    core::dimension2d<s32> getDimension(const c8*) const override { return {0, 10}; }
    // No character position is ever found.
    s32 getCharacterFromPos(const wchar_t*, s32) const override { return -1; }
    void setKerningWidth(s32) override {}
    void setKerningHeight(s32) override {}
    void setBorder(bool) override {}
    s32 getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
    s32 getKerningHeight() const override { return 0; }
    void setTracking(s32 value) override { tracking = value; }
    s32 getTracking() const override { return tracking; }

    std::vector<std::wstring> drawnTexts() const
    {
        std::vector<std::wstring> texts;
        for (const DrawCall& d : draws)
            texts.push_back(d.text);
        return texts;
    }

    std::vector<DrawCall> draws;
    s32 tracking = 0;
};

class ElementTest : public ::testing::Test
{
protected:
    // The skin's font is the recording one, so text drawn by any element shows up in font->draws.
    // parent is a 300 × 300 probe at the origin under the root.
    ElementTest()
    {
        env->getSkin()->setFont(font);
        parent = gui_test::ProbeElement::add(env, env->getRootGUIElement(), rect<s32>(0, 0, 300, 300));
    }
    ~ElementTest() override
    {
        // Released in reverse order of creation: the environment first, then the font, and last
        // the driver and file system it was built over.
        env->drop();
        font->drop();
        driver->drop();
        fs->drop();
    }

    //! How many GUI events of the kind reached the parent.
    size_t received(EGUI_EVENT_KIND kind) const
    {
        size_t n = 0;
        // Counts the received GUI event kinds that match kind.
        for (s32 k : parent->guiKinds())
            n += k == kind;
        return n;
    }

    // Members are initialised in declaration order: fs must come before the driver and environment
    // that take it, and the driver before the environment.
    io::IFileSystem* fs = io::createFileSystem();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs);
    CGUIEnvironment* env = new CGUIEnvironment(fs, driver, nullptr);
    TestFont* font = new TestFont();
    gui_test::ProbeElement* parent = nullptr;
    // The player posts its input into this environment.
    test_support::GUIEventPlayer player{env};
};

//! True when element is one of parent's children.
inline bool isChildOf(const IGUIElement* parent, const IGUIElement* element)
{
    // Only direct children are checked, not deeper descendants.
    for (const IGUIElement* child : parent->getChildren())
        if (child == element)
            return true;
    return false;
}

//! Mouse event shorthands for event tables.
inline SEvent press(s32 x, s32 y)
{
    // A left-button press at (x, y); release gives the matching left-button up.
    return test_support::GUIEventPlayer::mouse(EMIE_LMOUSE_PRESSED_DOWN, x, y);
}
inline SEvent release(s32 x, s32 y)
{
    return test_support::GUIEventPlayer::mouse(EMIE_LMOUSE_LEFT_UP, x, y);
}
inline SEvent moveTo(s32 x, s32 y)
{
    return test_support::GUIEventPlayer::mouse(EMIE_MOUSE_MOVED, x, y);
}
inline SEvent keyDown(s32 key)
{
    // true makes a key-down event and false a key-up.
    return test_support::GUIEventPlayer::key(key, true);
}
inline SEvent keyUp(s32 key)
{
    return test_support::GUIEventPlayer::key(key, false);
}
} // namespace elements_test
