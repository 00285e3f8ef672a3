/*
 * Implements MorphTest's helpers by running outside tools and reading their results back from the
 * fixture's temporary folder. generate calls the Python generator with numpy and returns the bytes
 * it wrote, and can also parse the summary file the generator writes. assimpRead runs assimp dump
 * and scrapes each mesh's positions and normals from the XML it produces. vertices and isBlend
 * serve the tests' checks on loaded vertex data.
 */
#include "MorphTestSupport.h"

#include "IMeshBuffer.h"
#include "support/NumpyOracle.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace morph_test
{

std::string MorphTest::generate(const std::string& name, const std::string& arguments,
                                std::vector<SummaryLine>* summary)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_md2md3/generate_md2md3.py";
    // The first word of arguments is the format and goes before the output path, and the rest
    // follows the path, so "md3 --x 2" runs the script as md3 'path' --x 2.
    std::string command = test_support::pythonWithNumpy() + " '" + script + "' " +
                          arguments.substr(0, arguments.find(' ')) + " '" + folder.path(name) + "'";
    if (arguments.find(' ') != std::string::npos)
        command += arguments.substr(arguments.find(' '));
    if (summary)
        command += " --summary '" + folder.path(name + ".txt") + "'";
    // A failing script yields an empty string, and the summary is then left unread.
    if (test_support::runCommand(command) != 0)
        return std::string();
    if (summary)
    {
        std::istringstream lines(test_support::readBytes(folder.path(name + ".txt")));
        for (std::string line; std::getline(lines, line);)
        {
            std::istringstream fields(line);
            SummaryLine entry;
            // The first token becomes the word and numbers are read until one fails to parse, so
            // "frame 3 0.5" gives frame with {3, 0.5}; a blank line still adds an entry with an
            // empty word.
            fields >> entry.word;
            for (double v; fields >> v;)
                entry.numbers.push_back(v);
            summary->push_back(entry);
        }
    }
    return test_support::readBytes(folder.path(name));
}

std::vector<AssimpMesh> MorphTest::assimpRead(const std::string& name)
{
    std::vector<AssimpMesh> meshes;
    const std::string dump = folder.path(name + ".assxml");
    // A failing dump returns no meshes; assimp's own output is discarded.
    if (test_support::runCommand("assimp dump '" + folder.path(name) + "' '" + dump + "' > /dev/null 2>&1") != 0)
        return meshes;
    std::ifstream in(dump);
    std::vector<core::vector3df>* target = nullptr;
    for (std::string line; std::getline(in, line);)
    {
        // Each "<Mesh " line starts a new entry; Positions and Normals point the following lines
        // at the latest entry's list, and any closing tag stops collecting, so only lines inside
        // those elements are read.
        if (line.find("<Mesh ") != std::string::npos)
            meshes.emplace_back();
        else if (line.find("<Positions") != std::string::npos && !meshes.empty())
            target = &meshes.back().positions;
        else if (line.find("<Normals") != std::string::npos && !meshes.empty())
            target = &meshes.back().normals;
        else if (line.find("</") != std::string::npos)
            target = nullptr;
        else if (target)
        {
            std::istringstream fields(line);
            core::vector3df v;
            // Lines that do not hold three numbers are skipped.
            if (fields >> v.X >> v.Y >> v.Z)
                target->push_back(v);
        }
    }
    return meshes;
}

const video::S3DVertex* vertices(scene::IMesh* mesh, u32 buffer)
{
    // Reads the buffer's vertices as standard ones; callers must pass only buffers of that vertex
    // type.
    return static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(buffer)->getVertices());
}

::testing::AssertionResult isBlend(const core::vector3df& got, const core::vector3df& a, const core::vector3df& b,
                                   double fraction, double tolerance)
{
    // The expected point is computed in double: a (0, 0, 0), b (2, 4, 6) and fraction 0.25 give
    // (0.5, 1, 1.5).
    const double want[3] = {a.X + fraction * (b.X - a.X), a.Y + fraction * (b.Y - a.Y), a.Z + fraction * (b.Z - a.Z)};
    const double have[3] = {got.X, got.Y, got.Z};
    // Each coordinate is held to the tolerance on its own, not the distance between the two
    // points.
    for (int k = 0; k < 3; ++k)
        if (std::fabs(have[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure() << "(" << got.X << ", " << got.Y << ", " << got.Z << ") is not ("
                                                 << want[0] << ", " << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

} // namespace morph_test
