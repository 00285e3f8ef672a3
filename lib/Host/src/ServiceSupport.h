// Helpers shared by the platform services: error reporting (one line on standard error, the same
// text handed back to the caller) and writing a small file safely.
#pragma once

#include <string>

namespace host
{

//! Logs "<service>: <message>", stores the message in *error when error is not null, returns false.
bool serviceFailure(const char* service, std::string* error, const std::string& message);

//! Writes content to path through a temporary file in the same folder that is renamed over path
//! only once complete, so a failed write keeps the old file whole. False with *error filled on
//! failure (nothing logged).
bool writeFileAtomically(const std::string& path, const std::string& content, std::string* error);

} // namespace host
