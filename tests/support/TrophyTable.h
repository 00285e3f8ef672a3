// Reads the trophy table the community client keeps in the Documents folder ("trophy.sav": a
// 15-byte header, the bound account, one byte per trophy from offset 19), for tests of what the
// game and the framework mark as won.
#pragma once

#include "support/TempFolder.h"

#include "KvrPaths.h"

#include <string>

namespace test_support
{

//! Points the client's save path at the host's current Documents folder (it is kept from the first
//! use, and each test makes a fresh folder).
inline void useCurrentDocumentsForClientSaves()
{
    InitMacPathForKvr();
}

//! Whether the table in the folder marks the trophy as won.
inline bool trophyWon(const std::string& documents, int index)
{
    const std::string table = readBytes(documents + "/trophy.sav");
    const size_t at = 19 + static_cast<size_t>(index);
    return table.size() == 1024 && index >= 0 && at < table.size() && table[at] == 1;
}

} // namespace test_support
