/*
 * Tells whether a space-separated extension string, as GL and EGL report them, names an extension
 * as a whole word.
 */
#include "host/ExtensionList.h"

#include <cstring>

namespace host
{

bool hasExtension(const char* list, const char* name)
{
    if (!list || !name)
        return false;
    const size_t length = std::strlen(name);
    if (length == 0)
        return false;
    // A match counts only between spaces or the string's ends, so "GL_OES_framebuffer" is not
    // found inside "GL_OES_framebuffer_object"; the search goes on past a partial match.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
    {
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace host
