// Runs the numpy reference script for the scene node tests.
#include "SceneOracle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace scene_test
{
namespace
{
//! The system interpreter carries numpy from the distribution; fall back to the one on the path.
std::string pythonCommand()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}
} // namespace

std::vector<std::vector<double>> runOracle(const std::vector<std::string>& cases)
{
    char inputPath[] = "/tmp/scene_oracle_XXXXXX";
    const int fd = mkstemp(inputPath);
    if (fd < 0)
        return {};
    close(fd);
    {
        std::ofstream input(inputPath);
        for (const std::string& line : cases)
            input << line << "\n";
    }

    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/scene/scene_oracle.py";
    const std::string command = pythonCommand() + " '" + script + "' < '" + inputPath + "'";
    std::vector<std::vector<double>> rows;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        std::string output;
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, got);
        if (pclose(pipe) == 0)
        {
            std::istringstream lines(output);
            std::string line;
            while (std::getline(lines, line))
            {
                std::istringstream numbers(line);
                std::vector<double> row;
                double v;
                while (numbers >> v)
                    row.push_back(v);
                rows.push_back(row);
            }
        }
    }
    std::remove(inputPath);
    if (rows.size() != cases.size())
        return {};
    return rows;
}

bool closeTo(double a, double b)
{
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
}

std::string compareMatrix(const irr::core::matrix4& m, const std::vector<double>& row, size_t offset)
{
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
