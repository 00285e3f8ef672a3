#include "VurUtils.h"

#include <cstdarg>
#include <cstdio>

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
