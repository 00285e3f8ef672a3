// Opening the community client to its first painted frame (folders, drawing layer, the three
// packs, 14 fonts, two sprites, texts in six slots, the login screen) against inflating the same
// three packs' records with zlib alone. The open benchmark reports its time as a multiple of the
// inflation ("x_inflate").
#include "NEW_STYLE_Game/CKivra.h"

#include "host/Display.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const kPacks[] = {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"};

uint32_t le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

//! Inflates every record of every pack (count, compression, table of hash and offset, then size
//! and zlib stream per record); the bytes made.
size_t inflatePacks(const std::vector<std::string>& packs)
{
    size_t made = 0;
    std::vector<unsigned char> out;
    for (const std::string& pack : packs)
    {
        const uint32_t count = le32(pack, 0);
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t offset = le32(pack, 8 + 8 * i + 4);
            const uint32_t next = le32(pack, 8 + 8 * (i + 1) + 4);
            uLongf size = le32(pack, offset);
            out.resize(size);
            uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(pack.data() + offset + 4), next - offset - 4);
            made += size;
        }
    }
    return made;
}

class ClientBundle
{
public:
    ClientBundle()
    {
        for (const char* name : kPacks)
        {
            packs.push_back(test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + name));
            test_support::writeBytes(m_folder.path(name), packs.back());
        }
        host::Folders::setBundle(m_folder.root());
        host::Folders::setDocuments(m_folder.path("Documents"));
    }
    ~ClientBundle()
    {
        host::Folders::setBundle("");
        host::Folders::setDocuments("");
    }
    bool complete() const
    {
        for (const std::string& p : packs)
            if (p.size() < 16)
                return false;
        return true;
    }

    std::vector<std::string> packs;

private:
    test_support::TempFolder m_folder;
};

double inflateSeconds(const std::vector<std::string>& packs)
{
    const int rounds = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(inflatePacks(packs));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void openToFirstFrame(benchmark::State& state)
{
    std::unique_ptr<host::Display> display = host::Display::createHeadless();
    ClientBundle bundle;
    if (!display || !bundle.complete())
    {
        state.SkipWithError(display ? "the generated packs are missing (build the bundle)" : "no headless display");
        return;
    }
    const double inflate = inflateSeconds(bundle.packs);
    double spent = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        CKivra client(nullptr, nullptr, nullptr, 0, nullptr, false);
        benchmark::DoNotOptimize(client.Update());
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_inflate"] = spent / static_cast<double>(state.iterations()) / inflate;
}

void inflateOnly(benchmark::State& state)
{
    ClientBundle bundle;
    if (!bundle.complete())
    {
        state.SkipWithError("the generated packs are missing (build the bundle)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(inflatePacks(bundle.packs));
}

BENCHMARK(openToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(inflateOnly)->Unit(benchmark::kMillisecond);

} // namespace
