// The community client's 2D drawing on the headless Mesa context: one frame of 1,000 glyph-sized
// regions (8 x 12 from a 256 x 256 sheet, one tint), drawn one by one against batched. Reports the
// GL draw calls and the logged GL calls per frame next to the time per frame.
#include "CKivraGraphicsGL.h"
#include "CKivraImage.h"
#include "host/Display.h"
#include "support/GLCallLog.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

void drawFrame(kivra::CKivraGraphicsGL& g, kivra::CKivraImage& sheet)
{
    g.BeginDraw2D(320, 480);
    g.ResetClip();
    g.m_isTint = 1;
    g.m_color = 0xFFE0F0FF;
    for (int i = 0; i < 1000; ++i)
        g.DrawRegion(&sheet, (i % 32) * 8, ((i / 32) % 21) * 12, 8, 12, 0, (i % 60) * 8, ((i / 60) % 26) * 12, 0);
    g.m_isTint = 0;
    g.EndDraw2D();
    glFinish();
}

void glyphs(benchmark::State& state, bool batch)
{
    std::unique_ptr<host::Display> display = host::Display::createHeadless();
    if (!display)
    {
        state.SkipWithError("no headless display");
        return;
    }
    std::vector<uint8_t> pixels(256 * 256 * 4, 0xFF);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    kivra::CKivraImage sheet;
    sheet.SetSize(256, 256, 1024);
    sheet.m_texture = texture;

    std::unique_ptr<kivra::CKivraGraphicsGL> graphics(new kivra::CKivraGraphicsGL());
    graphics->EnableBatch(batch);
    for (auto _ : state)
        drawFrame(*graphics, sheet);

    gl_log::reset();
    drawFrame(*graphics, sheet);
    state.counters["draw_calls"] = gl_log::count("glDrawElements");
    state.counters["gl_calls"] = double(gl_log::calls().size());
    glDeleteTextures(1, &texture);
}

BENCHMARK_CAPTURE(glyphs, unbatched, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(glyphs, batched, true)->Unit(benchmark::kMicrosecond);

} // namespace
