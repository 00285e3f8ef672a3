// Device facts and folders: defaults, LANG, the per-install identifier and the Documents folder.
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{

using namespace host;
namespace fs = std::filesystem;

using test_support::ScopedEnv;
using test_support::TempFolder;

// The facts are static, so they are reset around each test, and Documents points into a temporary
// folder so that the install-id file is written there.
class DeviceFactsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeviceFacts::reset();
        Folders::setDocuments(folder.path("Documents"));
    }
    void TearDown() override
    {
        DeviceFacts::reset();
        Folders::setDocuments("");
    }

    TempFolder folder;
};

TEST_F(DeviceFactsTest, LanguageAndCountryComeFromLang)
{
    // The language is the part before '_'. The country follows up to '.' or '@' and is upper-cased
    // ("br" to "BR"); two letters or three digits are kept, while "DEU" or "U&S" give no country.
    // A bad language ("x1") gives "en" and no country, and Chinese maps CN, SG or no region to
    // zh-Hans and TW or HK to zh-Hant.
    const struct
    {
        const char* lang;
        const char* language;
        const char* country;
    } cases[] = {
        // A locale without a country has no country: each user applies its own default. Chinese is
        // named by its script, as the string packs name it.
        {"fr_FR.UTF-8", "fr", "FR"},
        {"de_AT", "de", "AT"},
        {"pt_br.utf8@euro", "pt", "BR"},
        {"es_419.UTF-8", "es", "419"},
        {"ja", "ja", ""},
        {"fil_PH", "fil", "PH"},
        {"C.UTF-8", "en", ""},
        {"POSIX", "en", ""},
        {"", "en", ""},
        {nullptr, "en", ""},
        {"en_U&S", "en", ""},
        {"x1_FR", "en", ""},
        {"de_DEU", "de", ""},
        {"de", "de", ""},
        {"C", "en", ""},
        {"zh_CN.UTF-8", "zh-Hans", "CN"},
        {"zh_SG", "zh-Hans", "SG"},
        {"zh", "zh-Hans", ""},
        {"zh_TW.UTF-8", "zh-Hant", "TW"},
        {"zh_HK", "zh-Hant", "HK"},
    };
    for (const auto& c : cases)
    {
        // A nullptr value unsets LANG for this case.
        ScopedEnv lang("LANG", c.lang);
        // Reset for each case so that the facts are worked out from this case's LANG.
        DeviceFacts::reset();
        EXPECT_EQ(DeviceFacts::language(), c.language) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(DeviceFacts::country(), c.country) << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(DeviceFactsTest, DefaultsAndSettings)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // Without a setting, the OS version is the kernel release that uname reports.
    EXPECT_EQ(DeviceFacts::osVersion(), names.release);
    EXPECT_EQ(DeviceFacts::hardwareModel(), "PC");
    EXPECT_EQ(DeviceFacts::modelName(), "PC");
    const int gles = DeviceFacts::glesVersion();
    EXPECT_TRUE(gles == 1 || gles == 2) << gles;

    DeviceFacts::setHardwareModel("iPhone1,2");
    DeviceFacts::setModelName("iPod touch");
    DeviceFacts::setOSVersion("3.1.2");
    DeviceFacts::setGLESVersion(1);
    DeviceFacts::setLanguage("it");
    DeviceFacts::setCountry("");
    EXPECT_EQ(DeviceFacts::hardwareModel(), "iPhone1,2");
    EXPECT_EQ(DeviceFacts::modelName(), "iPod touch");
    EXPECT_EQ(DeviceFacts::osVersion(), "3.1.2");
    EXPECT_EQ(DeviceFacts::glesVersion(), 1);
    EXPECT_EQ(DeviceFacts::language(), "it");
    EXPECT_EQ(DeviceFacts::country(), ""); // a setting is taken as it is

    // reset drops the overrides and goes back to the derived values.
    DeviceFacts::reset();
    EXPECT_EQ(DeviceFacts::hardwareModel(), "PC");
    EXPECT_EQ(DeviceFacts::osVersion(), names.release);
}

TEST_F(DeviceFactsTest, IdentifierIsKeptPerInstall)
{
    const std::string first = DeviceFacts::uniqueIdentifier();
    // 40 lowercase hex characters.
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceFacts::uniqueIdentifier(), first);
    DeviceFacts::reset();
    // Still the same after reset, so the value is read back from Documents/install-id rather than
    // kept only in memory.
    EXPECT_EQ(DeviceFacts::uniqueIdentifier(), first);
    EXPECT_TRUE(fs::exists(folder.path("Documents/install-id")));

    TempFolder other;
    Folders::setDocuments(other.root());
    const std::string second = DeviceFacts::uniqueIdentifier();
    EXPECT_EQ(second.size(), 40u);
    // Another Documents folder has no file yet, so a new identifier is made.
    EXPECT_NE(second, first);
}

TEST_F(DeviceFactsTest, DamagedIdentifierFileIsReplaced)
{
    const fs::path file = folder.path("Documents/install-id");
    // Empty, not hex, upper-case hex of the right length, and 39 characters: each is rejected and
    // replaced.
    for (const char* content :
         {"", "not hex at all", "0123456789ABCDEF0123456789abcdef01234567", "0123456789abcdef0123456789abcdef0123456"})
    {
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before uniqueIdentifier reads it.
        std::ofstream(file) << content;
        const std::string identifier = DeviceFacts::uniqueIdentifier();
        EXPECT_EQ(identifier.size(), 40u) << content;
        EXPECT_NE(identifier, content);
        std::ifstream in(file);
        std::string stored;
        in >> stored;
        // The replacement is written back to the same file.
        EXPECT_EQ(stored, identifier);
    }
}

TEST(Folders, DocumentsFollowTheDataHome)
{
    TempFolder folder;
    const std::string data = folder.path("data");
    const std::string home = folder.path("home");
    ScopedEnv homeEnv("HOME", home.c_str());
    Folders::setDocuments("");
    const struct
    {
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {data.c_str(), data + "/anglecrest/Documents"},
        {nullptr, home + "/.local/share/anglecrest/Documents"},
        {"relative/data", home + "/.local/share/anglecrest/Documents"},
    };
    for (const auto& c : cases)
    {
        ScopedEnv dataEnv("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Folders::documents(), c.expected);
        // documents() also creates the folder it returns.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // A Documents path that cannot be made (a file is in the way) gives nothing.
    std::ofstream(folder.path("blocker")) << "x";
    Folders::setDocuments(folder.path("blocker/Documents"));
    // A file where a folder is needed makes creation fail, and documents() then returns "".
    EXPECT_EQ(Folders::documents(), "");
    Folders::setDocuments("");
}

TEST(Folders, ChangeToBundle)
{
    TempFolder folder;
    const fs::path before = fs::current_path();
    // Without a setting, the bundle is the folder of the running executable, read through
    // /proc/self/exe.
    EXPECT_EQ(Folders::bundle(), fs::read_symlink("/proc/self/exe").parent_path().string());

    Folders::setBundle(folder.root());
    EXPECT_TRUE(Folders::changeToBundle());
    EXPECT_EQ(fs::current_path(), fs::canonical(folder.root()));

    std::string error;
    Folders::setBundle(folder.path("missing"));
    EXPECT_FALSE(Folders::changeToBundle(&error));
    EXPECT_NE(error.find("cannot change into the content folder"), std::string::npos);
    // A failed change keeps the previous working directory.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder.root()));

    // Restores the working directory so that later tests and the removal of the temporary folder
    // are not affected.
    fs::current_path(before);
    Folders::setBundle("");
}

} // namespace
