/*
 * Compares a text's printf directives with the caller's list before vsnprintf uses the values, so
 * a text-pack entry never reads arguments it was not given.
 */
#include "KvrFormatText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kivra
{

void TextDirectives(const char* text, char* out, size_t size)
{
    if (!out || size == 0)
        return;
    size_t n = 0;
    for (const char* p = text; p && *p; ++p)
    {
        if (*p != '%')
            continue;
        // A directive is the '%' and everything up to its conversion letter (or a second '%').
        const char* start = p++;
        while (*p && !(*p == '%' || (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
            ++p;
        // The conversion letter or second '%' is included. An unfinished directive at the end,
        // such as a trailing "%5", is copied as far as it goes and ends the scan. For example, "Hi
        // %s, %5.2f%%" gives "%s%5.2f%%".
        const size_t length = static_cast<size_t>((*p ? p + 1 : p) - start);
        for (size_t i = 0; i < length && n + 1 < size; ++i)
            out[n++] = start[i];
        if (!*p)
            break;
    }
    out[n] = '\0';
}

bool KvrFormatText(char* out, size_t size, const char* text, const char* directives, ...)
{
    if (!out || size == 0)
        return false;
    if (!text)
        text = "";
    char found[64];
    TextDirectives(text, found, sizeof found);
    // The comparison is exact: "%i" does not match "%d", and a list cut to 63 bytes can never
    // match.
    if (!directives || std::strcmp(found, directives) != 0)
    {
        std::printf("[KvrFormatText] text directives \"%s\" are not \"%s\": shown unfilled\n", found,
                    directives ? directives : "");
        std::snprintf(out, size, "%s", text);
        return false;
    }
    va_list args;
    va_start(args, directives);
    std::vsnprintf(out, size, text, args);
    va_end(args);
    return true;
}

} // namespace kivra
