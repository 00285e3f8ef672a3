// Test bundles written by the content generator, once per set of options and generator build:
// the first test program to ask for a selection writes it into a cache under the build folder
// (other programs asking for it meanwhile wait for it), and every test gets its own copy, so a test
// that alters its bundle alters nobody else's.
#pragma once

#include <string>

namespace test_support
{
//! Writes the bundle of the generator's options (" --only strings --only play", "" for the whole
//! bundle) into the folder out, made when missing; false when the generator fails or the copy
//! cannot be made. The generator's standard output is dropped. The environment's
//! ANGLECREST_OPTIMISED_CONTENT_GENERATOR, when set, is run in place of generator.
bool GenerateBundle(const std::string& generator, const std::string& out, const std::string& options);
} // namespace test_support
