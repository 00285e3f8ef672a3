// Sprite text on the headless OpenGL ES 1 driver: 500 glyphs a frame drawn through a font sprite
// (ten lines of 50 characters), as one-line texts and as a wrapped page, and the measuring alone.
// Google Benchmark's CPU time per iteration is the CPU time of one frame.
#include "ASprite.h"
#include "CVavorivo.h"
#include "EOrthoOrientation.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "SIrrCreationParameters.h"
#include "host/Display.h"
#include "host/ViewFramebuffer.h"
#include "video/images/CImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace irr;

const int kGlyphs = 192;
const int kCellWidth = 8;
const int kCellHeight = 12;

// A font sprite of 192 glyphs of 7 x 12 in cells of a 128 x 144 sheet: a sprite read from no pack,
// then given its glyphs.
std::unique_ptr<ASprite> MakeFont(video::IVideoDriver* driver)
{
    std::unique_ptr<ASprite> sprite(new ASprite(nullptr, 0, nullptr));
    for (int g = 0; g < kGlyphs; ++g)
    {
        sprite->m_modules.push_back({(g % 16) * kCellWidth, (g / 16) * kCellHeight, kCellWidth - 1, kCellHeight});
        sprite->m_fmodules.push_back({g, 0, 0, 0});
        sprite->m_frames.push_back({{0, 0, kCellWidth - 1, kCellHeight}, {}, 1, g, 0});
    }
    sprite->m_moduleCount = sprite->m_fmoduleCount = sprite->m_frameCount = kGlyphs;

    video::CImage* image =
        new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(16 * kCellWidth, 12 * kCellHeight));
    for (s32 y = 0; y < 12 * kCellHeight; ++y)
        for (s32 x = 0; x < 16 * kCellWidth; ++x)
            image->setPixel(u32(x), u32(y), video::SColor((x + y) % 3 ? 255 : 0, 200, 200, 255));
    video::ITexture* texture = driver->addTexture("sprite_text_font", image);
    image->drop();
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);
    sprite->SetTexture(texture);
    return sprite;
}

// The engine on the headless display, landscape, with the font.
struct Engine
{
    Engine()
    {
        std::string error;
        display = host::Display::createHeadless({}, &error);
        if (!display)
        {
            std::fprintf(stderr, "no display: %s\n", error.c_str());
            return;
        }
        SVavorivoCreationParameters params;
        params.DriverType = video::EDT_OGLES1;
        params.WindowSize = core::dimension2d<s32>(host::ViewFramebuffer::kWidth, host::ViewFramebuffer::kHeight);
        if (!CVavorivo::Init(params))
            return;
        CVavorivo::s_driver->setOrthoOrientation(video::EOO_270);
        font = MakeFont(CVavorivo::s_driver);
    }
    ~Engine()
    {
        font.reset();
        CVavorivo::Release();
    }

    std::unique_ptr<host::Display> display;
    std::unique_ptr<ASprite> font;
};

// Ten lines of 50 letters and digits, no spaces.
core::stringw Line(int line)
{
    std::wstring text;
    for (int i = 0; i < 50; ++i)
        text += static_cast<wchar_t>(L'0' + (line * 7 + i) % 75);
    return core::stringw(text.c_str());
}

void Frame(const std::function<void()>& draws)
{
    video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    driver->beginScene2D();
    draws();
    driver->endScene2D();
    driver->endScene();
}

// Runs one iteration of work per frame over the engine with its font and the ten lines of text;
// 500 glyphs an iteration.
void Run(benchmark::State& state, const std::function<void(ASprite& font, const core::stringw* lines)>& work)
{
    Engine engine;
    if (!engine.font)
    {
        state.SkipWithError("no engine");
        return;
    }
    core::stringw lines[10];
    for (int i = 0; i < 10; ++i)
        lines[i] = Line(i);
    for (auto _ : state)
        work(*engine.font, lines);
    state.SetItemsProcessed(state.iterations() * 500);
}

void BM_DrawString500Glyphs(benchmark::State& state)
{
    EXT_DRAW_INFO info;
    Run(state,
        [&](ASprite& font, const core::stringw* lines)
        {
            Frame(
                [&]
                {
                    for (int i = 0; i < 10; ++i)
                        font.DrawString(lines[i], 10, 10 + i * 14, 0, 255, 0, 100, 100, false, false, &info);
                });
        });
}
BENCHMARK(BM_DrawString500Glyphs)->Unit(benchmark::kMicrosecond);

void BM_DrawPage500Glyphs(benchmark::State& state)
{
    // 100 words of 4 letters and a space: 500 characters, wrapped into lines of 440 pixels.
    std::wstring words;
    for (int i = 0; i < 100; ++i)
        words += std::wstring(4, static_cast<wchar_t>(L'A' + i % 26)) + L" ";
    const core::stringw text(words.c_str());
    Run(state,
        [&](ASprite& font, const core::stringw*) { Frame([&] { font.DrawPage(text, 10, 10, 440, 0, false, 255); }); });
}
BENCHMARK(BM_DrawPage500Glyphs)->Unit(benchmark::kMicrosecond);

void BM_Measure500Glyphs(benchmark::State& state)
{
    Run(state,
        [](ASprite& font, const core::stringw* lines)
        {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(font.GetStringLength(lines[i]));
        });
}
BENCHMARK(BM_Measure500Glyphs)->Unit(benchmark::kMicrosecond);
} // namespace
