// Reading the words of level shader stages: blend factors, culling, and the textures a stage names.
#include "IQ3Shader.h"

#include "IFileSystem.h"
#include "IVideoDriver.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace quake3
{
// Missing variables return a reference to this, which lives as long as the program.
const core::stringc irrEmptyStringc;

// Words are matched by their position in this list, and packBlend packs those positions, so the
// order carries the meaning.
const c8* const blendWords[BLEND_WORD_COUNT] = {"gl_zero",
                                                "gl_one",
                                                "gl_dst_color",
                                                "gl_one_minus_dst_color",
                                                "gl_src_color",
                                                "gl_one_minus_src_color",
                                                "gl_src_alpha",
                                                "gl_one_minus_src_alpha",
                                                "gl_dst_alpha",
                                                "gl_one_minus_dst_alpha",
                                                "gl_src_alpha_sat",
                                                "add",
                                                "filter",
                                                "blend",
                                                "ge128",
                                                "gt0"};

namespace
{
const c8* const CULL_OFF_WORDS[] = {"none", "disable"};

const c8* const TEXTURE_EXTENSIONS[] = {".jpg", ".tga"};

// One step of an 8-bit alpha, used as the lowest reference value.
const f32 ONE_STEP_ALPHA = 1.f / 255.f;

//! The "onetexture_blend" parameter: modulation 4 over source and destination factors.
f32 packBlend(s32 src, s32 dst)
{
    // Example: packBlend(2, 0) = (4 << 16) | (2 << 8) | 0 = 262,656, which a float holds exactly.
    return static_cast<f32>((4 << 16) | (src << 8) | dst);
}
} // namespace

const core::stringc& SVarGroup::get(const c8* name) const
{
    const s32 i = getIndex(name);
    return i < 0 ? irrEmptyStringc : Variable[static_cast<u32>(i)].content;
}

s32 SVarGroup::getIndex(const c8* name) const
{
    // With duplicate names the first one wins.
    for (u32 i = 0; i < Variable.size(); ++i)
        if (Variable[i].name == name)
            return static_cast<s32>(i);
    return -1;
}

s32 isEqual(const core::stringc& text, u32& pos, const c8* const* list, u32 listSize)
{
    const u32 size = text.size();
    // −2 means no listed word starts at pos, including when pos is at or past the end.
    if (pos >= size)
        return -2;
    const c8* at = text.c_str() + pos;
    for (u32 i = 0; i < listSize; ++i)
    {
        const u32 length = static_cast<u32>(std::strlen(list[i]));
        if (length > size - pos || std::strncmp(at, list[i], length) != 0)
            continue;
        // A word must be followed by a space or the end: "gl_one" matches only the start of
        // "gl_one_minus_src_color", and that is rejected here so the longer entry can match.
        if (at[length] != ' ' && at[length] != 0)
            continue;
        // pos skips the word and one separator; after the last word it becomes size + 1, which the
        // next call reads as the end.
        pos += length + 1;
        return static_cast<s32>(i);
    }
    return -2;
}

void getBlendFunc(const core::stringc& content, SBlendFunc& blend)
{
    u32 pos = 0;
    const s32 src = isEqual(content, pos, blendWords, BLEND_WORD_COUNT);
    // An unknown or missing first word leaves blend as the caller set it.
    if (src < 0)
        return;
    // dst stays −2 when the second word is missing or unknown.
    const s32 dst = isEqual(content, pos, blendWords, BLEND_WORD_COUNT);

    switch (src)
    {
    case BW_ONE:
        if (dst == BW_ZERO)
        {
            blend.type = video::EMT_SOLID;
            return;
        }
        if (dst == BW_ONE)
        {
            blend.type = video::EMT_TRANSPARENT_ADD_COLOR;
            return;
        }
        break;
    case BW_SRC_ALPHA:
        if (dst == BW_ONE_MINUS_SRC_ALPHA)
        {
            blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
            blend.param = ONE_STEP_ALPHA;
            return;
        }
        break;
    case BW_ADD:
        blend.type = video::EMT_TRANSPARENT_ADD_COLOR;
        return;
    case BW_FILTER:
        blend.type = video::EMT_ONETEXTURE_BLEND;
        blend.param = packBlend(BW_DST_COLOR, BW_ZERO);
        return;
    case BW_BLEND:
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
        blend.param = ONE_STEP_ALPHA;
        return;
    case BW_GE128:
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
        blend.param = 0.5f;
        return;
    case BW_GT0:
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
        blend.param = ONE_STEP_ALPHA;
        return;
    default:
        break;
    }
    // Any pair not handled above is passed through packed as its two word indices.
    blend.type = video::EMT_ONETEXTURE_BLEND;
    blend.param = packBlend(src, dst);
}

bool getCullingFunction(const core::stringc& content)
{
    u32 pos = 0;
    // True means culling stays on; only "none" or "disable" as the first word turn it off.
    return isEqual(content, pos, CULL_OFF_WORDS, sizeof(CULL_OFF_WORDS) / sizeof(CULL_OFF_WORDS[0])) < 0;
}

core::stringc cutFileExtension(const core::stringc& name)
{
    const s32 dot = name.findLast('.');
    return dot < 0 ? name : name.subString(0, dot);
}

void getTextures(core::array<video::ITexture*>& textures, const core::stringc& names, u32& startPos,
                 io::IFileSystem* fileSystem, video::IVideoDriver* driver)
{
    core::array<core::stringc> words;
    const u32 size = names.size();
    do
    {
        // The names are cut at every single space: "a b" gives "a" and "b", "a " gives "a" and an
        // empty word, and empty text gives one empty word.
        u32 end = startPos < size ? startPos : size;
        while (end < size && names[end] != ' ')
            ++end;
        words.push_back(startPos < end ? names.subString(startPos, static_cast<s32>(end - startPos)) : core::stringc());
        startPos = end + 1;
    } while (startPos <= size);

    // The list is rebuilt with one entry per word, null where no texture was found.
    textures.clear();
    for (u32 w = 0; w < words.size(); ++w)
    {
        video::ITexture* texture = nullptr;
        // The word's own extension is replaced by each of .jpg and .tga in turn, and the first
        // existing file that loads wins.
        const core::stringc base = cutFileExtension(words[w]);
        for (const c8* extension : TEXTURE_EXTENSIONS)
        {
            const core::stringc file = base + extension;
            if (fileSystem && driver && fileSystem->existFile(file))
                texture = driver->getTexture(file);
            if (texture)
                break;
        }
        textures.push_back(texture);
    }
}
} // namespace quake3
} // namespace scene
} // namespace irr
