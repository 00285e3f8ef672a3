// What loaded textures cost on the CPU. This program supplies the engine's allocation hooks and
// the global new and delete itself, so that it can count the bytes the engine holds through the
// hooks at any moment: a texture made from an image file must hold none of its pixels once it is
// loaded, and loading must decode each file once, with no second copy of its pixels.
#include "MemHint.h"
#include "support/GLTestContext.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace
{
// The engine's live hinted blocks: an open-addressing table that takes no heap memory itself.
class HookCounter
{
public:
    void add(void* p, std::size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t i = slot(p);
        for (std::size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots)
        {
            if (m_keys[i] == nullptr || m_keys[i] == deleted())
            {
                m_keys[i] = p;
                m_sizes[i] = size;
                m_live += size;
                m_peak = m_live > m_peak ? m_live : m_peak;
                return;
            }
        }
        m_overflow = true;
    }
    void remove(void* p)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t i = slot(p);
        for (std::size_t n = 0; n < kSlots && m_keys[i] != nullptr; ++n, i = (i + 1) % kSlots)
        {
            if (m_keys[i] == p)
            {
                m_keys[i] = deleted();
                m_live -= m_sizes[i];
                return;
            }
        }
    }
    std::size_t live()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_live;
    }
    //! The largest live count since the last call (or the start); starts the next span at the live count.
    std::size_t takePeak()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::size_t peak = m_peak;
        m_peak = m_live;
        return peak;
    }
    bool overflowed() const { return m_overflow; }

private:
    static constexpr std::size_t kSlots = 1u << 18;
    static void* deleted() { return reinterpret_cast<void*>(1); }
    static std::size_t slot(void* p) { return (reinterpret_cast<std::size_t>(p) >> 4) * 2654435761u % kSlots; }

    std::mutex m_mutex;
    void* m_keys[kSlots] = {};
    std::size_t m_sizes[kSlots] = {};
    std::size_t m_live = 0;
    std::size_t m_peak = 0;
    bool m_overflow = false;
};

HookCounter g_counter;

void* allocate(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        std::abort();
    return p;
}

void release(void* p)
{
    if (!p)
        return;
    g_counter.remove(p);
    std::free(p);
}
} // namespace

void* IrrAlloc(unsigned long size, irr::MemHint)
{
    void* p = allocate(size);
    g_counter.add(p, size);
    return p;
}
void IrrFree(void* p)
{
    release(p);
}
void* IrrAllocArray(unsigned long size, irr::MemHint)
{
    return IrrAlloc(size, irr::MemHint(0));
}
void IrrFreeArray(void* p)
{
    release(p);
}

// Every block of the program comes from malloc, so that the engine's blocks, released with the
// plain delete, are seen going.
void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

namespace
{
using namespace irr;

//! The colour of pixel (x, y) of picture n, with every channel and alpha varying.
video::SColor patternColour(int n, int x, int y)
{
    return video::SColor(static_cast<u32>(40 + (x * 7 + n) % 200), static_cast<u32>((x * 5 + y * 3) & 0xFF),
                         static_cast<u32>((y * 11 + n * 13) & 0xFF), static_cast<u32>((x ^ y) & 0xFF));
}

class TextureMemoryTest : public test_support::GLTestContext
{
protected:
    void SetUp() override
    {
        GLTestContext::SetUp();
        driver->setOption(video::EDO_TEXTURE_ALWAYS_16_BIT | video::EDO_TEXTURE_OPTIMIZED_FOR_SPEED |
                              video::EDO_NO_ALPHA_CHANNEL | video::EDO_CREATE_MIP_MAPS,
                          false);
        driver->setOption(video::EDO_TEXTURE_ALWAYS_32_BIT, true);
    }

    test_support::TempFolder folder;
};

TEST_F(TextureMemoryTest, LoadedTexturesHoldNoPixelsAndLocksReadTheRealOnes)
{
    struct Picture
    {
        std::string path;
        int width, height;
    };
    std::vector<Picture> pictures;
    std::size_t largestDecoded = 0;
    std::size_t decoded = 0;
    for (int n = 0; n < 20; ++n)
    {
        Picture p{folder.path("picture" + std::to_string(n) + ".png"), 64 << (n % 3), 64 << ((n / 3) % 2)};
        std::vector<uint8_t> rgba;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
            {
                const video::SColor c = patternColour(n, x, y);
                rgba.insert(rgba.end(), {static_cast<uint8_t>(c.getRed()), static_cast<uint8_t>(c.getGreen()),
                                         static_cast<uint8_t>(c.getBlue()), static_cast<uint8_t>(c.getAlpha())});
            }
        ASSERT_TRUE(test_support::WritePng(p.path, p.width, p.height, rgba));
        const std::size_t bytes = std::size_t(p.width) * p.height * 4;
        largestDecoded = bytes > largestDecoded ? bytes : largestDecoded;
        decoded += bytes;
        pictures.push_back(p);
    }

    // Small engine objects (the texture, its name, the list entry, the file reader) are allowed
    // beside the pixels being decoded.
    const std::size_t slack = 32 * 1024;
    std::vector<video::ITexture*> textures;
    const std::size_t before = g_counter.live();
    g_counter.takePeak();
    for (const Picture& p : pictures)
    {
        video::ITexture* texture = driver->getTexture(p.path.c_str());
        ASSERT_NE(texture, nullptr) << p.path;
        ASSERT_EQ(texture->getColorFormat(), video::ECF_A8R8G8B8);
        textures.push_back(texture);
    }
    const std::size_t retained = g_counter.live() - before;
    const std::size_t peak = g_counter.takePeak() - before;
    ASSERT_FALSE(g_counter.overflowed());
    EXPECT_LT(retained, 20 * 4096u) << "the textures hold pixels on the CPU: " << retained << " of " << decoded
                                    << " decoded bytes";
    EXPECT_LE(peak, retained + largestDecoded + slack) << "a picture's pixels existed more than once";

    for (std::size_t n = 0; n < textures.size(); ++n)
    {
        SCOPED_TRACE(pictures[n].path);
        video::ITexture* texture = textures[n];
        const int w = pictures[n].width;
        const int h = pictures[n].height;
        const std::size_t idle = g_counter.live();

        u32* pixels = static_cast<u32*>(texture->lock());
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(texture->getPitch(), u32(w) * 4);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += pixels[y * w + x] != patternColour(static_cast<int>(n), x, y).toARGB();
        EXPECT_EQ(wrong, 0) << "pixels read back differently";
        pixels[0] = 0x80112233u;
        pixels[w * h - 1] = 0xFF445566u;
        texture->unlock();
        EXPECT_EQ(g_counter.live(), idle) << "the locked pixels are let go at unlock";

        const u32* again = static_cast<const u32*>(texture->lock(true));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again[0], 0x80112233u);
        EXPECT_EQ(again[w * h - 1], 0xFF445566u);
        EXPECT_EQ(again[1], patternColour(static_cast<int>(n), 1, 0).toARGB());
        texture->unlock();
    }
}
} // namespace
