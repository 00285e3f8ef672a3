/*
 * Builds the client's file paths from the host's bundle and Documents folders into fixed 512-byte
 * globals, and derives the client's millisecond clock from the host clock.
 */
#include "KvrPaths.h"

#include "host/Clock.h"
#include "host/Folders.h"

#include <cstdio>
#include <cstring>
#include <string>

char g_kvrResourcePath[512] = {};
char g_kvrSavePath[512] = {};

namespace
{

// The monotonic reading at start, so that the count starts near 0 whatever the machine's uptime.
const uint64_t s_startMillis = host::Clock::isVirtual() ? 0 : host::Clock::nowMillis();

void copyCut(char* buffer, size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return;
    // Keeps at most size - 1 bytes so the terminator fits: a 600-byte path copied into 512 bytes
    // keeps 511.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

void joinPath(char* buffer, size_t size, const char* folder, const char* name)
{
    copyCut(buffer, size, std::string(folder) + (name ? name : ""));
}

} // namespace

void InitMacPathForKvr()
{
    copyCut(g_kvrResourcePath, sizeof(g_kvrResourcePath), host::Folders::bundle() + "/");
    copyCut(g_kvrSavePath, sizeof(g_kvrSavePath), host::Folders::documents() + "/");
}

void KvrGetConfigFilePath(char* buffer, size_t size, const char* name)
{
    joinPath(buffer, size, g_kvrResourcePath, name);
}

void KvrGetSaveFilePath(char* buffer, size_t size, const char* name)
{
    // Save paths may be asked for before InitMacPathForKvr runs; config paths get no such check.
    if (g_kvrSavePath[0] == 0)
        InitMacPathForKvr();
    joinPath(buffer, size, g_kvrSavePath, name);
}

uint32_t KvrGetMSTime()
{
    if (host::Clock::isVirtual())
        return static_cast<uint32_t>(host::Clock::nowMillis());
    const uint64_t now = host::Clock::nowMillis();
    // Returns the time elapsed since the start reading, or 0 if the clock reads earlier; the
    // 32-bit cast wraps after about 49.7 days.
    return static_cast<uint32_t>(now >= s_startMillis ? now - s_startMillis : 0);
}
