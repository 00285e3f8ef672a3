// The built-in font on the null driver: drawing and measuring per character, each compared with
// a loop that does the least a glyph needs (one map lookup and one virtual call per character).
// The counter "vs_floor" is the font's time per character over that loop's.
#include "CoreMap.h"
#include "IGUIFont.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace
{
using namespace irr;

const int kCharacters = 1000;

std::wstring sampleText()
{
    std::wstring text;
    for (int i = 0; i < kCharacters; ++i)
        text += static_cast<wchar_t>(32 + (i * 7) % 95);
    return text;
}

//! The least a glyph costs: find it, then one call that cannot be inlined.
struct GlyphSink
{
    virtual ~GlyphSink() = default;
    virtual void take(s32 glyph) { benchmark::DoNotOptimize(glyph); }
};

struct Floor
{
    Floor()
    {
        for (wchar_t c = 32; c < 279; ++c)
            map.insert(c, c - 32);
    }
    void run(const std::wstring& text)
    {
        for (wchar_t c : text)
        {
            const auto* node = map.find(c);
            sink->take(node ? node->getValue() : 0);
        }
    }
    core::map<wchar_t, s32> map;
    GlyphSink own;
    GlyphSink* volatile sink = &own;
};

//! Nanoseconds per character of work, over enough repetitions to be steady.
double nanosPerCharacter(const std::function<void()>& work)
{
    const int reps = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        work();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (reps * kCharacters);
}

struct FontFixture
{
    FontFixture()
        : fs(io::createFileSystem()), driver(video::createNullDriver(fs, core::dimension2d<s32>(320, 480))),
          env(new gui::CGUIEnvironment(fs, driver, nullptr)), font(env->getBuiltInFont())
    {
    }
    ~FontFixture()
    {
        env->drop();
        driver->drop();
        fs->drop();
    }
    io::IFileSystem* fs;
    video::IVideoDriver* driver;
    gui::CGUIEnvironment* env;
    gui::IGUIFont* font;
};

void report(benchmark::State& state, const std::function<void()>& work)
{
    for (auto _ : state)
        work();
    state.SetItemsProcessed(state.iterations() * kCharacters);
    const std::wstring text = sampleText();
    Floor floor;
    state.counters["vs_floor"] = nanosPerCharacter(work) / nanosPerCharacter([&] { floor.run(text); });
}

void BM_FontDraw(benchmark::State& state)
{
    FontFixture f;
    const std::wstring text = sampleText();
    const core::rect<s32> box(0, 0, 320, 20);
    report(state, [&] { f.font->draw(text.c_str(), box, video::SColor(0xFFFFFFFFu)); });
}
BENCHMARK(BM_FontDraw);

void BM_FontGetDimension(benchmark::State& state)
{
    FontFixture f;
    const std::wstring text = sampleText();
    report(state, [&] { benchmark::DoNotOptimize(f.font->getDimension(text.c_str())); });
}
BENCHMARK(BM_FontGetDimension);

void BM_GlyphFloor(benchmark::State& state)
{
    Floor floor;
    const std::wstring text = sampleText();
    for (auto _ : state)
        floor.run(text);
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_GlyphFloor);
} // namespace
