// Reads every sprite of the input as a sprite pack through the buffered reader, then checks that
// every index a frame or animation reaches is valid. Entries of another version are passed over:
// they stop at the loader's assertion by design.
#include "ASprite.h"
#include "io/IFileReadI.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// However many entries the header claims, at most 64 sprites are built; a count of 32767 still
// costs only 64 loads.
const int kMaxEntries = 64;

// Reads width bytes little-endian from at, counting bytes past size as zero; for example, the
// bytes 0x34 0x12 at the end of the input read as 0x1234 even with width 4.
unsigned int Le(const uint8_t* data, size_t size, size_t at, int width)
{
    unsigned int value = 0;
    for (int i = 0; i < width; ++i)
        if (at + i < size)
            value |= static_cast<unsigned int>(data[at + i]) << (8 * i);
    return value;
}

// Aborting on a broken rule turns the failure into a crash the fuzzer records.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Each frame's module range must lie inside m_fmodules, and each anim's frame range inside
// m_aframes, and every index those ranges hold must reach a valid frame or module.
void CheckSprite(const ASprite& s)
{
    for (int f = 0; f < s.m_frameCount; ++f)
    {
        const ASprite::Frame& fr = s.m_frames[f];
        // An empty frame may hold any first index; otherwise, for example, a first index of 8 with
        // 4 modules needs m_fmoduleCount of at least 12.
        Require(fr.fmoduleCount == 0 ||
                (fr.fmoduleCount > 0 && fr.firstFModule >= 0 && fr.firstFModule + fr.fmoduleCount <= s.m_fmoduleCount));
        for (int i = 0; i < fr.fmoduleCount; ++i)
        {
            const ASprite::FModule& fm = s.m_fmodules[fr.firstFModule + i];
            // With FLAG_HYPER_FM set, the index names another frame rather than a module, so it is
            // checked against m_frameCount.
            Require(fm.index >= 0 &&
                    fm.index < ((fm.flags & ASprite::FLAG_HYPER_FM) ? s.m_frameCount : s.m_moduleCount));
        }
    }
    for (int a = 0; a < s.m_animCount; ++a)
    {
        const ASprite::Anim& an = s.m_anims[a];
        Require(an.aframeCount == 0 ||
                (an.aframeCount > 0 && an.firstAFrame >= 0 && an.firstAFrame + an.aframeCount <= s.m_aframeCount));
        for (int i = 0; i < an.aframeCount; ++i)
        {
            const int frame = s.m_aframes[an.firstAFrame + i].frame;
            Require(frame >= 0 && frame < s.m_frameCount);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id in the path keeps parallel fuzzing processes from writing over one another's
    // file.
    static const std::string path = "/tmp/sprite_fuzz_" + std::to_string(getpid()) + ".bar";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    IFileReadI* reader = IFileReadI::Open(path.c_str());
    if (reader)
    {
        // The entry count is the first two bytes read as signed, so a negative count runs the loop
        // zero times.
        const int entries = static_cast<int16_t>(Le(data, size, 0, 2));
        for (int id = 0; id < entries && id < kMaxEntries; ++id)
        {
            // An entry starts after the 2-byte count and the 4-byte offset table; with 3 entries
            // and a stored offset of 0, entry 0 starts at 14. The sum is done in 64 bits so that a
            // large offset cannot wrap.
            const unsigned long long start = 2ULL + 4ULL * entries + Le(data, size, 2 + 4 * id, 4);
            // Starts past the end of the input and entries of any version other than v005 are
            // skipped before a sprite is built.
            if (start >= size || Le(data, size, start, 2) != ASprite::BSPRITE_v005)
                continue;
            ASprite sprite(reader, id, nullptr);
            CheckSprite(sprite);
        }
        // The reader is closed before its file is removed.
        IFileReadI::Close(reader);
    }
    std::remove(path.c_str());
    return 0;
}
