// Mounts the input as a zip archive and opens and reads every entry it indexes.
#include "ArchiveFuzz.h"
#include "io/CZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzArchive<irr::io::CZipReader>(data, size, "fuzz.zip",
                                     [](irr::io::CZipReader* reader, irr::u32 i)
                                     {
                                         reader->findFile(reader->getFileInfo(i)->lookupName.c_str());
                                         return reader->openFile(static_cast<irr::s32>(i));
                                     });
    return 0;
}
