/*
 * Serializes the catalogue's data files into byte strings through ByteWriter. Each builder checks
 * sizes and characters first, and Require throws std::invalid_argument when a limit is broken.
 * Packages are picture records followed by length-prefixed UTF-16LE texts. BuildPackFile sizes its
 * index up front so that each package knows its absolute offset, and it threads one `written` list
 * through all packages so that repeated pictures become references. BuildConfig joins
 * CountryListText output, an MD5 in the form Md5Capitals produces, and strings with a 1-byte
 * length.
 */
#include "CatalogueFiles.h"

#include "content/ByteWriter.h"

#include <gnutls/crypto.h>

#include <cstdio>
#include <stdexcept>

namespace content::catalogue
{

namespace
{
void Require(bool ok, const std::string& what)
{
    if (!ok)
        throw std::invalid_argument(what);
}

// Writes tag 0, a u32 length and the bytes inline; if the bytes exactly equal a picture already in
// `written`, it writes tag 1 and that picture's offset instead. The lookup is linear.
void Picture(ByteWriter& out, const std::string& data, uint32_t base,
             std::vector<std::pair<std::string, uint32_t>>& written)
{
    Require(!data.empty() && data.size() <= kMaxBlob, "a picture is empty or larger than the scratch buffer");
    for (const auto& w : written)
        if (w.first == data)
        {
            // A reference record is 5 bytes and points at the first inline copy's tag byte.
            out.u8(1).u32(w.second);
            return;
        }
    // The offset is taken before the tag is written, so it is the record's start. For example,
    // base 42 with 10 bytes already in `out` gives 52.
    written.emplace_back(data, static_cast<uint32_t>(base + out.size()));
    out.u8(0).u32(data.size()).raw(data);
}

void Text(ByteWriter& out, const std::u16string& text)
{
    const std::string bytes = Utf16Le(text);
    Require(bytes.size() <= kMaxBlob, "a package text is larger than the scratch buffer");
    out.u32(bytes.size()).raw(bytes);
}

bool IsCountry(const std::string& code)
{
    // The code must have neither ':' nor ';' so that "CC:value;" splits back into its pair.
    return code.size() == 2 && code.find_first_of(":;") == std::string::npos;
}

// A short text with its 1-byte length, at most `limit` bytes.
void ShortText(ByteWriter& out, const std::string& text, size_t limit, const char* what)
{
    Require(text.size() <= limit, std::string(what) + " \"" + text + "\" is too long");
    // The length goes in a signed byte, so the callers' limits (127, 14) keep it non-negative.
    out.s8(static_cast<long long>(text.size())).raw(text);
}
} // namespace

std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (char16_t c : text)
    {
        // The low byte comes first, so u'A' (0x0041) becomes 0x41 0x00. Surrogate code units are
        // copied as they are.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string BuildPackage(const PackageParts& parts, uint32_t base,
                         std::vector<std::pair<std::string, uint32_t>>& written)
{
    ByteWriter out;
    Picture(out, parts.splash, base, written);
    Picture(out, parts.icon, base, written);
    Text(out, parts.name);
    Text(out, parts.second);
    Text(out, parts.description);
    for (const std::string& shot : parts.screenshots)
        Picture(out, shot, base, written);
    // This checks the whole package as well, since the parts can each fit and still exceed the
    // buffer together.
    Require(out.size() <= kMaxBlob, "a package is larger than the scratch buffer");
    return out.bytes();
}

std::string BuildPackage(const PackageParts& parts)
{
    std::vector<std::pair<std::string, uint32_t>> written;
    // With base 0 and an empty list, a picture repeated within this package (say icon equal to
    // splash) still becomes a reference from the package's own start.
    return BuildPackage(parts, 0, written);
}

std::string BuildPackFile(const std::vector<std::pair<std::string, PackageParts>>& packages)
{
    // The index is a 4-byte count plus a 15-byte name and a 4-byte offset per entry. With 2
    // packages it is 42 bytes, so the first package starts at 42.
    const size_t indexSize = 4 + packages.size() * (15 + 4);
    std::vector<std::pair<std::string, uint32_t>> written;
    std::string body;
    ByteWriter index;
    index.u32(packages.size());
    for (const auto& package : packages)
    {
        const std::string& name = package.first;
        // At most 14 characters, so the 15-byte field always keeps at least one zero terminator.
        Require(!name.empty() && name.size() <= 14 && name.find('\0') == std::string::npos,
                "pack entry name \"" + name + "\" is empty or longer than 14 characters");
        // This is an absolute file offset, and passing it as base makes picture references
        // absolute too.
        const uint32_t offset = static_cast<uint32_t>(indexSize + body.size());
        body += BuildPackage(package.second, offset, written);
        index.raw(name).raw(std::string(15 - name.size(), '\0')).u32(offset);
    }
    return index.bytes() + body;
}

std::string BuildBlobs(const std::vector<std::string>& blobs)
{
    ByteWriter out;
    for (const std::string& blob : blobs)
    {
        Require(blob.size() <= kMaxBlob, "a blob is larger than the scratch buffer");
        out.u32(blob.size()).raw(blob);
    }
    return out.bytes();
}

std::string BuildDemoData(const std::vector<std::vector<FileRecord>>& groups)
{
    ByteWriter out;
    out.u32(groups.size());
    for (const auto& group : groups)
        for (const FileRecord& file : group)
        {
            Require(!file.name.empty() && file.name.size() <= 48 && file.name.find_first_of("/\\") == std::string::npos,
                    "demo file name \"" + file.name + "\" is empty, longer than 48 bytes or has a folder");
            Require(file.data.size() <= kMaxBlob, "demo file \"" + file.name + "\" is larger than the scratch buffer");
            out.u32(file.name.size()).raw(file.name).u32(file.data.size()).raw(file.data);
        }
    return out.bytes();
}

std::string BuildIndexedFile(const std::vector<std::string>& entries)
{
    // N offsets from the end of the header; the last one marks the end of the last entry.
    Require(!entries.empty() && entries.size() < 0x7FFF, "an indexed file needs 1 to 32766 entries");
    ByteWriter out;
    // The count includes the trailing end offset, one more than the entries.
    out.s16(static_cast<long long>(entries.size() + 1));
    size_t offset = 0;
    // The first offset is always 0. Entries "ab" and "cde" give count 3, offsets 0, 2 and 5, then
    // "abcde".
    out.u32(0);
    for (const std::string& entry : entries)
    {
        offset += entry.size();
        Require(offset <= 0x7FFFFFFF, "an indexed file is too large");
        out.u32(offset);
    }
    for (const std::string& entry : entries)
        out.raw(entry);
    return out.bytes();
}

std::string BuildVurData(const std::string& game, const std::string& version,
                         const std::vector<std::string>& languages)
{
    Require(game.size() == 4 && version.size() == 5, "the game code has 4 characters and the version 5");
    Require(!languages.empty() && languages.size() <= 127, "1 to 127 languages");
    ByteWriter out;
    // The game code and version each carry a zero terminator, and the signed-byte count explains
    // the 127 limit.
    out.raw(game).u8(0).raw(version).u8(0).s8(static_cast<long long>(languages.size()));
    for (const std::string& code : languages)
    {
        Require(code.size() == 2, "language code \"" + code + "\" is not 2 characters");
        out.raw(code);
    }
    return out.bytes();
}

std::string CountryListText(const CountryList& list)
{
    Require(list.size() <= 200, "a country list has more than 200 pairs");
    std::string text;
    for (const auto& pair : list)
    {
        Require(IsCountry(pair.first) && pair.second.find_first_of(";") == std::string::npos,
                "country pair \"" + pair.first + ":" + pair.second + "\" would not split back");
        text += pair.first + ":" + pair.second + ";";
    }
    // The 1023-byte limit applies to the joined text, after every pair passed its own check.
    Require(text.size() <= 1023, "a country list is longer than 1023 bytes");
    return text;
}

std::string BuildConfig(const std::vector<ConfigGame>& games)
{
    Require(games.size() <= 100, "more than 100 games");
    ByteWriter out;
    // The version tag has no terminator or length of its own.
    out.raw("v1.4.0").u32(games.size());
    for (const ConfigGame& game : games)
    {
        Require(game.code.size() == 4 && game.demoCode.size() == 4, "game codes have 4 characters");
        out.raw(game.code).raw(game.demoCode);
        for (int priority : game.priorities)
        {
            Require(priority >= 0, "a negative priority");
            out.u32(priority);
        }
        // All six lengths are written before any of the six texts.
        std::string lists[6];
        for (int i = 0; i < 6; ++i)
        {
            lists[i] = CountryListText(game.lists[i]);
            out.u32(lists[i].size());
        }
        for (const std::string& list : lists)
            out.raw(list);
        // Uppercase hexadecimal only, the form Md5Capitals produces.
        Require(game.md5.size() == 32 && game.md5.find_first_not_of("0123456789ABCDEF") == std::string::npos,
                "the MD5 of " + game.code + " is not 32 hexadecimal capitals");
        out.raw(game.md5);
        ShortText(out, game.address, 127, "package address");
        ShortText(out, game.fileName, 14, "package file name");
    }
    return out.bytes();
}

std::string Md5Capitals(const std::string& bytes)
{
    unsigned char digest[16];
    // gnutls_hash_fast returns 0 on success.
    if (gnutls_hash_fast(GNUTLS_DIG_MD5, bytes.data(), bytes.size(), digest) != 0)
        throw std::runtime_error("cannot compute an MD5 digest");
    std::string text;
    char hex[3];
    for (unsigned char b : digest)
    {
        // Three bytes hold the two digits and the terminator.
        std::snprintf(hex, sizeof(hex), "%02X", b);
        text += hex;
    }
    return text;
}

} // namespace content::catalogue
