// The remembered account and the trophy table, read back by an independent Python reader.
#include "NEW_STYLE_Game/CKivra.h"

#include "online/kivra_packs/ClientBundle.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>

namespace
{

using test_support::readBytes;
using test_support::writeBytes;

// The profile file starts with this header, and H is its length. The profile sizes expected below
// are H plus the bytes after it: 34 hold a zero that ends the header, the flag byte, and two
// 16-byte text fields (15 characters and a zero, as the cutting test shows). A stored value adds 4
// more bytes, which gives H + 38.
const std::string kProfileHeader = "_Kivra_Profile_Head_V_0.0.0.1";
const size_t H = kProfileHeader.size();

// Each test gets its own bundle. The saves land in its Documents folder, so no test sees another's
// files.
class ClientSavesTest : public ::testing::Test
{
protected:
    // The folder is made owner-only. The result is not checked: a failure here shows up later as
    // failed saves.
    void SetUp() override { ::mkdir(m_bundle.path("Documents").c_str(), 0700); }

    // Every save file the client writes is looked up under Documents/ of the bundle.
    std::string file(const char* name) const { return m_bundle.path("Documents/") + name; }

    //! What the Python reader makes of the save file (kind "trophy" or "profile").
    std::string readBack(const char* kind, const char* name) const
    {
        // The reader is run through the shell, with the script path and the file path each in
        // single quotes. ANGLECREST_SOURCE_DIR is pasted in at compile time as a string literal.
        std::string out = test_support::commandOutput(kivra_test::python() + " '" ANGLECREST_SOURCE_DIR
                                                      "/tests/online/kivra_saves/read_saves.py' " +
                                                      kind + " '" + file(name) + "'");
        // Only one trailing newline is dropped. The result can then be compared with bare strings
        // such as "1024 _Trophy_Header_ -1 7": size, header, bound account, then the won trophies
        // joined by commas, or "-" for none.
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    //! A trophy table as it is stored: header, bound account, the given trophies won.
    static std::string table(int account, std::initializer_list<int> won, const char* header = "_Trophy_Header_")
    {
        // The table is 1024 bytes. A 15-byte header sits at 0 and a 4-byte account at 15 to 18.
        // One byte per trophy starts at 19, so trophy i is byte 19 + i and the last index, 1004,
        // is byte 1023.
        std::string bytes(1024, '\0');
        // Exactly 15 characters of the header are copied, which is the full length of
        // "_Trophy_Header_", so any header passed in needs at least 15.
        bytes.replace(0, 15, header, 15);
        for (int i = 0; i < 4; ++i)
            bytes[15 + i] = static_cast<char>(static_cast<unsigned>(account) >> (8 * i));
        for (int index : won)
            bytes[19 + index] = 1;
        return bytes;
    }

    kivra_test::ClientBundle m_bundle;
};

// With no file, the account reads as -1 (unbound). The first trophy then creates a full-size table
// that stays unbound.
TEST_F(ClientSavesTest, FirstTrophyMakesAnUnboundTable)
{
    EXPECT_EQ(CKivra::ReadTrophyAccount(), -1);
    ASSERT_TRUE(CKivra::NotifyTrophy(7));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ -1 7");
    // Trophy 7 is byte 19 + 7 = 26.
    EXPECT_EQ(readBytes(file("trophy.sav"))[26], 1);
    EXPECT_EQ(CKivra::ReadTrophyAccount(), -1);
}

// 1004 is the last index that fits: 19 + 1004 = 1023. The three out-of-range indexes must fail
// without changing a single byte of the file.
TEST_F(ClientSavesTest, TrophyIndexesAtAndBeyondTheEnds)
{
    writeBytes(file("trophy.sav"), table(3, {0}));
    ASSERT_TRUE(CKivra::NotifyTrophy(1004));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ 3 0,1004");
    EXPECT_EQ(readBytes(file("trophy.sav"))[1023], 1);

    const std::string before = readBytes(file("trophy.sav"));
    for (int index : {1005, -1, 100000})
    {
        EXPECT_FALSE(CKivra::NotifyTrophy(index)) << index;
        EXPECT_EQ(readBytes(file("trophy.sav")), before) << index;
    }
}

// Only one character of the header differs. Even so, the table is refused, and the next trophy
// starts a fresh unbound table: account 9 and trophies 1 and 2 are gone.
TEST_F(ClientSavesTest, WrongHeaderRebuildsTheTable)
{
    writeBytes(file("trophy.sav"), table(9, {1, 2}, "_Trophy_Heade?_"));
    EXPECT_EQ(CKivra::LoadTrophyData(9), nullptr);
    ASSERT_TRUE(CKivra::NotifyTrophy(4));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ -1 4");
}

// A table is returned only when its stored account equals the requested one. The unbound value -1
// never matches account 7.
TEST_F(ClientSavesTest, LoadTrophyDataOnlyForTheBoundAccount)
{
    struct Case
    {
        int bound;
        bool found;
    } cases[] = {{7, true}, {-1, false}, {8, false}};
    for (const Case& c : cases)
    {
        writeBytes(file("trophy.sav"), table(c.bound, {0, 3, 1004}));
        // The test owns the returned array, and unique_ptr<char[]> frees it with delete[].
        std::unique_ptr<char[]> trophies(CKivra::LoadTrophyData(7));
        ASSERT_EQ(trophies != nullptr, c.found) << c.bound;
        if (trophies)
        {
            // The returned 1005 bytes are the trophy bytes alone (1024 - 19), without the header
            // and the account.
            EXPECT_EQ(std::string(trophies.get(), 1005), table(7, {0, 3, 1004}).substr(19));
        }
    }
    // With no file at all, even asking for the unbound account -1 gives null.
    std::remove(file("trophy.sav").c_str());
    EXPECT_EQ(CKivra::LoadTrophyData(-1), nullptr);
}

// Binding an unbound table keeps the trophies won before binding.
TEST_F(ClientSavesTest, BindingKeepsUnboundTrophiesAndClearsOnRebinding)
{
    ASSERT_TRUE(CKivra::NotifyTrophy(2));
    ASSERT_TRUE(CKivra::NotifyTrophy(5));
    ASSERT_TRUE(CKivra::BindTrophyAccount(7));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ 7 2,5");
    EXPECT_EQ(CKivra::ReadTrophyAccount(), 7);

    // Bound already, even to the same account: the trophies go.
    ASSERT_TRUE(CKivra::BindTrophyAccount(7));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ 7 -");
}

// Binding with no file writes a complete empty table bound to the account.
TEST_F(ClientSavesTest, BindingWithoutATableMakesAnEmptyOne)
{
    ASSERT_TRUE(CKivra::BindTrophyAccount(42));
    EXPECT_EQ(readBack("trophy", "trophy.sav"), "1024 _Trophy_Header_ 42 -");
}

// Values 0 and -5 leave the value out: the file is H + 34 bytes, the reader prints "-", and the
// value reads back as 0. 12345 adds the 4 bytes.
TEST_F(ClientSavesTest, ProfileLengthFollowsTheValue)
{
    struct Case
    {
        int value;
        size_t length;
        int readValue;
        const char* pythonValue;
    } cases[] = {{0, H + 34, 0, "-"}, {-5, H + 34, 0, "-"}, {12345, H + 38, 12345, "12345"}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", c.value));
        EXPECT_EQ(readBytes(file("profile.sav")).size(), c.length) << c.value;
        EXPECT_EQ(readBack("profile", "profile.sav"),
                  std::to_string(c.length) + " " + kProfileHeader + " 1 angler secret1 " + c.pythonValue);

        char user[16], password[16];
        // The outputs are preset to values no case expects, so a read that left them untouched
        // would fail.
        int value = -7;
        bool flag = false;
        ASSERT_TRUE(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, &value, &flag));
        EXPECT_EQ(std::string(user), "angler");
        EXPECT_EQ(std::string(password), "secret1");
        EXPECT_EQ(value, c.readValue);
        EXPECT_TRUE(flag);
    }
}

// Without "remember me" the password never reaches the file, and one saved earlier goes; the file
// keeps its layout.
TEST_F(ClientSavesTest, APasswordIsWrittenOnlyForARememberedAccount)
{
    // When the account is remembered, the flag byte is 1 and the password is stored.
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "Hunter2pw", 7));
    EXPECT_EQ(readBack("profile", "profile.sav"), std::to_string(H + 38) + " " + kProfileHeader + " 1 angler Hunter2pw 7");
    // When the account is not remembered, the file keeps the same H + 38 length with flag 0. The
    // password field reads as empty.
    ASSERT_TRUE(CKivra::SaveUserInfo(false, "angler", "Hunter2pw", 7));
    EXPECT_EQ(readBack("profile", "profile.sav"), std::to_string(H + 38) + " " + kProfileHeader + " 0 angler - 7");
    // Only the prefix is searched, so not even part of the earlier password may stay in the file.
    EXPECT_EQ(readBytes(file("profile.sav")).find("Hunter2"), std::string::npos);

    char user[16], password[16];
    int value = 0;
    bool flag = true;
    ASSERT_TRUE(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, &value, &flag));
    EXPECT_EQ(std::string(user), "angler");
    EXPECT_EQ(std::string(password), "");
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(flag);
}

// Each text is cut twice: once to its 16-byte field in the file, and again to the buffer the
// caller passes on reading.
TEST_F(ClientSavesTest, TextsAreCutToTheirFieldAndTheCallersBuffer)
{
    // Longer texts keep 15 characters and a zero in the file.
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "abcdefghijklmnopqrst", "0123456789ABCDEFGH", 0));
    // The 20-character name and the 18-character password each keep their first 15 characters.
    EXPECT_EQ(readBack("profile", "profile.sav"),
              std::to_string(H + 34) + " " + kProfileHeader + " 1 abcdefghijklmno 0123456789ABCDE -");

    // The 12-character name is read back into an 8-byte buffer.
    ASSERT_TRUE(CKivra::SaveUserInfo(false, "twelve_chars", "pw", 0));
    char user[8];
    // The buffer is filled with 'x' so the check below sees exactly which bytes were written.
    std::memset(user, 'x', sizeof user);
    char password[16];
    bool flag = true;
    // A null value pointer is accepted when only the texts and the flag are wanted.
    ASSERT_TRUE(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, nullptr, &flag));
    // All 8 bytes are compared: 7 characters of the name and a closing zero, so the cut leaves the
    // buffer terminated.
    EXPECT_EQ(std::string(user, sizeof user), std::string("twelve_\0", 8));
    EXPECT_FALSE(flag);
}

TEST_F(ClientSavesTest, ProfileThatCannotBeUsed)
{
    char user[16], password[16];
    bool flag;
    // With no profile file, reading fails.
    EXPECT_FALSE(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, nullptr, &flag));

    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "pw", 0));
    // A null user buffer, or either buffer size 0, makes the read fail even though the profile is
    // valid.
    EXPECT_FALSE(CKivra::ReadUserInfo(nullptr, 16, password, sizeof password, nullptr, &flag));
    EXPECT_FALSE(CKivra::ReadUserInfo(user, 0, password, sizeof password, nullptr, &flag));
    EXPECT_FALSE(CKivra::ReadUserInfo(user, sizeof user, password, 0, nullptr, &flag));

    // A profile with only the header and its zero is refused, and so is one with a different
    // header version. A file that ends inside the name still reads: the name is what is there and
    // the value is 0.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {
        {"header only", kProfileHeader + std::string(1, '\0'), false},
        {"other header", "_Kivra_Profile_Head_V_0.0.0.2" + std::string(20, '\0'), false},
        {"cut in the name", kProfileHeader + std::string(1, '\0') + "\1ang", true},
    };
    for (const Case& c : cases)
    {
        writeBytes(file("profile.sav"), c.bytes);
        // The buffer is refilled so that "ang" comparing equal proves a closing zero was written
        // after the cut name.
        std::memset(user, 'x', sizeof user);
        int value = -1;
        EXPECT_EQ(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, &value, &flag), c.read)
            << c.what;
        if (c.read)
        {
            EXPECT_EQ(std::string(user), "ang");
            EXPECT_EQ(value, 0);
        }
    }
}

// Output is captured for the scope of the block, so the log file is complete before it is
// searched.
TEST_F(ClientSavesTest, SavesAreOwnerOnlyAndNeverPrintThePassword)
{
    const std::string logPath = m_bundle.path("log.txt");
    {
        test_support::CapturedOutput captured(logPath);
        ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "Hunter2pw", 99));
        char user[16], password[16];
        bool flag;
        ASSERT_TRUE(CKivra::ReadUserInfo(user, sizeof user, password, sizeof password, nullptr, &flag));
        ASSERT_TRUE(CKivra::NotifyTrophy(1));
    }
    EXPECT_EQ(readBytes(logPath).find("Hunter2pw"), std::string::npos);
    for (const char* name : {"profile.sav", "trophy.sav"})
    {
        struct stat info;
        ASSERT_EQ(::stat(file(name).c_str(), &info), 0) << name;
        // The mask keeps only the permission bits. Both files must be readable and writable by the
        // owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

//! Limits the size of files the process writes while it lives, so a save fails midway.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered; the hard limit is copied from the old one. SIGXFSZ is
    // ignored so that a write past the limit fails with an error instead of ending the test
    // process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler, so the lowered limit never meets the default
    // SIGXFSZ action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // These fields hold the process limit in force before construction.
    rlimit m_old;
    // This field holds the SIGXFSZ handler in force before construction.
    void (*m_handler)(int);
};

// 20 bytes is smaller than both the 1024-byte trophy table and the profile (H is 29). So each of
// the three saves fails partway through its write, and each must report false.
TEST_F(ClientSavesTest, WriteFailingMidwayKeepsTheOldFile)
{
    ASSERT_TRUE(CKivra::NotifyTrophy(3));
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "pw", 5));
    const std::string trophies = readBytes(file("trophy.sav"));
    const std::string profile = readBytes(file("profile.sav"));
    {
        FileSizeLimit limit(20);
        EXPECT_FALSE(CKivra::NotifyTrophy(8));
        EXPECT_FALSE(CKivra::BindTrophyAccount(2));
        EXPECT_FALSE(CKivra::SaveUserInfo(false, "other", "pw2", 0));
    }
    EXPECT_EQ(readBytes(file("trophy.sav")), trophies);
    EXPECT_EQ(readBytes(file("profile.sav")), profile);
    // The side files named .tmp must also hold nothing of the failed writes.
    EXPECT_EQ(readBytes(file("trophy.sav.tmp")), "");
    EXPECT_EQ(readBytes(file("profile.sav.tmp")), "");
}

} // namespace
