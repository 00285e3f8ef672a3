/*
 * Loads a sprite description and its picture, and draws the sprite's parts through CKivraGraphics.
 * LoadDescription parses the little-endian record with FieldReader into parallel vectors: modules,
 * raw 6-byte frame-module entries, frame ranges, rectangles and animation entries. It clears them
 * all unless flag 0x400 is set and every module index and range checks out. After that, the paint
 * and getter methods need only check that a frame or module number is below its count. Load reads
 * the description first, then the picture, taking it from the image cache when the cache has it.
 * PaintFrame hands each of the frame's entries to PaintFModule, which offsets and mirrors the
 * module before PaintModule draws it.
 */
#include "CKivraASprite.h"

#include "CGLImage.h"
#include "CKivraGraphics.h"
#include "CKivraImageCache.h"
#include "CKivraMemoryStream.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Version 991 stores frame rectangles as signed bytes and has no optional zero byte before each
// module.
const int kVersion991 = 991;
const unsigned kModuleSizes = 0x10;
const unsigned kModulePositions = 0x20;
const unsigned kLongFrameModules = 0x400;
const unsigned kNoFrameRects = 0x1000;
const unsigned kFrameExtra = 0x2000;

//! Reads little-endian fields and remembers when the data ran out.
class FieldReader
{
public:
    // Once a read runs past the end, m_ok stays false and every later read returns 0, so the
    // parser can read on and check only at the end.
    FieldReader(const uint8_t* data, int length) : m_data(data), m_length(length) {}

    bool ok() const { return m_ok; }
    bool has(int count) const { return m_ok && count >= 0 && count <= m_length - m_position; }
    int peek() const { return has(1) ? m_data[m_position] : -1; }
    unsigned u(int n)
    {
        if (!has(n))
        {
            m_ok = false;
            return 0;
        }
        unsigned v = 0;
        // Bytes are combined from the last one down: the bytes 34 12 read with n = 2 give 0x1234.
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | m_data[m_position + i];
        m_position += n;
        return v;
    }
    int s8() { return static_cast<int8_t>(u(1)); }
    int s16() { return static_cast<int16_t>(u(2)); }
    //! Copies count bytes out; false when they are not there.
    bool bytes(std::vector<uint8_t>& out, int count)
    {
        if (!has(count))
        {
            m_ok = false;
            return false;
        }
        out.assign(m_data + m_position, m_data + m_position + count);
        m_position += count;
        return true;
    }

private:
    const uint8_t* m_data;
    int m_length;
    int m_position = 0;
    bool m_ok = true;
};

//! Whether the range first … first + count - 1 lies within 0 … size - 1.
bool rangeInside(int first, int count, int size)
{
    return first >= 0 && count >= 0 && first + count <= size;
}

} // namespace

CKivraASprite::CKivraASprite(const char* name, const char* pictureName, int unused, bool flip)
{
    Load(name, pictureName, unused, flip);
}

CKivraASprite::~CKivraASprite()
{
    // Only a picture this sprite keeps itself is freed; a cached one belongs to the cache.
    delete m_ownImage;
}

void CKivraASprite::clear()
{
    m_modulesX.clear();
    m_modulesY.clear();
    m_modulesW.clear();
    m_modulesH.clear();
    m_frameModules.clear();
    m_frameModuleCount.clear();
    m_frameModuleFirst.clear();
    m_frameRects.clear();
    m_frameExtra.clear();
    m_animFrames.clear();
    m_animCount.clear();
    m_animFirst.clear();
}

void CKivraASprite::Load(const char* name, const char* pictureName, int, bool flip)
{
    // m_image is dropped too, because it may point into the cache or at the picture just freed.
    delete m_ownImage;
    m_ownImage = nullptr;
    m_image = nullptr;
    const std::string base = name ? name : "";
    {
        // The description stream lives in its own block, so it is closed before the picture is
        // read.
        kivra::CKivraMemoryStream stream((base + ".bsprite").c_str());
        LoadDescription(stream.GetBuffer(), stream.GetLength());
    }
    loadImage(((pictureName ? pictureName : base.c_str()) + std::string(".gtx")).c_str(), flip);
}

void CKivraASprite::loadImage(const char* key, bool flip)
{
    // m_hasImage turns true even when the picture is refused; the CGLImage then has texture 0.
    m_hasImage = true;
    kivra::CKivraImageCache* cache = kivra::CKivraImageCache::Current();
    if (cache)
        m_image = cache->GetImageByName(key);
    if (m_image)
        return;
    kivra::CKivraMemoryStream stream(key);
    m_image = new kivra::CGLImage(stream, flip);
    stream.Close();
    // The cache owns what it takes; a picture it has no room for stays with this sprite.
    if (!cache || !cache->Add(key, m_image))
        m_ownImage = m_image;
}

bool CKivraASprite::LoadDescription(const uint8_t* data, int length)
{
    clear();
    FieldReader in(data, data ? length : 0);
    const int version = static_cast<int>(in.u(2));
    const unsigned flags = in.u(4);
    const int moduleCount = static_cast<int>(in.u(2));
    for (int m = 0; m < moduleCount && in.ok(); ++m)
    {
        // Outside version 991 a module may begin with a zero byte, which is skipped.
        if (version != kVersion991 && in.peek() == 0)
            in.u(1);
        // Flag 0x20 stores a signed x and y per module and flag 0x10 an unsigned width and height.
        // A pair that is not stored reads as 0, and PaintModule skips modules with a width or
        // height of 0.
        m_modulesX.push_back(static_cast<int16_t>(flags & kModulePositions ? in.s16() : 0));
        m_modulesY.push_back(static_cast<int16_t>(flags & kModulePositions ? in.s16() : 0));
        m_modulesW.push_back(static_cast<uint16_t>(flags & kModuleSizes ? in.u(2) : 0));
        m_modulesH.push_back(static_cast<uint16_t>(flags & kModuleSizes ? in.u(2) : 0));
    }

    // Drawing reads frame modules as 6-byte entries only.
    bool sound = (flags & kLongFrameModules) != 0;
    const int frameModuleCount = static_cast<int>(in.u(2));
    in.bytes(m_frameModules, frameModuleCount * 6);
    for (int e = 0; sound && in.ok() && e < frameModuleCount; ++e)
        sound = moduleIndex(&m_frameModules[static_cast<size_t>(e) * 6]) < moduleCount;

    const int frameCount = static_cast<int>(in.u(2));
    for (int f = 0; f < frameCount && in.ok(); ++f)
    {
        // A frame is a count byte, a skipped byte and the signed index of its first entry. A count
        // of 3 starting at 10 needs at least 13 frame-module entries.
        m_frameModuleCount.push_back(static_cast<uint8_t>(in.u(1)));
        in.u(1);
        m_frameModuleFirst.push_back(static_cast<int16_t>(in.s16()));
        sound = sound && rangeInside(m_frameModuleFirst.back(), m_frameModuleCount.back(), frameModuleCount);
    }
    // Four rectangle values per frame unless flag 0x1000 is set. They are read as signed bytes in
    // version 991 and as signed 16-bit values otherwise.
    if (!(flags & kNoFrameRects))
        for (int v = 0; v < frameCount * 4 && in.ok(); ++v)
            m_frameRects.push_back(static_cast<int16_t>(version == kVersion991 ? in.s8() : in.s16()));
    if (flags & kFrameExtra)
        in.bytes(m_frameExtra, frameCount * 4);

    const int animFrameCount = static_cast<int>(in.u(2));
    for (int a = 0; a < animFrameCount && in.ok(); ++a)
    {
        // Each animation entry takes 7 bytes and is stored as five values; only its frame number
        // is checked.
        const int frame = static_cast<int>(in.u(1));
        sound = sound && frame < frameCount;
        m_animFrames.push_back(static_cast<int16_t>(frame));
        m_animFrames.push_back(static_cast<int16_t>(in.u(1)));
        m_animFrames.push_back(static_cast<int16_t>(in.s16()));
        m_animFrames.push_back(static_cast<int16_t>(in.s16()));
        m_animFrames.push_back(static_cast<int16_t>(in.u(1)));
    }
    const int animCount = static_cast<int>(in.u(2));
    for (int a = 0; a < animCount && in.ok(); ++a)
    {
        // An animation is a count byte, a skipped byte and the signed index of its first entry,
        // checked like the frames against the entry count.
        m_animCount.push_back(static_cast<uint8_t>(in.u(1)));
        in.u(1);
        m_animFirst.push_back(static_cast<int16_t>(in.s16()));
        sound = sound && rangeInside(m_animFirst.back(), m_animCount.back(), animFrameCount);
    }

    if (in.ok() && sound)
        return true;
    // A short read or a bad index clears everything, so every getter and paint call then sees 0
    // modules and 0 frames.
    std::printf("[CKivraASprite] damaged sprite description (%d bytes), drawn without frames\n", length);
    clear();
    return false;
}

int CKivraASprite::GetModuleWidth(int m) const
{
    return m >= 0 && m < GetModuleCount() ? m_modulesW[static_cast<size_t>(m)] : 0;
}

int CKivraASprite::GetModuleHeight(int m) const
{
    return m >= 0 && m < GetModuleCount() ? m_modulesH[static_cast<size_t>(m)] & 0xFF : 0;
}

int CKivraASprite::GetFrameWidth(int f) const
{
    const size_t at = static_cast<size_t>(f) * 4 + 2;
    // Values read from signed bytes come back as 0 to 255: a stored -56 gives 200.
    return f >= 0 && at < m_frameRects.size() ? m_frameRects[at] & 0xFF : 0;
}

int CKivraASprite::GetFrameHeight(int f) const
{
    const size_t at = static_cast<size_t>(f) * 4 + 3;
    return f >= 0 && at < m_frameRects.size() ? m_frameRects[at] & 0xFF : 0;
}

const uint8_t* CKivraASprite::frameModule(int f, int i) const
{
    // The indexing below stays inside m_frameModules because LoadDescription kept only frames
    // whose first + count fit within the entries.
    if (f < 0 || f >= GetFrameCount() || i < 0 || i >= m_frameModuleCount[static_cast<size_t>(f)])
        return nullptr;
    return &m_frameModules[static_cast<size_t>(m_frameModuleFirst[static_cast<size_t>(f)] + i) * 6];
}

int CKivraASprite::GetFrameModuleX(int f, int i) const
{
    const uint8_t* entry = frameModule(f, i);
    return entry ? static_cast<int16_t>(entry[1] | entry[2] << 8) : 0;
}

int CKivraASprite::GetFrameModuleY(int f, int i) const
{
    const uint8_t* entry = frameModule(f, i);
    return entry ? static_cast<int16_t>(entry[3] | entry[4] << 8) : 0;
}

int CKivraASprite::GetFrameModuleWidth(int f, int i) const
{
    const uint8_t* entry = frameModule(f, i);
    return entry ? GetModuleWidth(entry[0]) : 0;
}

int CKivraASprite::GetFrameModuleHeight(int f, int i) const
{
    const uint8_t* entry = frameModule(f, i);
    return entry ? GetModuleHeight(entry[0]) : 0;
}

void CKivraASprite::PaintModule(kivra::CKivraGraphics* g, int m, int x, int y, int flags)
{
    if (!g || m < 0 || m >= GetModuleCount())
        return;
    const size_t at = static_cast<size_t>(m);
    if (m_modulesW[at] == 0 || m_modulesH[at] == 0)
        return;
    int transform = 0;
    // Finds the slot of TransformToFlag that matches the low three flag bits, or 7 when none of
    // the first seven match; that slot number is what DrawRegion receives.
    while (transform < 7 && kivra::CKivraGraphics::TransformToFlag[transform] != (flags & 7))
        ++transform;
    g->DrawRegion(m_image, m_modulesX[at], m_modulesY[at], m_modulesW[at], m_modulesH[at], transform, x, y,
                  static_cast<unsigned>(m_anchor));
}

void CKivraASprite::PaintFModule(kivra::CKivraGraphics* g, int f, int i, int x, int y, int flags)
{
    const uint8_t* entry = frameModule(f, i);
    if (!entry)
        return;
    const int module = moduleIndex(entry);
    const int offsetX = static_cast<int16_t>(entry[1] | entry[2] << 8);
    const int offsetY = static_cast<int16_t>(entry[3] | entry[4] << 8);
    const size_t at = static_cast<size_t>(module);
    // Mirroring reflects the offset around the frame's origin and moves back by the module's size.
    // With x = 100, offset 10 and width 20, the module draws at 110 unmirrored and at 70 with
    // FLAG_FLIP_X.
    x = flags & FLAG_FLIP_X ? x - offsetX - m_modulesW[at] : x + offsetX;
    y = flags & FLAG_FLIP_Y ? y - offsetY - m_modulesH[at] : y + offsetY;
    // The entry's low four bits are XORed with the caller's, so a mirrored module in a mirrored
    // frame draws unmirrored. The top two bits of byte 5 were already used for the module index.
    PaintModule(g, module, x, y, (entry[5] & 0x0F) ^ flags);
}

void CKivraASprite::PaintFrame(kivra::CKivraGraphics* g, int f, int x, int y, int flags, int, int)
{
    if (f < 0 || f >= GetFrameCount())
        return;
    for (int i = 0; i < m_frameModuleCount[static_cast<size_t>(f)]; ++i)
        PaintFModule(g, f, i, x, y, flags);
}
