// Writing a save file of the Documents folder so that a failed or interrupted write never costs the
// previous one: the bytes go to a temporary file beside it, which replaces the old file in one
// rename only once every write, the flush, the sync and the close succeeded.
#pragma once

#include <cstdio>
#include <functional>

namespace SafeSave
{

//! Calls write with the open temporary file; false (one logged line "Cannot save <name>", the old
//! file kept) when write returns false or anything else fails.
bool Write(const char* name, const std::function<bool(FILE*)>& write);

} // namespace SafeSave
