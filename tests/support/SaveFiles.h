// The Python checks' reader of the game's save files (tests/support/save_files.py): a check's
// script starts with SaveFilesImport() and then calls save_files.progress, .livewell or .mission
// on a file's bytes.
#pragma once

#include <string>

namespace test_support
{
//! The lines that make the module save_files importable and import it.
inline std::string SaveFilesImport()
{
    return std::string("import sys\nsys.path.insert(0, '") + ANGLECREST_SOURCE_DIR +
           "/tests/support')\nimport save_files\n";
}
} // namespace test_support
