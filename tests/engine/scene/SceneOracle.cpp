// Runs the numpy reference script for the scene node tests.
#include "SceneOracle.h"

#include "support/NumpyOracle.h"

#include <cmath>
#include <sstream>

namespace scene_test
{
// Joins the cases into newline-terminated text for the reference script and returns its rows only
// when there is exactly one row per case, otherwise an empty result.
std::vector<std::vector<double>> runOracle(const std::vector<std::string>& cases)
{
    std::string input;
    for (const std::string& line : cases)
        input += line + "\n";
    std::vector<std::vector<double>> rows =
        test_support::runNumpyOracle(std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/scene/scene_oracle.py", input);
    if (rows.size() != cases.size())
        return {};
    return rows;
}

bool closeTo(double a, double b)
{
    // Absolute tolerance of 1e-5 for |b| up to 1, relative beyond it: for b = 200, a may differ by
    // up to 0.002.
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
}

std::string compareMatrix(const irr::core::matrix4& m, const std::vector<double>& row, size_t offset)
{
    // Checks the 16 elements in index order starting at offset; the empty string returned at the
    // end means all matched.
    for (unsigned i = 0; i < 16; ++i)
    {
        if (offset + i >= row.size())
            return "reference row too short";
        if (!closeTo(m[i], row[offset + i]))
        {
            std::ostringstream message;
            message << "element " << i << ": " << m[i] << " vs reference " << row[offset + i];
            return message.str();
        }
    }
    return "";
}
} // namespace scene_test
