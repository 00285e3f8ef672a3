#include "VurUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/Folders.h"

void trace(int channel, const char* format, ...)
{
    if ((channel & VUR_TRACE_MASK) == 0)
        return;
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
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}
