// Opens the input as a client resource pack and reads records through memory streams, and reads
// each record (and the input itself) as a ".gtx" picture.
#include "CGLImage.h"
#include "CKivraMemoryStream.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "KvrPaths.h"

#include "host/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// A private folder standing in for the bundle, made once per run.
const std::string& bundle()
{
    // An empty folder means it isn't made yet, so the folder is created on the first call only.
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/kivra_pack_fuzz.XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        folder = pattern;
        // The lambda captures nothing, as atexit needs a plain function, and it reaches the static
        // folder directly.
        std::atexit(
            []
            {
                std::remove((folder + "/fuzz.pak").c_str());
                rmdir((folder + "/Documents").c_str());
                rmdir(folder.c_str());
            });
        host::Folders::setBundle(folder);
        host::Folders::setDocuments(folder + "/Documents");
        InitMacPathForKvr();
    }
    return folder;
}

// The picture is read with fixed arguments true and 2048, and the result is thrown away.
void readAsPicture(kivra::CKivraStream& stream)
{
    kivra::GtxPicture picture;
    kivra::CGLImage::ReadGtx(stream, true, 2048, picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input overwrites the same file.
    const std::string path = bundle() + "/fuzz.pak";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    // An empty input leaves an empty file.
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    // The whole file is read as a picture before it is opened as a pack, so inputs that aren't
    // packs still reach the picture reader.
    kivra::CKivraMemoryStream whole("fuzz.pak");
    readAsPicture(whole);

    kivra::CKivraResFile pack;
    // Inputs that don't open as a pack end here.
    if (!pack.Open("fuzz.pak"))
        return 0;
    kivra::CKivraResourceManager manager;
    manager.AddResFile(&pack);
    kivra::CKivraResourceManager::SetCurrent(&manager);
    static const char* const names[] = {"a", "b", "menu.bsprite", "menu.gtx", "EN.off", "EN.bin", "r"};
    for (const char* name : names)
    {
        kivra::CKivraMemoryStream record(name);
        readAsPicture(record);
        // Rewinds after the picture read, then reads big-endian ints until the position reaches
        // the record's length.
        record.SetPosition(0);
        while (record.GetPosition() < record.GetLength())
            record.ReadIntBE();
    }
    // Clears the current manager before the local manager and pack are destroyed.
    kivra::CKivraResourceManager::SetCurrent(nullptr);
    return 0;
}
