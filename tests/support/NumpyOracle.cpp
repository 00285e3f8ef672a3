/*
 * Writes the input to a temporary file and runs the script through the shell with that file on
 * standard input, capturing standard output. Each printed line is then parsed into a row of
 * doubles.
 */
#include "support/NumpyOracle.h"

#include "support/TempFolder.h"

#include <sstream>
#include <unistd.h>

namespace test_support
{
std::string pythonWithNumpy()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

std::vector<std::vector<double>> runNumpyOracle(const std::string& script, const std::string& input)
{
    TempFolder folder;
    const std::string inputPath = folder.path("input.txt");
    const std::string outputPath = folder.path("output.txt");
    writeBytes(inputPath, input);
    // A nonzero exit status from the shell gives an empty result.
    if (runCommand(pythonWithNumpy() + " '" + script + "' < '" + inputPath + "' > '" + outputPath + "'") != 0)
        return {};

    std::vector<std::vector<double>> rows;
    std::istringstream lines(readBytes(outputPath));
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream numbers(line);
        std::vector<double> row;
        double value;
        // Reading stops at the first token that is not a number; a blank line still adds an empty
        // row.
        while (numbers >> value)
            row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}
} // namespace test_support
