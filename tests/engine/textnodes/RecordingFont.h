// A font for the text node tests that records what it is asked to draw.
#pragma once

#include "IGUIFont.h"
#include "Rect.h"
#include "SColor.h"

#include <string>
#include <vector>

namespace text_test
{
using namespace irr;

//! A font that notes each draw; as a bitmap font, 'A' is sprite 0, 'B' sprite 1, and so on.
class RecordingFont : public gui::IGUIFontBitmap
{
public:
    // This is one recorded wide-text draw. The clip rectangle is kept only as a flag saying
    // whether one was passed.
    struct DrawCall
    {
        std::wstring text;
        core::rect<s32> position;
        video::SColor color;
        bool hcenter, vcenter, clipped;
    };

    explicit RecordingFont(gui::IGUISpriteBank* bank, gui::EGUI_FONT_TYPE type = gui::EGUI_FONT_TYPE_BITMAP)
        : m_bank(bank), m_type(type)
    {
    }

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter, bool vcenter,
              const core::rect<s32>* clip) override
    {
        // The text is copied into a std::wstring, so the record stays valid after the caller's
        // buffer is gone.
        draws.push_back({text, position, color, hcenter, vcenter, clip != nullptr});
    }
    // Narrow-text draws and draws into a texture are not recorded.
    void draw(const c8*, const core::rect<s32>&, video::SColor, bool, bool, const core::rect<s32>*) override {}
    void drawInTexture(const wchar_t*, video::ITexture*, const core::rect<s32>&, video::SColor, bool, bool) override {}
    void drawInTexture(const c8*, video::ITexture*, const core::rect<s32>&, video::SColor, bool, bool) override {}
    // Every string measures as zero by zero.
    core::dimension2d<s32> getDimension(const wchar_t*) const override { return {0, 0}; }
    core::dimension2d<s32> getDimension(const c8*) const override { return {0, 0}; }
    s32 getCharacterFromPos(const wchar_t*, s32) const override { return -1; }
    // The type is set at construction, so a test can present a font that is not a bitmap font.
    gui::EGUI_FONT_TYPE getType() const override { return m_type; }
    void setKerningWidth(s32 kerning) override { m_kerning = kerning; }
    void setKerningHeight(s32) override {}
    void setBorder(bool) override {}
    // Kerning applies only between characters: the first character, which has no previous one,
    // gets 0.
    s32 getKerningWidth(const wchar_t*, const wchar_t* previous) const override { return previous ? m_kerning : 0; }
    s32 getKerningHeight() const override { return 0; }
    void setTracking(s32) override {}
    s32 getTracking() const override { return 0; }
    gui::IGUISpriteBank* getSpriteBank() const override { return m_bank; }
    // The sprite index is the character code minus 'A', so 'A' maps to 0, 'B' to 1 and 'E' to 4.
    u32 getSpriteNoFromChar(const wchar_t* c) const override { return static_cast<u32>(*c - L'A'); }

    // Calls are public and kept in order so that tests can inspect each one.
    std::vector<DrawCall> draws;

private:
    // The bank is not grabbed or dropped here, so its owner must keep it alive for the font's
    // lifetime.
    gui::IGUISpriteBank* m_bank;
    gui::EGUI_FONT_TYPE m_type;
    s32 m_kerning = 0;
};

} // namespace text_test
