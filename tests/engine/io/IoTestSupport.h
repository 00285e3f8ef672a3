// Helpers of the file, archive and XML tests: capturing the output of the reference tools and
// reading engine files whole.
#pragma once

#include "IReadFile.h"
#include "support/TempFolder.h"

#include <string>

namespace io_test
{

//! Standard output of a command line built by the test from fixed texts and temporary paths.
std::string capture(const std::string& command);

//! Every byte from the file's current position to its end, read through the engine.
std::string readRest(irr::io::IReadFile* file);

} // namespace io_test
