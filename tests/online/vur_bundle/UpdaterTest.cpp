// The catalogue's downloads against the fake web service: the configuration request as the
// promotion server sees it, what is saved and what is refused, the connection attempts, package
// digests and the demo files' manifest.
#include "Vur.h"
#include "VurGame.h"
#include "VurUpdater.h"

#include "CatalogueContent.h"

#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/CapturedOutput.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

using test_support::FakeWebService;

namespace
{

// Opens the path for reading and closes it at once. The result is true only when fopen succeeded,
// so a file that exists but cannot be opened for reading counts as absent.
bool exists(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

// Each test gets its own temporary folder and a fake web service on a local port. It also gets a
// Vur root, which is built only after all host settings are in place.
class VurUpdaterTest : public ::testing::Test
{
protected:
    // The order matters: folders, the date file, country, hosts and reachability are all set
    // before the Vur root is constructed and InitVurData runs, so the root starts with these
    // values. The promotion host points at the fake service; "web.example" only shows up as the
    // Host header checked in the first test.
    void SetUp() override
    {
        // A port of 0 means the fake service did not start, and the test stops here before any
        // request is attempted.
        ASSERT_NE(0, m_service.port());
        host::Folders::setBundle(content_test::Bundle());
        host::Folders::setDocuments(m_folder.path("docs"));
        // Seeds docs/dateI with a fixed timestamp string before InitVurData reads the documents
        // folder.
        test_support::writeBytes(m_folder.path("docs/dateI"), "2026-01-02_03:04:05");
        host::DeviceFacts::setCountry("US");
        host::NetSettings::setHost(host::NetSettings::kPromotionHost, "127.0.0.1:" + std::to_string(m_service.port()));
        host::NetSettings::setHost(host::NetSettings::kWebHost, "web.example");
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        m_root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
        m_root->InitVurData();
    }
    // Undoes SetUp in reverse order. The root is destroyed while the host settings it was built
    // with still hold, and the folders are cleared last.
    void TearDown() override
    {
        m_root.reset();
        host::NetSettings::reset();
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    // Delivers the transfer's events until the updater leaves the state (bounded).
    static void runWhile(VurUpdater& updater, int state)
    {
        // The loop is bounded at 3000 rounds of 5 ms, about 15 seconds. After that it returns even
        // if the state never changed, and the caller's next state check reports the hang as a
        // failure. Each update call delivers whatever transfer events are pending.
        for (int i = 0; i < 3000 && updater.getState() == state; ++i)
        {
            updater.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string docs(const std::string& name) { return m_folder.path("docs/" + name); }

    // Members are destroyed in reverse order: the root (if TearDown has not already reset it),
    // then the service, then the folder and its files.
    test_support::TempFolder m_folder;
    FakeWebService m_service;
    std::unique_ptr<Vur> m_root;
};

} // namespace

// The same body is served in two rounds, each with a fresh updater. The saved name VurCFG_EN_US
// comes from language EN and the country US set in SetUp.
TEST_F(VurUpdaterTest, ConfigurationIsRequestedAndSavedKeepingTheOldOne)
{
    const std::string config = test_support::readBytes(content_test::Bundle("VurConfig"));
    m_service.setBody(config);
    for (int round = 0; round < 2; ++round)
    {
        VurUpdater updater;
        updater.initAndDownloadConfig();
        EXPECT_EQ(VurUpdater::STATE_CONFIG, updater.getState());
        runWhile(updater, VurUpdater::STATE_CONFIG);
        ASSERT_EQ(VurUpdater::STATE_READY, updater.getState());
        EXPECT_EQ("VurCFG_EN_US", updater.GetConfigFileName());
        EXPECT_EQ(config, test_support::readBytes(docs("VurCFG_EN_US")));
        // In round 0 there is no earlier configuration to keep, so no _old file appears. In round
        // 1 the save moves the first copy aside as VurCFG_EN_US_old.
        EXPECT_EQ(round == 1, exists(docs("VurCFG_EN_US_old")));
    }
    EXPECT_TRUE(m_root->IsConfigDownloaded());

    // Exactly two requests are expected, one per round, with no retries on success.
    const auto requests = m_service.requests();
    ASSERT_EQ(2u, requests.size());
    // The expected address is built from EN, the country, the catalogue's game code and version,
    // and the hardware model as d.
    const std::string address = "http://127.0.0.1:" + std::to_string(m_service.port()) +
                                "/getAdvertisedGames140.php?lang=EN&reg=US&game=" + content::catalogue::kGameCode +
                                "&version=" + content::catalogue::kCatalogueVersion +
                                "&d=" + host::DeviceFacts::hardwareModel();
    // A match at position 0 means the raw request begins with the GET line carrying the full
    // absolute address, not a bare path.
    EXPECT_EQ(0u, requests[0].raw.find("GET " + address)) << requests[0].raw;
    EXPECT_NE(std::string::npos, requests[0].raw.find(" HTTP/1.0\r\n"));
    // Each header is matched with its surrounding CRLFs so only whole header lines count. Host
    // carries the web host, not the promotion server's address and port.
    for (const char* header :
         {"\r\nFrom: VurClient!\r\n", "\r\nHost: web.example\r\n", "\r\nUser-Agent: VurClient\r\n"})
        EXPECT_NE(std::string::npos, requests[0].raw.find(header)) << header;
}

// A valid configuration is already saved. Each bad answer must end in FAILED, leave that file byte
// for byte, and create no _old copy.
TEST_F(VurUpdaterTest, BadAnswersSaveNothing)
{
    const std::string config = test_support::readBytes(content_test::Bundle("VurConfig"));
    test_support::writeBytes(docs("VurCFG_EN_US"), config);
    // The cases cover: a 404 with a valid body, so the status alone refuses it; an empty 200; a
    // valid configuration padded with 'x' to 524289 bytes in total; and a short body that is not a
    // configuration.
    const struct
    {
        const char* what;
        int status;
        std::string body;
    } cases[] = {{"not found", 404, config},
                 {"empty body", 200, ""},
                 {"over the buffer", 200, config + std::string(size_t(524289) - config.size(), 'x')},
                 {"not a configuration", 200, "v1.3.0 and more"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeWebService::Reply reply;
        reply.status = c.status;
        reply.body = c.body;
        m_service.setReply(reply);
        VurUpdater updater;
        updater.initAndDownloadConfig();
        runWhile(updater, VurUpdater::STATE_CONFIG);
        EXPECT_EQ(VurUpdater::STATE_FAILED, updater.getState());
        EXPECT_EQ(config, test_support::readBytes(docs("VurCFG_EN_US")));
        EXPECT_FALSE(exists(docs("VurCFG_EN_US_old")));
    }
    // Only failed downloads happened in this test, so the root still reports no configuration
    // downloaded.
    EXPECT_FALSE(m_root->IsConfigDownloaded());
}

TEST_F(VurUpdaterTest, NoNetworkOrNoServerFails)
{
    // With reachability None, initAndDownloadConfig fails at once without any update call, and no
    // request reaches the fake service.
    host::NetSettings::setReachability(host::NetSettings::Reachability::None);
    {
        VurUpdater updater;
        updater.initAndDownloadConfig();
        EXPECT_EQ(VurUpdater::STATE_FAILED, updater.getState());
    }
    EXPECT_TRUE(m_service.requests().empty());

    // A refused port: five connection attempts, each logged, then the failure.
    host::NetSettings::setReachability(host::NetSettings::Reachability::Cellular);
    // Cellular reachability makes isEDGEAvailable true. The promotion host is set to a port
    // nothing listens on, so every connection is refused.
    host::NetSettings::setHost(host::NetSettings::kPromotionHost,
                               "127.0.0.1:" + std::to_string(test_support::unusedPort()));
    const std::string log = m_folder.path("refused.log");
    {
        // The capture lives only in this block. It is finished before the log is read below.
        test_support::CapturedOutput captured(log);
        VurUpdater updater;
        updater.initAndDownloadConfig();
        EXPECT_TRUE(updater.isEDGEAvailable());
        runWhile(updater, VurUpdater::STATE_CONFIG);
        EXPECT_EQ(VurUpdater::STATE_FAILED, updater.getState());
    }
    const std::string printed = test_support::readBytes(log);
    std::string expected;
    // The expected text is five numbered attempt lines followed by the final "Couldn't connect."
    // line. They must appear as one unbroken run, but anywhere in the output.
    for (int i = 1; i <= 5; ++i)
        expected += "[Debug 1]Failed connection attempt n\xC2\xAA" + std::to_string(i) + "\n";
    expected += "[Debug 1]Couldn't connect.\n";
    EXPECT_NE(std::string::npos, printed.find(expected)) << printed;
}

TEST_F(VurUpdaterTest, PackageIsSavedOnlyWithItsDigest)
{
    // Writes the catalogue's package files under server/. The package bytes served below are read
    // from server plus the game's URL.
    ASSERT_TRUE(content::catalogue::WriteCatalogueServer(m_folder.path("server")));
    std::string error;
    // A headless display must exist before MakeGames and ReadCatalogue run. Its error text is
    // shown if creation fails.
    auto display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;
    m_root->MakeGames();
    m_root->ReadCatalogue();
    // Scans all games for the code PEAK. If several matched, the last one would be used.
    VurGame* peak = nullptr;
    for (int i = 0; i < m_root->GetGameCount(); ++i)
        if (std::string(m_root->GetGame(i)->GetCode()) == "PEAK")
            peak = m_root->GetGame(i);
    ASSERT_NE(nullptr, peak);
    ASSERT_FALSE(peak->HasPackage());
    const std::string package = test_support::readBytes(m_folder.path("server") + peak->GetURL());
    // The local copy lives in documents under the game's file name. It is seeded with "old" so any
    // overwrite would show.
    const std::string own = docs(peak->GetFileName());

    // A package whose digest is not the configuration's leaves the old file as it was.
    test_support::writeBytes(own, "old");
    // Every updater downloads the configuration and reaches READY before UpdateGame is called.
    VurUpdater updater;
    m_service.setBody(test_support::readBytes(content_test::Bundle("VurConfig")));
    updater.initAndDownloadConfig();
    runWhile(updater, VurUpdater::STATE_CONFIG);
    ASSERT_EQ(VurUpdater::STATE_READY, updater.getState());
    // A single extra byte changes the digest. The transfer ends in FAILED, the local file still
    // reads "old", and no PEAK_EN_save marker or package flag appears.
    m_service.setBody(package + "x");
    updater.UpdateGame(peak);
    EXPECT_EQ(VurUpdater::STATE_PACKAGE, updater.getState());
    runWhile(updater, VurUpdater::STATE_PACKAGE);
    EXPECT_EQ(VurUpdater::STATE_FAILED, updater.getState());
    EXPECT_EQ("old", test_support::readBytes(own));
    EXPECT_FALSE(exists(docs("PEAK_EN_save")));
    EXPECT_FALSE(peak->HasPackage());

    // The right bytes: file and marker saved, and a game of a cover page rebuilds at once.
    VurUpdater second;
    m_service.setBody(test_support::readBytes(content_test::Bundle("VurConfig")));
    second.initAndDownloadConfig();
    runWhile(second, VurUpdater::STATE_CONFIG);
    m_service.setBody(package);
    second.UpdateGame(peak);
    runWhile(second, VurUpdater::STATE_PACKAGE);
    EXPECT_EQ(VurUpdater::STATE_READY, second.getState());
    EXPECT_EQ(package, test_support::readBytes(own));
    // The marker file's content is its own name.
    EXPECT_EQ("PEAK_EN_save", test_support::readBytes(docs("PEAK_EN_save")));
    EXPECT_TRUE(peak->HasPackage());
    // These are the root's values after the immediate rebuild: state RECHECK, rebuild counter 0
    // and package pass -1.
    EXPECT_EQ(VUR_STATE_RECHECK, m_root->GetState());
    EXPECT_EQ(0, m_root->GetRebuildCounter());
    EXPECT_EQ(-1, m_root->GetPackagePass());
}

// Each row gives cover page, counter, updated, games and the expected answer. Off a cover page
// with 100 games, counters 1 and 4 wait while 5 rebuilds. With 10 games and 3 updated, counter 2
// rebuilds while 1 waits. With 7 games even counter 1 rebuilds. On a cover page, counter 1 of 100
// already rebuilds.
TEST(VurPackageRebuild, WaitsForFiveUnlessOnACoverPageOrNearTheEnd)
{
    const struct
    {
        bool onCoverPage;
        int counter, updated, games;
        bool now;
    } cases[] = {{true, 1, 1, 100, true},  {false, 1, 1, 100, false}, {false, 4, 4, 100, false},
                 {false, 5, 5, 100, true}, {false, 2, 3, 10, true},   {false, 1, 3, 10, false},
                 {false, 1, 1, 7, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.now, VurUpdater::RebuildsAtOnce(c.onCoverPage, c.counter, c.updated, c.games))
            << c.onCoverPage << " " << c.counter << " " << c.updated << " " << c.games;
}

// The rows show these rules: the language code may be followed by ':' or a space; later lines are
// ignored; a leading zero or a total off by one is refused; another language's entry or an empty
// manifest is refused. In "DE:1 EN:5", DE's 1 does not count as EN's size.
TEST(VurDemoManifest, SizesMustFollowTheLanguageCode)
{
    const struct
    {
        const char* manifest;
        const char* language;
        long total;
        bool accepted;
    } cases[] = {{"EN:8124", "EN", 8124, true},   {"EN 8124\nFR:9000", "EN", 8124, true},
                 {"EN:08124", "EN", 8124, false}, {"EN:8124", "EN", 8125, false},
                 {"FR:8124", "EN", 8124, false},  {"", "EN", 0, false},
                 {"DE:1 EN:5", "EN", 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, VurUpdater::DemoSizesMatch(c.manifest, c.language, c.total))
            << c.manifest << " " << c.total;
}

TEST_F(VurUpdaterTest, DemoFilesAreKeptOnlyAsAWholeCheckedSet)
{
    // Every file of the set is answered with the same five bytes, and "EN:15" is also the
    // manifest: three files of 5 bytes make 15.
    VurGame game;
    // The demo files are named after the demo code TIDF, not the game code TIDE.
    game.SetCode("TIDE");
    game.SetDemoCode("TIDF");
    // The same game object serves both statuses. Its demo status is reset to DEMO_UNKNOWN at the
    // end of each round, so the wait loop below starts fresh.
    for (const int status : {404, 200})
    {
        SCOPED_TRACE(status);
        FakeWebService::Reply reply;
        reply.status = status;
        reply.body = "EN:15";
        m_service.setReply(reply);
        VurUpdater updater;
        // The root's demo-download flag is raised before each DownloadDemoFiles call.
        m_root->SetDemoDownloadRunning(true);
        updater.DownloadDemoFiles(&game);
        // Like runWhile, but it waits on the game's demo status instead of the updater state, with
        // the same 3000 × 5 ms bound.
        for (int i = 0; i < 3000 && game.GetDemoStatus() == VurGame::DEMO_UNKNOWN; ++i)
        {
            updater.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // With 404, the game stays DOWNLOADING, no title file is written and the title stays
        // empty. With 200, the whole set is kept and the title file's content "EN:15" becomes the
        // demo title.
        EXPECT_EQ(status == 200 ? VurGame::DEMO_FILES_PRESENT : VurGame::DEMO_DOWNLOADING, game.GetDemoStatus());
        EXPECT_EQ(status == 200, exists(docs("TIDF_gametitle_EN.txt")));
        EXPECT_EQ(status == 200 ? "EN:15" : "", game.GetDemoTitle());
        game.SetDemoStatus(VurGame::DEMO_UNKNOWN);
    }
}

TEST_F(VurUpdaterTest, PackagesComeOnlyFromTheCatalogueServer)
{
    // Another server that a configuration might name: it must never be asked.
    FakeWebService elsewhere;
    ASSERT_NE(0, elsewhere.port());
    elsewhere.setBody("not a package");
    const std::string own = "http://127.0.0.1:" + std::to_string(m_service.port());
    // The refused addresses are: the other server's port, by IP or by the name localhost; https or
    // ftp even toward this host; and the own http address or a bare path. Only the last two may
    // reach the service.
    const struct
    {
        std::string address;
        bool requested;
    } cases[] = {{elsewhere.url("/VurPackages/TIDE_EN.pak"), false},
                 {elsewhere.url("/VurPackages/TIDE_EN.pak", "localhost"), false},
                 {"https://127.0.0.1:" + std::to_string(m_service.port()) + "/VurPackages/TIDE_EN.pak", false},
                 {"ftp://127.0.0.1/VurPackages/TIDE_EN.pak", false},
                 {own + "/VurPackages/TIDE_EN.pak", true},
                 {"/VurPackages/TIDE_EN.pak", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        VurGame game;
        game.SetCode("TIDE");
        game.SetURL(c.address.c_str());
        VurUpdater updater;
        m_service.setBody(test_support::readBytes(content_test::Bundle("VurConfig")));
        updater.initAndDownloadConfig();
        runWhile(updater, VurUpdater::STATE_CONFIG);
        ASSERT_EQ(VurUpdater::STATE_READY, updater.getState());
        // The configuration request is already counted, so the check below sees only the package
        // request, if any.
        const size_t before = m_service.requests().size();
        m_service.setBody("package bytes");
        updater.UpdateGame(&game);
        runWhile(updater, VurUpdater::STATE_PACKAGE);
        // The package has no file name and no digest here, so even an allowed one is not kept.
        EXPECT_EQ(VurUpdater::STATE_FAILED, updater.getState());
        EXPECT_EQ(c.requested ? before + 1 : before, m_service.requests().size());
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}
