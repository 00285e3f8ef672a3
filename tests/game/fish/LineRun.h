// Drives a fishing line and the Python model of it with the same commands (the model's command
// language, see line_model.py) and compares the rows both give at every "dump".
#pragma once

#include "FishFixture.h"

#include "Actors/FishingLine.h"

#include <sstream>
#include <string>
#include <vector>

namespace fish_test
{

class LineTest : public FishTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! Applies one command to the line and adds it to the model's script.
    void run(const std::string& command);
    //! Runs "update dt" n times.
    void frames(int n, int dt);
    //! The model's rows for the script so far, compared with the line's at relative 1e-4 (a point's
    //! coordinates relative to the point's largest).
    void compareWithModel();

    //! The row of the line's state in the model's order.
    std::vector<double> row() const;

    FishingLine* line = nullptr;
    //! The fish the "hooked" command hangs on the line.
    Fish* hookedFish = nullptr;
    std::ostringstream script;
    std::vector<std::vector<double>> rows;
    bool bottomMade = false;
};

//! The index of point i's coordinate c (0 x, 1 y, 2 z) in a row.
inline size_t PointIndex(int i, int c)
{
    return 12 + static_cast<size_t>(i) * 3 + static_cast<size_t>(c);
}

} // namespace fish_test
