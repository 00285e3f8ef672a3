// The client's clock and its two folders: the bundle's resource folder for the read-only files
// (resource packs, "oconf.bar") and the Documents folder for every file the client writes.
#pragma once

#include <cstddef>
#include <cstdint>

//! The bundle's resource folder followed by "/".
extern char g_kvrResourcePath[512];
//! The Documents folder followed by "/"; empty until first needed.
extern char g_kvrSavePath[512];

//! Fills both folder paths from the host's folders.
void InitMacPathForKvr();

//! Writes the resource folder followed by name into buffer (size bytes, always terminated; a
//! longer path is cut).
void KvrGetConfigFilePath(char* buffer, size_t size, const char* name);

//! Writes the Documents folder followed by name into buffer; fills the paths first when the
//! Documents path is still empty.
void KvrGetSaveFilePath(char* buffer, size_t size, const char* name);

template <size_t N> void KvrGetConfigFilePath(char (&buffer)[N], const char* name)
{
    KvrGetConfigFilePath(buffer, N, name);
}
template <size_t N> void KvrGetSaveFilePath(char (&buffer)[N], const char* name)
{
    KvrGetSaveFilePath(buffer, N, name);
}

//! Milliseconds since the process started, from the host clock (the virtual clock's own count in
//! scripted runs). Stays below 2^31 for 24 days, so screens may keep -1 as "not watched".
uint32_t KvrGetMSTime();
