/*
 * Sets up and tears down the root fixture. SetUp runs the drawing fixture's setup, marks the
 * network reachable over WiFi and copies the three generated packs from the build's bundle folder
 * into the test folder, then opens the client unless a fixture turned that off. TearDown destroys
 * the client, expects no screens left alive and resets the shared statics and reachability before
 * the drawing fixture's teardown.
 */
#include "online/kivra_root/RootFixture.h"

#include "KivraUtil.h"

#include "host/NetSettings.h"
#include "support/TempFolder.h"

namespace kivra_root
{

void ClientRootTest::SetUp()
{
    ClientDrawTest::SetUp();
    // The loopback services stand for the network.
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
        test_support::writeBytes(m_folder.path(pack),
                                 test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack));
    if (m_openInSetUp)
        openClient();
}

void ClientRootTest::openClient()
{
    m_root = std::make_unique<CKivra>(nullptr, nullptr, nullptr, m_languageIndex, nullptr, m_hasLeaderboard);
    // Update returns 0 while the client stays open.
    ASSERT_EQ(m_root->Update(), 0);
}

void ClientRootTest::TearDown()
{
    m_root.reset();
    EXPECT_EQ(KivraState::m_instanceCount, 0);
    // These statics outlive the client, so they are reset here for each test.
    KivraState::m_iKeepFailedCount = 0;
    KivraState::m_bLoginFromOtherPlace = false;
    kvr_isLandscapeRight = 0;
    host::NetSettings::setReachability(host::NetSettings::Reachability::None);
    ClientDrawTest::TearDown();
}

} // namespace kivra_root
