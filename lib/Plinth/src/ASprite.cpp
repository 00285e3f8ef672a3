/*
 * Loads one sprite from a sprite pack, whose start is a signed 16-bit entry count followed by a
 * table of 32-bit offsets. Load resets the sprite, finds the chosen entry, checks its version and
 * reads its flags. LoadSections then reads modules, frame modules, frames, animation frames and
 * animations in the layout those flags select. CheckIndexes removes references whose indexes fall
 * outside their lists, and nested frame references that loop, nest too deep or expand too far,
 * rebuilding the lists so each frame's and animation's range lies inside its list.
 */
#include "ASprite.h"

#include "BaseTypes.h"
#include "BundleFault.h"
#include "CSpriteHandler.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "io/IFileReadI.h"
#include "io/LittleEndianReader.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace
{
// Nested frames deeper than this, or expanding to more modules than this, are left out: a hostile
// pack must not make drawing recurse without end or draw without end.
const int kMaxFrameNesting = 32;
const long long kMaxModulesPerFrame = 0x10000;

// Little-endian values of the pack, read through the bounded reader; bytes past the end of the
// file read as 0.
class EntryReader
{
public:
    explicit EntryReader(IFileReadI* reader) : m_reader(reader) {}

    int u8() { return field(1).u8At(0); }
    int s8() { return static_cast<signed char>(u8()); }
    int u16() { return field(2).u16At(0); }
    int s16() { return static_cast<int16_t>(u16()); }
    unsigned int u32() { return field(4).u32At(0); }
    int u(bool wide) { return wide ? u16() : u8(); }
    int s(bool wide) { return wide ? s16() : s8(); }

    // Reads x and y signed, then width and height unsigned, each one byte or two as `wide` says.
    ASprite::Rect rect(bool wide)
    {
        ASprite::Rect r;
        r.x = s(wide);
        r.y = s(wide);
        r.width = u(wide);
        r.height = u(wide);
        return r;
    }

private:
    //! The next width bytes of the pack (fewer at its end).
    irr::io::LittleEndianReader field(unsigned int width)
    {
        return irr::io::LittleEndianReader(m_bytes, m_reader->Read(m_bytes, width));
    }

    IFileReadI* m_reader;
    irr::u8 m_bytes[4] = {0, 0, 0, 0};
};

// The records [first, first + count) of a list of size, or false when they are not all in it.
bool InRange(int first, int count, int size)
{
    // The sum is taken in long long so that, for example, first = INT_MAX and count = 1 cannot
    // overflow int.
    return first >= 0 && count >= 0 && static_cast<long long>(first) + count <= size;
}

// Frames reach their frame modules, and animations their animation frames, through a range of the
// list. Collects each owner's records that valid accepts; the number of references left out.
template <class Owner, class Record, class Valid>
int CollectValid(const std::vector<Owner>& owners, int Owner::*count, int Owner::*first,
                 const std::vector<Record>& records, const Valid& valid, std::vector<std::vector<Record>>& lists)
{
    int bad = 0;
    // Gives every owner a list, empty when nothing is kept, because Rebuild reads lists[o] for
    // every owner.
    lists.assign(owners.size(), std::vector<Record>());
    for (size_t o = 0; o < owners.size(); ++o)
    {
        const Owner& owner = owners[o];
        if (!InRange(owner.*first, owner.*count, static_cast<int>(records.size())))
        {
            // An owner whose range does not fit keeps none of its records, and all of its count is
            // reported.
            bad += owner.*count;
            continue;
        }
        for (int i = 0; i < owner.*count; ++i)
        {
            const Record& record = records[owner.*first + i];
            if (valid(record))
                lists[o].push_back(record);
            else
                ++bad;
        }
    }
    return bad;
}

// Makes the list anew from the owners' collected records, each owner's range following the last.
template <class Owner, class Record>
void Rebuild(std::vector<Owner>& owners, int Owner::*count, int Owner::*first, std::vector<Record>& records,
             int& recordCount, const std::vector<std::vector<Record>>& lists)
{
    records.clear();
    for (size_t o = 0; o < owners.size(); ++o)
    {
        // Owners whose kept lists hold 2, 0 and 3 records get first 0, 2, 2 and counts 2, 0, 3,
        // with recordCount 5. Records no owner reached are dropped, and records shared by owners
        // appear once per owner.
        owners[o].*first = static_cast<int>(records.size());
        owners[o].*count = static_cast<int>(lists[o].size());
        records.insert(records.end(), lists[o].begin(), lists[o].end());
    }
    recordCount = static_cast<int>(records.size());
}
} // namespace

// A count of -1 marks a section the pack did not provide; the sprite loads as soon as it is made.
ASprite::ASprite(IFileReadI* reader, int index, CFontManager* fontManager)
    : m_texture(nullptr), m_moduleCount(-1), m_frameCount(-1), m_fmoduleCount(-1), m_aframeCount(-1), m_animCount(-1),
      m_flags(0), m_textHidden(-1), m_fontManager(fontManager), m_inlineFont(false), m_inlineFontId(0),
      m_inlineFontCharsLeft(0), m_charSpacing(-1), m_lineSpacing(4), m_needClip(false)
{
    m_material.setFlag(irr::video::EMF_LIGHTING, false);
    m_material.setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    m_material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    m_material.setFlag(irr::video::EMF_ZBUFFER, true);
    m_material.setFlag(irr::video::EMF_ZWRITE_ENABLE, true);
    Load(reader, index);
}

ASprite::~ASprite()
{
    // Only forgets the texture; it is not released here.
    m_texture = nullptr;
}

void ASprite::SetMaterial()
{
    if (CVavorivo::s_driver)
        CVavorivo::s_driver->set2DMaterial(m_material);
}

void ASprite::Load(IFileReadI* reader, int index)
{
    // Cleared first so that a missing reader or a bad index leaves an empty sprite with every
    // count at -1.
    m_modules.clear();
    m_frames.clear();
    m_fmodules.clear();
    m_aframes.clear();
    m_anims.clear();
    m_moduleCount = m_frameCount = m_fmoduleCount = m_aframeCount = m_animCount = -1;
    m_flags = 0;
    if (!reader)
        return;

    EntryReader in(reader);
    reader->FSeek(0);
    const int entries = in.s16();
    // The count plus the offset table take 2 + 4 × entries bytes, which must fit in the file.
    if (entries < 0 || 2 + 4LL * entries > reader->GetFileSize())
        BundleFault(CSpriteHandler::kSpritePack, "is damaged (its entry table does not fit the file)");
    if (index < 0 || index >= entries)
    {
        std::printf("Sprite %d is not in the sprite pack (%d entries)\n", index, entries);
        return;
    }
    // Moves from just after the count to this entry's 4-byte offset.
    reader->Skip(4 * index);
    const long long offset = in.u32();
    // Offsets count from the end of the table. With 3 entries, index 1 and offset 10, FTell after
    // the offset is 10 and the target is 10 + 12 + 2 = 24, so 14 bytes are skipped. A negative
    // skip moves nothing.
    const long long skip = offset + 4LL * entries + 2 - reader->FTell();
    reader->Skip(skip > INT_MAX ? INT_MAX : static_cast<int>(skip));

    const int bs_version = in.u16();
    if (bs_version != BSPRITE_v005)
    {
        char problem[96];
        std::snprintf(problem, sizeof problem, "is damaged (sprite %d has version 0x%04X, not 0x%04X)", index,
                      bs_version, BSPRITE_v005);
        BundleFault(CSpriteHandler::kSpritePack, problem);
    }
    m_flags = in.u32();
    LoadSections(reader);
    CheckIndexes(index);
}

void ASprite::LoadSections(IFileReadI* reader)
{
    EntryReader in(reader);
    // The flags say which sections exist and whether each value takes one byte or two.
    const unsigned int f = m_flags;

    if (f & BS_MODULES)
    {
        m_moduleCount = in.u16();
        m_modules.resize(m_moduleCount);
        for (Module& m : m_modules)
        {
            // One byte of each module is read and dropped.
            in.u8();
            if (f & BS_MODULES_XY_SHORT)
            {
                m.x = in.s16();
                m.y = in.s16();
            }
            else if (f & BS_MODULES_XY)
            {
                m.x = in.s8();
                m.y = in.s8();
            }
            else
            {
                m.x = m.y = 0;
            }
            // Width and height are one byte each, or two with BS_MODULES_WH_SHORT.
            m.width = in.u(f & BS_MODULES_WH_SHORT);
            m.height = in.u(f & BS_MODULES_WH_SHORT);
        }
    }

    if (f & BS_FRAMES)
    {
        const bool wideOffsets = f & BS_FM_OFF_SHORT;
        m_fmoduleCount = in.u16();
        m_fmodules.resize(m_fmoduleCount);
        for (FModule& fm : m_fmodules)
        {
            fm.index = in.u(f & BS_FM_INDEX_SHORT);
            fm.x = in.s(wideOffsets);
            fm.y = in.s(wideOffsets);
            if (f & BS_FM_EXTRA_BYTE)
                in.u8();
            fm.flags = in.u8();
        }
        if (f & BS_FRAME_EXTRA)
        {
            // A rectangle list nothing uses: four values per record.
            const int count = in.u16();
            // Each record holds four values of one or two bytes, so 3 wide records skip 24 bytes.
            reader->Skip(count * 4 * (wideOffsets ? 2 : 1));
        }
        m_frameCount = in.u16();
        // Filled with Frame{} so that rect, rect2 and extra keep their defaults when their data is
        // absent.
        m_frames.assign(m_frameCount, Frame{});
        for (Frame& fr : m_frames)
        {
            fr.fmoduleCount = in.u(f & BS_NFM_SHORT);
            fr.firstFModule = in.u16();
            if (f & BS_FRAME_EXTRA)
                fr.extra = in.u8();
        }
        // Rectangles follow all the frame records as a separate run, and the second rectangles
        // follow those.
        if (!(f & BS_SKIP_FRAME_RC))
            for (Frame& fr : m_frames)
                fr.rect = in.rect(wideOffsets);
        if (f & BS_FRAME_RC2)
            for (Frame& fr : m_frames)
                fr.rect2 = in.rect(wideOffsets);
    }

    if (f & BS_ANIMS)
    {
        const bool wideOffsets = f & BS_AF_OFF_SHORT;
        const bool wideFrames = f & BS_AFRAMES_SHORT;
        m_aframeCount = in.u16();
        m_aframes.resize(m_aframeCount);
        for (AFrame& af : m_aframes)
        {
            af.frame = in.u(wideFrames);
            af.time = in.u8();
            af.x = in.s(wideOffsets);
            af.y = in.s(wideOffsets);
            af.flags = in.u8();
        }
        m_animCount = in.u16();
        m_anims.resize(m_animCount);
        for (Anim& an : m_anims)
        {
            an.aframeCount = in.u(wideFrames);
            // With BS_NO_AF_START every animation's range starts at animation frame 0.
            an.firstAFrame = (f & BS_NO_AF_START) ? 0 : in.u16();
            // A lastChange of 0 lets StepAnimation start the clock at the first step.
            an.lastChange = 0;
            an.current = 0;
        }
    }
}

void ASprite::CheckIndexes(int index)
{
    const int fmodules = CheckFrames();
    const int aframes = CheckAnimations();
    if (fmodules || aframes)
        std::printf("Sprite %d: left out %d frame module and %d animation frame references with bad indexes\n", index,
                    fmodules, aframes);
}

int ASprite::CheckFrames()
{
    if (m_frameCount <= 0)
        return 0;
    std::vector<std::vector<FModule>> lists;
    int bad = CollectValid(
        m_frames, &Frame::fmoduleCount, &Frame::firstFModule, m_fmodules,
        [this](const FModule& fm)
        {
            // A frame module that names a frame is checked against the frame count, and any other
            // against the module count. When a section is absent its count is -1, so no index
            // passes.
            const int limit = (fm.flags & FLAG_HYPER_FM) ? m_frameCount : m_moduleCount;
            return fm.index >= 0 && fm.index < limit;
        },
        lists);

    // Frame modules that name frames: walk the frames depth first and leave out references that
    // loop back, nest too deep or expand to too many modules.
    std::vector<int> state(m_frameCount, 0); // 0 not seen, 1 on the walk, 2 done
    // A frame with no nested frames has depth 1. weight counts the plain modules a frame expands
    // to, nested ones included.
    std::vector<int> depth(m_frameCount, 1);
    std::vector<long long> weight(m_frameCount, 0);
    std::vector<std::pair<int, size_t>> walk;
    for (int root = 0; root < m_frameCount; ++root)
    {
        if (state[root])
            continue;
        state[root] = 1;
        walk.push_back({root, 0});
        while (!walk.empty())
        {
            const int f = walk.back().first;
            // Taken again from the back of the walk on every pass, so pushing a new entry never
            // leaves it dangling.
            size_t& i = walk.back().second;
            std::vector<FModule>& list = lists[f];
            if (i == list.size())
            {
                state[f] = 2;
                walk.pop_back();
                continue;
            }
            const FModule& fm = list[i];
            if (!(fm.flags & FLAG_HYPER_FM))
            {
                weight[f] += 1;
                ++i;
                continue;
            }
            const int target = fm.index;
            // An unseen target is walked first. The same record is looked at again once the target
            // is done, because i is not advanced.
            if (state[target] == 0)
            {
                state[target] = 1;
                walk.push_back({target, 0});
                continue;
            }
            // State 1 means the target is still on the walk, so the reference closes a loop. When
            // frame 0 names frame 1 and frame 1 names frame 0, the walk from 0 reaches 1, finds 0
            // at state 1 and removes that reference.
            if (state[target] == 1 || depth[target] + 1 > kMaxFrameNesting ||
                weight[f] + weight[target] > kMaxModulesPerFrame)
            {
                // After the erase, i already points at the next record.
                list.erase(list.begin() + static_cast<long>(i));
                ++bad;
                continue;
            }
            // Only a finished target's weight and depth are final, and only those are added here.
            weight[f] += weight[target];
            if (depth[target] + 1 > depth[f])
                depth[f] = depth[target] + 1;
            ++i;
        }
    }

    // Rebuilding is needed whenever anything was left out, whether here or by CollectValid.
    if (bad)
        Rebuild(m_frames, &Frame::fmoduleCount, &Frame::firstFModule, m_fmodules, m_fmoduleCount, lists);
    return bad;
}

int ASprite::CheckAnimations()
{
    if (m_animCount <= 0)
        return 0;
    std::vector<std::vector<AFrame>> lists;
    const int bad = CollectValid(
        m_anims, &Anim::aframeCount, &Anim::firstAFrame, m_aframes,
        [this](const AFrame& af) { return af.frame >= 0 && af.frame < m_frameCount; }, lists);
    if (bad)
        Rebuild(m_anims, &Anim::aframeCount, &Anim::firstAFrame, m_aframes, m_aframeCount, lists);
    return bad;
}
