/*
 * Runs the checks of a finished run's output and collects every problem as a readable finding,
 * rather than stopping at the first one. CheckBundle calls each check in turn, and all of them
 * append to one shared findings list, so the report follows the call order. The sprite checks test
 * each bundled sprite's index tables against each other and against its picture. They then test it
 * against the frames and animations that the screens or font sheets expect. The text checks read
 * back the string packs in the output folder, test their markup and glyph coverage, and share one
 * frame-to-character map across all Latin packs.
 */
#include "SelfCheck.h"

#include "FontModule.h"
#include "LatinGlyphs.h"
#include "MissionTable.h"
#include "SpriteShapes.h"

#include "GlyphSets.h"
#include "PackNames.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

namespace content
{

namespace
{
// Applied only to ".png" names in CheckNames; the finding's text repeats the same limit.
const size_t kMaxTextureName = 44;

// Formats a code point as "U+" with at least four upper-case hex digits, e.g. 0x41 gives "U+0041";
// the 16-byte buffer fits any 32-bit value.
std::string Hex(unsigned int c)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", c);
    return text;
}

std::string SpriteName(int id)
{
    return "sprite " + std::to_string(id) + " (" + GameData::GetSpritePicture(id) + ")";
}

// Both values are tested non-negative before the casts, so a negative value cannot wrap into a
// huge size_t and pass. Example: first 3 and count 2 pass for size 5 but fail for size 4.
bool Inside(int first, int count, size_t size)
{
    return first >= 0 && count >= 0 && static_cast<size_t>(first) + static_cast<size_t>(count) <= size;
}

// Indexes inside their sections and modules inside the picture.
void CheckStructure(int id, const SpriteDesc& s, const PictureInfo& picture, std::vector<std::string>& findings)
{
    const std::string name = SpriteName(id);
    // A module needs a positive size and must lie wholly within the picture's width and height.
    for (size_t m = 0; m < s.modules.size(); ++m)
    {
        const SpriteModuleDesc& r = s.modules[m];
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > picture.width ||
            r.y + r.height > picture.height)
            findings.push_back(name + ": module " + std::to_string(m) + " lies outside its picture");
    }
    for (size_t i = 0; i < s.fmodules.size(); ++i)
    {
        // Bit 0x10 of a frame module's flags makes its index name a frame instead of a module,
        // which changes the table size it is bounded by.
        const bool frame = s.fmodules[i].flags & 0x10;
        const size_t limit = frame ? s.frames.size() : s.modules.size();
        if (s.fmodules[i].index < 0 || static_cast<size_t>(s.fmodules[i].index) >= limit)
            findings.push_back(name + ": frame module " + std::to_string(i) + " names a missing " +
                               (frame ? "frame" : "module"));
    }
    // Each frame's run of frame modules, and below it each animation's run of animation frames,
    // must end within its table.
    for (size_t f = 0; f < s.frames.size(); ++f)
        if (!Inside(s.frames[f].firstFModule, s.frames[f].fmoduleCount, s.fmodules.size()))
            findings.push_back(name + ": frame " + std::to_string(f) + " runs past the frame modules");
    for (size_t i = 0; i < s.aframes.size(); ++i)
        if (s.aframes[i].frame < 0 || static_cast<size_t>(s.aframes[i].frame) >= s.frames.size())
            findings.push_back(name + ": animation frame " + std::to_string(i) + " names a missing frame");
    for (size_t a = 0; a < s.anims.size(); ++a)
        if (!Inside(s.anims[a].firstAFrame, s.anims[a].aframeCount, s.aframes.size()))
            findings.push_back(name + ": animation " + std::to_string(a) + " runs past the animation frames");
}

// The frames, animations and sizes the screens use.
void CheckCoverage(int id, const SpriteDesc& s, std::vector<std::string>& findings)
{
    const std::string name = SpriteName(id);
    SheetSpec sheet;
    // A picture that parses as a font sheet is checked as a font: one frame per sheet character,
    // the first frame at the origin, and a positive rect2 width for each glyph's advance. The
    // early return skips the shape checks.
    if (ParseSheet(GameData::GetSpritePicture(id), sheet))
    {
        const size_t glyphs = SheetCharacters(sheet).size();
        if (s.frames.size() != glyphs)
            findings.push_back(name + ": " + std::to_string(s.frames.size()) + " frames for " + std::to_string(glyphs) +
                               " glyphs");
        if (!s.frames.empty() && (s.frames[0].rect.x != 0 || s.frames[0].rect.y != 0))
            findings.push_back(name + ": the space's rectangle is not at (0, 0)");
        for (size_t g = 0; g < s.frames.size(); ++g)
            if (s.frames[g].rect2.width <= 0)
                findings.push_back(name + ": glyph " + std::to_string(g) + " has no advance");
        return;
    }
    const SpriteShape shape = ShapeOf(id);
    // Returning here when frames or animations are too few keeps the indexes used below within
    // s.frames and s.anims.
    if (static_cast<int>(s.frames.size()) < shape.frames || static_cast<int>(s.anims.size()) < shape.anims)
    {
        findings.push_back(name + ": fewer frames or animations than the screens use");
        return;
    }
    for (int f = 0; f < shape.frames; ++f)
    {
        int w, h;
        // Only frames that FrameSize gives a size for are compared; a frame may be larger than
        // that size but not smaller in either dimension.
        if (FrameSize(id, f, w, h) && (s.frames[f].rect.width < w || s.frames[f].rect.height < h))
            findings.push_back(name + ": frame " + std::to_string(f) + " is smaller than " + std::to_string(w) + " x " +
                               std::to_string(h));
    }
    for (int a = 0; a < shape.anims; ++a)
        if (s.anims[a].aframeCount < AnimLength(id, a))
            findings.push_back(name + ": animation " + std::to_string(a) + " is too short");
}

void CheckText(const std::string& pack, size_t index, const std::u16string& text, const std::set<unsigned int>& set,
               const char* setName, std::vector<std::string>& findings)
{
    // Every character missing from the set adds its own finding, so a repeated character is
    // reported each time it occurs.
    for (char16_t c : text)
        if (!set.count(c))
            findings.push_back(pack + " string " + std::to_string(index) + ": " + Hex(c) + " is not in the " + setName +
                               " glyph set");
}

// Sprite text's control characters used other than as markup: '^' needs a digit, '~' a
// character, '*' a digit 1 to 9 after it (switch) or before it (back). Empty when there is none.
std::string MarkupFault(const std::u16string& text)
{
    // digit is false past the end, so a control character in last place fails its test instead of
    // reading beyond the text.
    auto digit = [&](size_t i, char16_t low) { return i < text.size() && text[i] >= low && text[i] <= u'9'; };
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Examples: "^3" passes and "a^" fails; "2*" passes through the digit before the star;
        // "*x" and "0*" fail, since the digit must be 1 to 9.
        if (text[i] == u'^' && !digit(i + 1, u'0'))
            return "'^' without a digit";
        if (text[i] == u'~' && i + 1 == text.size())
            return "'~' without a character";
        // Skipping the character after '^' or '~' keeps it from being read as markup, so "~*"
        // passes even with no digit near the star.
        if (text[i] == u'^' || text[i] == u'~')
            ++i;
        else if (text[i] == u'*' && !digit(i + 1, u'1') && !(i > 0 && digit(i - 1, u'1')))
            return "'*' without a font digit";
    }
    return std::string();
}

std::set<unsigned int> SetOf(GameData::EGlyphSet which)
{
    // Copies the glyph list into a set so that CheckText can look each character up directly.
    int count = 0;
    const unsigned short* list = GameData::GetGlyphSet(which, &count);
    return std::set<unsigned int>(list, list + count);
}
} // namespace

void CheckSprites(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings)
{
    // Missing sprites are reported only when the whole bundle was chosen.
    if (selection.everything())
        for (int id = 0; id < GameData::kSpriteCount; ++id)
            if (!bundle.sprites().count(id))
                findings.push_back(SpriteName(id) + " is missing from \"spriteslib.bar\"");
    // A sprite whose picture is absent skips both deeper checks, because the module bounds need
    // the picture's size.
    for (const auto& entry : bundle.sprites())
    {
        const int id = entry.first;
        const std::string picture = GameData::GetSpritePicture(id);
        auto info = bundle.pictures().find(picture);
        if (info == bundle.pictures().end())
        {
            findings.push_back(SpriteName(id) + ": its picture is not in \"data\"");
            continue;
        }
        CheckStructure(id, entry.second, info->second, findings);
        CheckCoverage(id, entry.second, findings);
    }
}

void CheckGlyphSets(std::vector<std::string>& findings)
{
    // Expected sizes, one per glyph set, in EGlyphSet order.
    const int counts[GameData::kGlyphSetCount] = {792, 715, 1143, 124, 122, 115};
    // Each normal set draws its language's name (the options list it); the gold sets hold only the
    // characters of the gold texts, which the text checks look at.
    const char16_t* words[GameData::kGlyphSetCount] = {u"日本語", u"한국어", u"中文", u"", u"", u""};
    for (int s = 0; s < GameData::kGlyphSetCount; ++s)
    {
        const std::string name = "glyph set " + std::to_string(s);
        int count = 0;
        const unsigned short* list = GameData::GetGlyphSet(static_cast<GameData::EGlyphSet>(s), &count);
        if (count != counts[s])
            findings.push_back(name + " holds " + std::to_string(count) + " characters");
        // is_sorted accepts equal neighbours, so adjacent_find is what rules out duplicates;
        // together the two tests demand strictly ascending order.
        if (!std::is_sorted(list, list + count) || std::adjacent_find(list, list + count) != list + count)
            findings.push_back(name + " is not in strictly ascending order");
        // Each set must start with 0x20 to 0x7E at positions 0 to 94, so list[c - 0x20] must equal
        // c. The bound on count keeps a short set from being read past its end, and each
        // mismatched position adds a finding.
        for (int c = 0x20; c <= 0x7E && c - 0x20 < count; ++c)
            if (list[c - 0x20] != c)
                findings.push_back(name + " does not begin with printable ASCII");
        const std::set<unsigned int> set(list, list + count);
        for (const char16_t* w = words[s]; *w; ++w)
            if (!set.count(*w))
                findings.push_back(name + " lacks " + Hex(*w));
    }
}

bool ReadStringPack(const std::string& path, std::vector<std::u16string>& strings)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    // Reads a little-endian 32-bit value at pos. Because pos never exceeds the size, the
    // subtraction cannot wrap, and a short tail returns false without moving pos.
    auto u32 = [&](unsigned int& v)
    {
        if (bytes.size() - pos < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<unsigned int>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return true;
    };
    unsigned int count = 0;
    // Every string needs at least its 4-byte length, so a count above size / 4 is refused before
    // the loop can run long.
    if (!u32(count) || count > bytes.size() / 4)
        return false;
    strings.clear();
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned int length = 0;
        // A record's length is in bytes and must be even and fit within the remaining data. A
        // length of 0 gives an empty string, while a length of 2 is refused.
        if (!u32(length) || length > bytes.size() - pos || length % 2 != 0 || length == 2)
            return false;
        std::u16string text;
        // The record: a byte-order mark, then the text.
        for (unsigned int at = 2; at < length; at += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[pos + at]) |
                                                 (static_cast<unsigned char>(bytes[pos + at + 1]) << 8)));
        pos += length;
        strings.push_back(text);
    }
    // Bytes left after the last record make the pack unreadable. Example: count 1 and length 6
    // holding two mark bytes, then 41 00 42 00, yields u"AB" with pos at the end.
    return pos == bytes.size();
}

void CheckTexts(const std::string& outDir, std::vector<std::string>& findings)
{
    // Strings also checked against the gold glyph set; an index past the pack's end is skipped
    // below.
    const int gold[] = {602, 611, 613, 614, 615, 616, 617, 742, 743};
    // Which text character uses each Latin frame, to find two sharing one.
    std::map<int, std::pair<unsigned int, std::string>> frameUser;
    for (int l = 0; l < GameData::kLanguageCount; ++l)
    {
        const GameData::Language* language = GameData::GetLanguage(l);
        std::vector<std::u16string> strings;
        // A pack absent from the output folder is skipped without a finding; only a pack that
        // exists but fails to parse is reported.
        std::ifstream exists(outDir + "/" + language->packFile);
        if (!exists)
            continue;
        if (!ReadStringPack(outDir + "/" + language->packFile, strings))
        {
            findings.push_back(std::string(language->packFile) + " cannot be read");
            continue;
        }
        if (strings.size() != static_cast<size_t>(GameData::kStringCount))
            findings.push_back(std::string(language->packFile) + " holds " + std::to_string(strings.size()) +
                               " strings");
        for (size_t i = 0; i < strings.size(); ++i)
        {
            const std::string fault = MarkupFault(strings[i]);
            if (!fault.empty())
                findings.push_back(std::string(language->packFile) + " string " + std::to_string(i) + ": " + fault);
        }
        // Asian language number asian uses normal glyph set asian and gold set asian + 3; e.g. the
        // second Asian language uses sets 1 and 4.
        const int asian = l - GameData::kFirstAsianLanguage; // glyph sets are in the same order
        if (asian >= 0)
        {
            const std::set<unsigned int> normal = SetOf(static_cast<GameData::EGlyphSet>(asian));
            const std::set<unsigned int> goldSet = SetOf(static_cast<GameData::EGlyphSet>(asian + 3));
            for (size_t i = 0; i < strings.size(); ++i)
                CheckText(language->packFile, i, strings[i], normal, "normal", findings);
            for (int i : gold)
                if (static_cast<size_t>(i) < strings.size())
                    CheckText(language->packFile, i, strings[i], goldSet, "gold", findings);
            continue;
        }
        // Latin strings are checked through the characters that DrawnCharacters yields, and each
        // needs a frame from LatinFrameOf.
        for (size_t i = 0; i < strings.size(); ++i)
            for (unsigned int c : DrawnCharacters(strings[i]))
            {
                const int frame = LatinFrameOf(c);
                const std::string where = std::string(language->packFile) + " string " + std::to_string(i);
                if (frame < 0)
                {
                    findings.push_back(where + ": " + Hex(c) + " has no Latin glyph");
                    continue;
                }
                // emplace keeps the first character seen for a frame across all Latin packs. A
                // later, different character on that frame is reported against the first one's
                // string, while the same character again adds nothing.
                auto user = frameUser.emplace(frame, std::make_pair(c, where));
                if (user.first->second.first != c)
                    findings.push_back(where + ": " + Hex(c) + " shares Latin glyph " + std::to_string(frame) +
                                       " with " + Hex(user.first->second.first) + " of " + user.first->second.second);
            }
    }
}

void CheckNames(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings)
{
    for (const std::string& name : bundle.dataNames())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && name.size() > kMaxTextureName)
            findings.push_back("texture \"" + name + "\" is longer than 44 characters");
    // On a full run, every sprite's picture and the sprite library must appear in the bundle's
    // name lists.
    if (selection.everything())
    {
        for (int id = 0; id < GameData::kSpriteCount; ++id)
            if (!bundle.pictures().count(GameData::GetSpritePicture(id)))
                findings.push_back(SpriteName(id) + ": its picture is not in \"data\"");
        const std::vector<std::string>& plain = bundle.plainNames();
        if (std::find(plain.begin(), plain.end(), "spriteslib.bar") == plain.end())
            findings.push_back("\"spriteslib.bar\" was not written");
    }
    // Checks of the models, levels and waypoints (names they use exist, once) join here with
    // the modules that write them.
}

// Every check runs except the missions check, which needs "missions" in the selection; the
// glyph-set and text checks ignore the selection.
std::vector<std::string> CheckBundle(const Bundle& bundle, const Selection& selection)
{
    std::vector<std::string> findings;
    CheckSprites(bundle, selection, findings);
    CheckFrameRoles(findings);
    CheckGlyphSets(findings);
    CheckTexts(bundle.outDir(), findings);
    CheckNames(bundle, selection, findings);
    CheckLevels(bundle, selection, findings);
    if (selection.wants("missions"))
        CheckMissions(MissionTable(), findings);
    return findings;
}

} // namespace content
