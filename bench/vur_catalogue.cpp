// The catalogue with 100 downloaded packages of about 480 KB each, on the headless Mesa context:
// start-up from opening to browsing (reading the configuration, checking every package's MD5 and
// loading its cover and texts), against reading the packages and checking their MD5 alone; and
// one cover-flow frame with 100 covers.
#include "Vur.h"
#include "VurDataFiles.h"
#include "VurTexture.h"

#include "CatalogueFiles.h"

#include "host/Display.h"
#include "host/Folders.h"
#include "host/Record.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace cat = content::catalogue;

namespace
{

const int kGames = 100;

// Writes a side by side RGBA picture to picture.png and returns the file's bytes; every call
// overwrites that one file. With noise each pixel takes three values from the generator, otherwise
// every pixel is (90, 120, 200, 255).
std::string png(const test_support::TempFolder& folder, int side, std::mt19937& random, bool noise)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i)
        rgba.insert(rgba.end(), {uint8_t(noise ? random() : 90), uint8_t(noise ? random() : 120),
                                 uint8_t(noise ? random() : 200), 255});
    const std::string path = folder.path("picture.png");
    test_support::WritePng(path, side, side, rgba);
    return test_support::readBytes(path);
}

// A bundle whose configuration lists 100 games, each with its package downloaded to Documents.
struct Catalogue
{
    test_support::TempFolder folder;
    std::vector<std::string> names;

    Catalogue()
    {
        // The fixed seed makes the screenshot pixels the same on every run.
        std::mt19937 random(7);
        cat::PackageParts parts;
        parts.splash = png(folder, 256, random, false);
        parts.icon = png(folder, 57, random, false);
        parts.name = u"Game";
        parts.second = u"Kind";
        parts.description = u"A game of the catalogue.";
        for (std::string& shot : parts.screenshots)
            shot = png(folder, 200, random, true);
        // One package serves all 100 games: each gets its own copy under docs, so every MD5 in the
        // configuration is the same.
        const std::string package = cat::BuildPackage(parts);
        std::vector<cat::ConfigGame> games;
        for (int i = 0; i < kGames; ++i)
        {
            cat::ConfigGame game;
            char code[8];
            // "G%03d" gives G000 to G099, four characters plus the terminator in code[8].
            std::snprintf(code, sizeof(code), "G%03d", i);
            game.code = code;
            game.demoCode = "XXXX";
            for (int& p : game.priorities)
                p = 1 + i % 5;
            game.md5 = cat::Md5Capitals(package);
            game.address = "/VurPackages/" + game.code + ".Vur";
            game.fileName = game.code + ".Vur";
            games.push_back(game);
            names.push_back(game.fileName);
            test_support::writeBytes(folder.path("docs/" + game.fileName), package);
        }
        test_support::writeBytes(folder.path("bundle/vurdata"), cat::BuildVurData("ANGC", "1.4.0", {"EN"}));
        test_support::writeBytes(folder.path("bundle/VurConfig"), cat::BuildConfig(games));
        test_support::writeBytes(folder.path("docs/dateI"), "2026-01-02_03:04:05");
        // Process-wide folder settings; every benchmark here calls catalogue() before building a
        // Vur, so these are set first.
        host::Folders::setBundle(folder.path("bundle"));
        host::Folders::setDocuments(folder.path("docs"));
    }
};

Catalogue& catalogue()
{
    // A function-local static: the files are written once, on first call, and shared by all three
    // benchmarks for the rest of the process.
    static Catalogue c;
    return c;
}

std::unique_ptr<Vur> browsing()
{
    auto root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
    // Paints until the root reports browsing, at most 100 frames; the root is returned either way,
    // so callers check its state.
    for (int i = 0; i < 100 && root->GetState() != VUR_STATE_BROWSING; ++i)
        root->PaintVur();
    return root;
}

// The GL context and the catalogue's files; null (the benchmark skipped) without a context.
std::unique_ptr<host::Display> readyToDraw(benchmark::State& state)
{
    // The catalogue is built only when a display exists, so a skipped benchmark writes no files.
    std::unique_ptr<host::Display> display = host::Display::createHeadless();
    if (!display)
        state.SkipWithError("no headless display");
    else
        catalogue();
    return display;
}

void BM_StartUpToBrowsing(benchmark::State& state)
{
    std::unique_ptr<host::Display> display = readyToDraw(state);
    if (!display)
        return;
    for (auto _ : state)
    {
        std::unique_ptr<Vur> root = browsing();
        // Checked on every iteration, so a start-up that stops short of browsing or lists fewer
        // games is reported as an error.
        if (root->GetState() != VUR_STATE_BROWSING || root->GetGameCount() != kGames)
            state.SkipWithError("the catalogue did not start");
    }
    host::Record::clear();
}
BENCHMARK(BM_StartUpToBrowsing)->Unit(benchmark::kMillisecond);

// The floor of start-up: each package read whole and its digest checked.
void BM_ReadPackagesAndDigests(benchmark::State& state)
{
    Catalogue& c = catalogue();
    std::vector<char> buffer(VUR_SCRATCH_SIZE);
    // One digest serves every name, which holds because each package is a copy of the same bytes.
    const std::string md5 = cat::Md5Capitals(test_support::readBytes(c.folder.path("docs/" + c.names[0])));
    for (auto _ : state)
        for (const std::string& name : c.names)
        {
            FILE* file = openFile(name.c_str());
            // Reads at most VUR_SCRATCH_SIZE bytes, the size of buffer, from each package.
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
            benchmark::DoNotOptimize(MD5Matches(name.c_str(), md5.c_str()));
        }
}
BENCHMARK(BM_ReadPackagesAndDigests)->Unit(benchmark::kMillisecond);

void BM_CoverFlowFrame(benchmark::State& state)
{
    std::unique_ptr<host::Display> display = readyToDraw(state);
    if (!display)
        return;
    std::unique_ptr<Vur> root = browsing();
    root->SelectTab(2); // cover page 0: every game has priority 1 ... 5 there
    root->PaintVur();
    if (root->GetGameListCount() != kGames)
        state.SkipWithError("not 100 covers");
    for (auto _ : state)
    {
        root->PaintVur();
        // glFinish waits for the GL work to complete, so a frame's time includes it and not only
        // its submission.
        glFinish();
    }
    state.counters["covers"] = root->GetGameListCount();
    root.reset();
    host::Record::clear();
}
BENCHMARK(BM_CoverFlowFrame)->Unit(benchmark::kMillisecond);

} // namespace
