// The mission tests' progress with the generated bundle's own "scripts.dat" in place of the
// default table, so that the tests read the missions the game ships.
#pragma once

#include "game/missions/MissionsTestSupport.h"

#include "support/TempFolder.h"

#include <string>

namespace missions_test
{

class BundleMissionsTest : public MissionsTest
{
protected:
    static std::string Scripts() { return std::string(ANGLECREST_BUNDLE_DIR) + "/scripts.dat"; }

    void SetUp() override
    {
        MissionsTest::SetUp();
        test_support::writeBytes(m_folder.path("bundle/scripts.dat"), test_support::readBytes(Scripts()));
    }
};

} // namespace missions_test
