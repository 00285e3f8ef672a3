// A device profile offering only the features a test lists.
#pragma once

#include "IFeatureSupportProfile.h"

#include <set>

namespace test_support
{
class FeatureSet : public IFeatureSupportProfile
{
public:
    bool IsFeatureSupported(DTYPE, float, int, int feature) override { return features.count(feature) != 0; }
    std::set<int> features;
};
} // namespace test_support
