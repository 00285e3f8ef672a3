// Reference computations in Python with numpy, for tests that check the engine's numbers against
// an independent implementation.
#pragma once

#include <string>
#include <vector>

namespace test_support
{
//! The distribution's interpreter, which carries numpy, when present; else the one on the path.
std::string pythonWithNumpy();

//! Runs the script with the input on its standard input; one row of numbers per line it prints.
//! Empty when the script could not be run or failed.
std::vector<std::vector<double>> runNumpyOracle(const std::string& script, const std::string& input);
} // namespace test_support
