// Shared by the GL benchmarks: a headless display and the ES 1 driver over a 320 × 480 view. On a
// machine without a display the benchmark is skipped with the reason and `driver` stays null.
#pragma once

#include "host/Display.h"
#include "video/gles/COpenGLESDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace gl_bench
{

struct HeadlessES1
{
    explicit HeadlessES1(benchmark::State& state)
    {
        std::string error;
        display = host::Display::createHeadless({}, &error);
        if (!display)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        driver = static_cast<irr::video::COpenGLESDriver*>(irr::video::createOpenGLES1Driver(
            irr::core::dimension2d<irr::s32>(320, 480), false, false, nullptr, nullptr));
    }
    ~HeadlessES1()
    {
        if (driver)
            driver->drop();
    }
    HeadlessES1(const HeadlessES1&) = delete;
    HeadlessES1& operator=(const HeadlessES1&) = delete;

    std::unique_ptr<host::Display> display;
    irr::video::COpenGLESDriver* driver = nullptr;
};

} // namespace gl_bench
