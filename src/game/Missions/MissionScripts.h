// The mission script file "scripts.dat": 50 records, one per mission entry, no header. Each record
// is checked before any is used; a file that breaks a rule gives no entries at all.
#pragma once

#include "MissionScript.h"

#include <cstddef>
#include <string>
#include <vector>

namespace MissionScripts
{

const int kRecords = 50;
//! The largest file: every record with five objectives, five spots and five items.
const size_t kMaxFileBytes = kRecords * (88 + 4 * 32 + 5 * 8 + 5 * 8);

//! Reads the records of a whole file. False, with the reason, when the file does not hold exactly
//! 50 records inside its bytes, or a record has a location outside 0 … 4, a number outside 1 … 10,
//! a spot outside 0 … 2, 1 … 5 objectives, 0 … 5 reward spots or items, a reward spot outside the
//! world, or names an entry another record named before. The numbers come back 0-based.
bool Parse(const unsigned char* data, size_t size, std::vector<MissionRecord>& records, std::string* error);

//! Reads the file of that name from the bundle (the working directory).
bool Load(const char* name, std::vector<MissionRecord>& records, std::string* error);

} // namespace MissionScripts
