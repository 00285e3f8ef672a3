// Reads the input as a client text table: its first byte says how many of the following bytes are
// "EN.off", the rest is "EN.bin" (both bundle files). Every text id is then read and filled.
#include "KvrFormatText.h"
#include "KvrPaths.h"
#include "StringManager.h"

#include "host/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

const std::string& bundle()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/kivra_texts_fuzz.XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        folder = pattern;
        std::atexit([] {
            std::remove((folder + "/EN.off").c_str());
            std::remove((folder + "/EN.bin").c_str());
            rmdir(folder.c_str());
        });
        host::Folders::setBundle(folder);
        InitMacPathForKvr();
    }
    return folder;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t split = data[0] < size - 1 ? data[0] : size - 1;
    writeFile(bundle() + "/EN.off", data + 1, split);
    writeFile(bundle() + "/EN.bin", data + 1 + split, size - 1 - split);
    kivra::StringManager texts;
    texts.load(0);
    char out[256];
    for (int id = -1; id <= 245; ++id)
    {
        const char* text = texts.getString(id, 0);
        kivra::KvrFormatText(out, sizeof out, text, "%s%s", "a", "b");
        kivra::KvrFormatText(out, sizeof out, text, "%d", 12);
    }
    return 0;
}
