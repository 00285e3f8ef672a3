#include "GlyphSets.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace GameData
{
namespace
{
// Each set is printable ASCII, whole blocks of the language's own script, the characters its texts
// need (the name of the language in its own script), then the next code points from a starting
// point, in order, until the set has its size.
struct Recipe
{
    int count;
    std::vector<std::pair<unsigned short, unsigned short>> blocks;
    std::u16string needed;
    unsigned short fillFrom;
};

const Recipe& RecipeOf(EGlyphSet set)
{
    static const Recipe recipes[kGlyphSetCount] = {
        // Hiragana, katakana and the long-vowel mark, then ideographs from the start of their block.
        {792, {{0x3041, 0x3093}, {0x30A1, 0x30F6}, {0x30FC, 0x30FC}}, u"日本語", 0x4E00},
        {715, {}, u"한국어", 0xAC00},
        {1143, {}, u"中文", 0x4E00},
        {124, {}, u"日本語", 0x3041},
        {122, {}, u"한국어", 0xAC00},
        {115, {}, u"中文", 0x4E00},
    };
    return recipes[set];
}

std::vector<unsigned short> Build(const Recipe& recipe)
{
    std::vector<bool> in(0x10000, false);
    int size = 0;
    auto add = [&](unsigned int c)
    {
        if (!in[c] && size < recipe.count)
        {
            in[c] = true;
            ++size;
        }
    };
    for (unsigned int c = 0x20; c <= 0x7E; ++c)
        add(c);
    for (const auto& block : recipe.blocks)
        for (unsigned int c = block.first; c <= block.second; ++c)
            add(c);
    for (char16_t c : recipe.needed)
        add(c);
    for (unsigned int c = recipe.fillFrom; c <= 0xFFFF && size < recipe.count; ++c)
        add(c);

    std::vector<unsigned short> list;
    list.reserve(size);
    for (unsigned int c = 0; c <= 0xFFFF; ++c)
        if (in[c])
            list.push_back(static_cast<unsigned short>(c));
    return list;
}
} // namespace

const unsigned short* GetGlyphSet(EGlyphSet set, int* count)
{
    if (set < 0 || set >= kGlyphSetCount)
    {
        if (count)
            *count = 0;
        return nullptr;
    }
    // Built once, on first use, and kept for the program's life.
    static const std::vector<std::vector<unsigned short>> sets = []
    {
        std::vector<std::vector<unsigned short>> all;
        for (int s = 0; s < kGlyphSetCount; ++s)
            all.push_back(Build(RecipeOf(static_cast<EGlyphSet>(s))));
        return all;
    }();
    if (count)
        *count = static_cast<int>(sets[set].size());
    return sets[set].data();
}
} // namespace GameData
