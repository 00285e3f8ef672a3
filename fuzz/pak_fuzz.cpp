// Mounts the input as a pak archive and opens and reads every entry it indexes.
#include "ArchiveFuzz.h"
#include "io/CPakReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzArchive<irr::io::CPakReader>(data, size, "fuzz.pak",
                                     [](irr::io::CPakReader* reader, irr::u32 i)
                                     { return reader->openFile(reader->getFileInfo(i)->fullName.c_str()); });
    return 0;
}
