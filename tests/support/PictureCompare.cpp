#include "support/PictureCompare.h"

#include <cstdio>

namespace test_support
{
long differingPixels(const std::string& a, const std::string& b, const std::string& fuzz)
{
    const std::string fuzzOption = fuzz.empty() ? "" : " -fuzz '" + fuzz + "'";
    const std::string command = "compare -metric AE" + fuzzOption + " '" + a + "' '" + b + "' null: 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char text[128] = {};
    const size_t n = fread(text, 1, sizeof(text) - 1, pipe);
    pclose(pipe);
    text[n] = 0;
    // Anything but a count is a failure, not a match.
    long count = -1;
    return std::sscanf(text, "%ld", &count) == 1 ? count : -1;
}
} // namespace test_support
