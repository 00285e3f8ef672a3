// Loads the input as the string pack of a one-language game whose string count is the pack's own
// (packs of another count stop at an assertion by design), then reads every string.
#include "CStringManager.h"
#include "CVavorivo.h"
#include "IStringPackDef.h"
#include "host/Folders.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
const unsigned int kMaxStrings = 4096;

std::string& Folder()
{
    // The folder name carries the process id, so fuzzing processes running side by side each write
    // their own pack file; the static makes the name once per process.
    static std::string folder = "/tmp/stringpack_fuzz_" + std::to_string(getpid());
    return folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

class OneLanguage : public IStringPackDef
{
public:
    OneLanguage(std::string file, unsigned int count) : m_file(std::move(file)), m_count(count) {}
    int IsLanguageSupported(const char*) override { return 0; }
    unsigned int GetLanguageCount() override { return 1; }
    const char* GetLangFileName(unsigned int) override { return m_file.c_str(); }
    const char* GetLangShort(unsigned int) override { return "en"; }
    unsigned int GetStringCount() override { return m_count; }

private:
    std::string m_file;
    unsigned int m_count;
};

class Strings : public CStringManager
{
public:
    irr::core::string<char> GetFileName() override { return "fuzz_lang.cfg"; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = Folder();
    // The Documents folder, the cleanup at exit and the engine's Init happen once per process,
    // before the first input; a failed Init aborts rather than fuzzing without an engine.
    static bool ready = false;
    if (!ready)
    {
        host::Folders::setDocuments(folder);
        std::atexit(RemoveFolder);
        if (!CVavorivo::Init(irr::SVavorivoCreationParameters()))
            std::abort();
        ready = true;
    }
    if (size < 4)
        return 0;
    // The first four bytes, least significant first, are the string count the pack declares: bytes
    // 05 01 00 00 give 0x105, so 261 strings. They stay in the file too, since the whole input is
    // written.
    const unsigned int count = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<unsigned int>(data[3]) << 24);
    // Counts above kMaxStrings are dropped before any file is written, which keeps one input to at
    // most 4096 GetString calls.
    if (count > kMaxStrings)
        return 0;

    const std::string path = folder + "/pack.bar";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Strings strings;
    // The definition reports the header's own count as the game's string count, so the pack is not
    // stopped by the count assertion and its reader is the part exercised.
    strings.Init(new OneLanguage(path, count));
    size_t total = 0;
    for (unsigned int id = 0; id < count; ++id)
    {
        const irr::core::string<wchar_t> text = strings.GetString(static_cast<int>(id));
        // A string longer than the manager's own limit aborts, so the fuzzer records it as a
        // crash.
        if (text.size() > CStringManager::kMaxTextUnits)
            std::abort();
        total += text.size();
    }
    (void)total;
    return 0;
}
