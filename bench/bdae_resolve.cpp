// Following a chain of 10,000 records through checked pointer words of a loaded image, against the
// same chase over raw pointers. The checked walk also reports its time as a ratio to the raw one.
#include "IReadFile.h"
#include "ResFile.h"
#include "collada/CResFile.h"
#include "content/BdaeWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{
const irr::u32 ChainLength = 10000;

// The writer puts Next at offset 0 and Value at offset 4 of each record, so this layout must
// match: Ptr<Link> takes the first four bytes and sizeof(Link) is the record stride.
struct Link
{
    irr::res::Ptr<Link> Next;
    irr::u32 Value;
};

struct RawLink
{
    RawLink* Next;
    irr::u32 Value;
};

// The chain as an image loaded in place, and as raw records in one block.
struct Chains
{
    Chains()
    {
        content::BdaeWriter w;
        // All records are reserved as one block, and the first record is the image's root.
        const content::BdaeWriter::Pos first = w.reserve(ChainLength * sizeof(Link));
        w.setRoot(first);
        for (irr::u32 i = 0; i < ChainLength; ++i)
        {
            const content::BdaeWriter::Pos at = first + i * sizeof(Link);
            // Record i holds the value i, so a full walk sums 0 + 1 + … + 9,999 = 49,995,000.
            w.u32(at + 4, i);
            // The last record gets no pointer; the checked walk relies on this to end.
            if (i + 1 < ChainLength)
                w.pointer(at, at + sizeof(Link));
        }
        const std::string bytes = w.finish();
        irr::u8* memory = new irr::u8[bytes.size()];
        std::memcpy(memory, bytes.data(), bytes.size());
        // With true, the memory file owns the new[] block, so no delete follows here.
        irr::io::IReadFile* file = irr::io::createMemoryReadFile(memory, irr::s32(bytes.size()), "chain.bdae", true);
        loaded = new irr::collada::CResFile("chain.bdae", file, true);
        file->drop();
        if (!loaded->isValid())
            std::abort();

        // The raw records sit next to each other in the vector, each pointing at the next and the
        // last at null. The vector is not resized afterwards, so these pointers stay valid.
        raw.resize(ChainLength);
        for (irr::u32 i = 0; i < ChainLength; ++i)
            raw[i] = RawLink{i + 1 < ChainLength ? &raw[i + 1] : nullptr, i};
    }
    ~Chains() { loaded->drop(); }

    irr::collada::CResFile* loaded;
    std::vector<RawLink> raw;
};

Chains& chains()
{
    static Chains c;
    return c;
}

irr::u32 walkChecked(const irr::res::File& image)
{
    irr::u32 sum = 0;
    // Each step resolves the next link through the image's get instead of following a native
    // pointer; the loop stops when get gives null.
    for (const Link* link = image.root<Link>(); link; link = image.get(link->Next))
        sum += link->Value;
    return sum;
}

irr::u32 walkRaw(const RawLink* link)
{
    irr::u32 sum = 0;
    for (; link; link = link->Next)
        sum += link->Value;
    return sum;
}

// The average of 200 raw walks from the first record.
double secondsOfRawWalk(const RawLink* first)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i)
        benchmark::DoNotOptimize(walkRaw(first));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 200;
}

void BM_ResolveThroughImage(benchmark::State& state)
{
    Chains& c = chains();
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(walkChecked(c.loaded->getFile()));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * ChainLength));
    // The ratio is checked time over raw time per walk: for example, 40 µs against 10 µs gives 4.
    state.counters["ratio_to_raw"] = (seconds / double(state.iterations())) / secondsOfRawWalk(c.raw.data());
}
BENCHMARK(BM_ResolveThroughImage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawPointerChase(benchmark::State& state)
{
    Chains& c = chains();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkRaw(c.raw.data()));
    state.SetItemsProcessed(int64_t(state.iterations() * ChainLength));
}
BENCHMARK(BM_RawPointerChase)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
