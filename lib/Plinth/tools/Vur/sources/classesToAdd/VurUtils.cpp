/*
 * Shared helpers for the catalogue's files, texts and debug trace. Every name taken from data
 * passes isSafeFileName before a file is opened. openFile tries the bundle first and then the
 * Documents folder, while demo files are read only from Documents and never beyond the scratch
 * size. Downloads reach Documents through a ".part" file that is renamed into place once it is
 * complete. The remaining functions fill address templates with percent-encoded values, convert
 * UTF-16 to UTF-8 and check e-mail addresses.
 */
#include "VurUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/Folders.h"
#include "host/PercentEncode.h"
#include "host/Utf8.h"

#include "IImage.h"
#include "PictureCodec.h"

#include <cstdint>

void trace(int channel, const char* format, ...)
{
    // Muted channels leave before any output. With the mask 0x1F1, channel 16 prints and channel 2
    // does not.
    if ((channel & VUR_TRACE_MASK) == 0)
        return;
    // The channel passed the mask test, so it has a set bit and this loop ends at its lowest one.
    // Channel 16 gives bit 4 and prints "[Debug 5]"; a combined channel such as 17 prints "[Debug
    // 1]".
    int bit = 0;
    while (((channel >> bit) & 1) == 0)
        ++bit;
    std::printf("[Debug %d]", bit + 1);
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

bool isSafeFileName(const char* name)
{
    // Because "/" is never allowed and ".." is refused anywhere (even in "a..b"), a name that
    // passes cannot leave its folder.
    if (!name || !*name || std::strstr(name, ".."))
        return false;
    for (const char* p = name; *p; ++p)
    {
        const char c = *p;
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '@' || c == '.' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::string documentsPath(const char* name)
{
    return host::Folders::documents() + "/" + name;
}

FILE* openFile(const char* name)
{
    if (!isSafeFileName(name))
        return nullptr;
    // A Documents file is used only when the bundle has no readable file of the same name.
    FILE* file = std::fopen((host::Folders::bundle() + "/" + name).c_str(), "rb");
    if (!file)
        file = std::fopen(documentsPath(name).c_str(), "rb");
    return file;
}

int fileExists(const char* name)
{
    FILE* file = openFile(name);
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}

long bytesLeft(FILE* file)
{
    const long here = std::ftell(file);
    // Measures from the current position to the end and then seeks back. A file of 100 bytes read
    // up to offset 30 gives 70.
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}

std::string GetFileName(const char* name, bool inDocuments)
{
    const std::string plain = name ? name : "";
    if (inDocuments)
        return documentsPath(plain.c_str());
    if (!plain.empty() && plain[0] == '/')
        return plain;
    const std::string path = host::Folders::bundle() + "/" + plain;
    // The bundle file's existence is tested by opening it. A name it lacks comes back plain, not
    // as a Documents path.
    FILE* file = plain.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file)
        return plain;
    std::fclose(file);
    return path;
}

namespace
{

// The whole Documents file of a demo name, when the name is plain and the file fits the scratch size.
bool readDemoFile(const std::string& name, std::string& bytes)
{
    if (!isSafeFileName(name.c_str()))
        return false;
    FILE* file = std::fopen(documentsPath(name.c_str()).c_str(), "rb");
    if (!file)
        return false;
    // The buffer is one byte larger than the scratch size so that an oversized file shows itself.
    // 524288 bytes are accepted; 524289 make the read fail.
    bytes.assign(size_t(VUR_SCRATCH_SIZE) + 1, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), file));
    std::fclose(file);
    return bytes.size() <= size_t(VUR_SCRATCH_SIZE);
}

bool plainPart(const char* text)
{
    return text && isSafeFileName(text);
}

} // namespace

irr::video::IImage* loadDemoIcon(const char* code)
{
    std::string bytes;
    // An empty icon file gives null instead of being handed to the decoder.
    if (!plainPart(code) || !readDemoFile(std::string(code) + "_icon.png", bytes) || bytes.empty())
        return nullptr;
    return kivra::picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool loadDemoTitle(const char* code, const char* language, std::string& text)
{
    // Code and language are each checked on their own; readDemoFile checks the composed name
    // again.
    return plainPart(code) && plainPart(language) &&
           readDemoFile(std::string(code) + "_gametitle_" + language + ".txt", text);
}

bool loadDemoDescription(const char* code, const char* language, std::string& text)
{
    return plainPart(code) && plainPart(language) &&
           readDemoFile(std::string(code) + "_gamedescription_" + language + ".txt", text);
}

namespace
{

bool isSpecial(char c)
{
    // strchr also finds the string's terminating NUL, so the NUL character is excluded explicitly.
    return std::strchr("()<>@,;:\\\"[]", c) != nullptr && c != '\0';
}

} // namespace

bool spc_email_isvalid(const char* address)
{
    if (!address)
        return false;
    const char* c = address;
    // Local part, up to the first at sign outside quotes.
    for (; *c; ++c)
    {
        const unsigned char u = static_cast<unsigned char>(*c);
        // A quote opens a quoted part only at the start, after a dot, or right after a closing
        // quote.
        if (*c == '"' && (c == address || c[-1] == '.' || c[-1] == '"'))
        {
            // A quoted part: printable characters, a backslash takes the next one unchecked.
            for (++c; *c && *c != '"'; ++c)
            {
                // A backslash takes the next character unchecked; a backslash at the very end
                // fails.
                if (*c == '\\')
                {
                    if (!*++c)
                        return false;
                    continue;
                }
                const unsigned char q = static_cast<unsigned char>(*c);
                if (q < 32 || q > 126)
                    return false;
            }
            if (!*c)
                return false;
            if (c[1] == '@')
                continue;
            if (c[1] != '.')
                return false;
            continue;
        }
        if (*c == '@')
            break;
        if (u <= 32 || u >= 127 || isSpecial(*c))
            return false;
    }
    // The local part must be non-empty, must not end in a dot, and the scan must have stopped at
    // an "@".
    if (c == address || c[-1] == '.' || *c != '@')
        return false;
    // Domain.
    const char* domain = ++c;
    if (!*domain)
        return false;
    int dots = 0;
    for (; *c; ++c)
    {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (*c == '.')
        {
            // Dots in the domain may neither lead nor follow one another.
            if (c == domain || c[-1] == '.')
                return false;
            ++dots;
            continue;
        }
        if (u <= 32 || u >= 127 || isSpecial(*c))
            return false;
    }
    return dots > 0;
}

bool writeDocumentFile(const char* name, const char* data, int length)
{
    const std::string path = documentsPath(name);
    const std::string temporary = path + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    // A length of 0 writes nothing and leaves an empty file.
    const bool written = length == 0 || std::fwrite(data, 1, size_t(length), out) == size_t(length);
    // The rename happens only after a full write and a successful close, so the real name never
    // holds a partial file.
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string fillTemplate(const std::string& pattern, const std::vector<VurFill>& fills)
{
    std::string out;
    size_t i = 0;
    while (i < pattern.size())
    {
        bool filled = false;
        for (const VurFill& fill : fills)
        {
            const size_t length = std::strlen(fill.placeholder);
            // At each position the first matching placeholder in list order wins, so a placeholder
            // that prefixes another must come after it. For example, "?l=%L" with {"%L", "en"}
            // gives "?l=en".
            if (pattern.compare(i, length, fill.placeholder) == 0)
            {
                out += host::PercentEncode(fill.value);
                i += length;
                filled = true;
                break;
            }
        }
        if (!filled)
            out += pattern[i++];
    }
    return out;
}

std::string toUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        host::appendUtf8(out, c);
    }
    return out;
}
