/*
 * Runs a shell command and collects its standard output, and drains an engine read file from its
 * position to its end; both append fixed-size chunks until a read returns no bytes.
 */
#include "IoTestSupport.h"

#include <cstdio>

namespace io_test
{

std::string capture(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string readRest(irr::io::IReadFile* file)
{
    std::string out;
    char buffer[4096];
    irr::s32 n;
    while ((n = file->read(buffer, sizeof(buffer))) > 0)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

} // namespace io_test
