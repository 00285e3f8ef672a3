// Runs scene_oracle.py (numpy) on a list of cases and returns one row of numbers per case.
#pragma once

#include "Matrix4.h"

#include <string>
#include <vector>

namespace scene_test
{
//! One row per case line; an empty result when the script could not be run.
std::vector<std::vector<double>> runOracle(const std::vector<std::string>& cases);

//! Whether a matches b within 1e-5, taken relative to |b| when |b| exceeds 1.
bool closeTo(double a, double b);

//! Every element of m matches row[offset + i] (see closeTo); the message names the first mismatch.
std::string compareMatrix(const irr::core::matrix4& m, const std::vector<double>& row, size_t offset);
} // namespace scene_test
