// "progress.dat" and "mission.dat": their sizes and layout, reading back what was written, an
// independent decoder, and damaged files.
#include "MissionsTestSupport.h"

#include "support/NumpyOracle.h"

#include <sys/stat.h>

#include <cstring>

namespace
{
using missions_test::MissionsTest;

class ProgressFilesTest : public MissionsTest
{
protected:
    //! A progress with something in every field.
    void Populate()
    {
        m_progress->ResetProgress();
        m_progress->UnlockSpot(4, 2);
        m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 2);
        m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 0);
        m_progress->AddTackleImprove(ProgressData::TACKLE_REEL, 0);
        m_progress->AddMoney(1234);
        for (int location : {0, 1, 2})
            m_progress->AddMail(location, 4); // tournaments
        m_progress->AddMail(3, 0);
        m_progress->m_mails.back()->m_opened = 1;
        m_progress->m_currentMission[3] = 0;
        CPlayer::m_characterInfo = Characters[2];
        m_progress->ViewIntro(1, 2);
        Statistics::GetInstance()->m_fishCaught = 77;
        AchievementsManager::GetInstance()->m_achievements[4].m_level = 2;
        m_progress->SetTutorialComplete(true);
        m_progress->m_newGameRequested = 1;
        m_progress->m_equippedLure = 13;
        const char16_t name[] = u"Anna-Lena";
        m_progress->m_nameLength = 9;
        std::memcpy(m_progress->m_name, name, sizeof(name));
        m_progress->m_lastWorldMapLocation = 3;
        m_progress->m_lastLocationMapSpot = 2;
        m_progress->m_profileCreated = 1;
        m_progress->m_unreadMail = 1;
        m_progress->GenerateCompetitorsValues(5.0f, 30.0f);
        m_progress->m_chainStep = 7;
    }

    std::string ProgressBytes() { return test_support::readBytes(Documents("progress.dat")); }

    //! Reads the bytes as "progress.dat" into a fresh progress.
    ProgressData* ReadBack(const std::string& bytes)
    {
        test_support::writeBytes(Documents("progress.dat"), bytes);
        delete m_progress;
        m_progress = ProgressData::GetInstance();
        m_progress->LoadProgress();
        return m_progress;
    }
};

TEST_F(ProgressFilesTest, ResetWritesANewGame)
{
    m_progress->ResetProgress();
    const std::string bytes = ProgressBytes();
    ASSERT_EQ(bytes.size(), 311u); // 114 + 72 + 72 + 53
    EXPECT_EQ(test_support::readBytes(Documents("mission.dat")), std::string(1, '\0'));
    // Zones: spot 0 of locations 0 to 3 open.
    EXPECT_EQ(bytes.substr(0, 15), std::string("\0\1\1\0\1\1\0\1\1\0\1\1\1\1\1", 15));
    EXPECT_EQ(bytes.substr(35, 20),
              std::string("\0\0\0\0\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 20));
    EXPECT_EQ(bytes.substr(67, 4), std::string("\x32\0\0\0", 4)); // 50 money
    EXPECT_EQ(bytes.substr(71, 4), std::string(4, '\0'));         // no mails
    EXPECT_EQ(m_progress->GetMoney(), 50);
    ASSERT_NE(m_progress->GetEntry(4, 9), nullptr);
}

TEST_F(ProgressFilesTest, WriteReadWriteIsByteIdentical)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    const std::string first = ProgressBytes();
    EXPECT_EQ(first.size(), 311u + 4 * 19 + 2 * 9);

    ProgressData* back = ReadBack(first);
    EXPECT_EQ(back->m_tournamentCount, 2);
    EXPECT_EQ(back->m_mails.size(), 4u);
    EXPECT_EQ(back->GetMoney(), 1284);
    EXPECT_EQ(back->m_nameLength, 9);
    EXPECT_EQ(back->m_name[9], 0);
    EXPECT_EQ(back->m_competitors[0], 30.0f);
    ASSERT_TRUE(back->SaveGameProgress(true));
    EXPECT_EQ(ProgressBytes(), first);
}

TEST_F(ProgressFilesTest, AnIndependentDecoderReadsEveryField)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    const std::string script = m_folder.path("decode.py");
    test_support::writeBytes(script, R"(
import struct, sys
d = open(sys.stdin.read().strip(), 'rb').read()
at = 0
def take(fmt):
    global at
    v = struct.unpack_from('<' + fmt, d, at)
    at += struct.calcsize('<' + fmt)
    return list(v)
rows = [take('15B'), take('5i'), take('5i'), take('4i')]
n = take('i')
rows.append(n)
tournaments = 0
for _ in range(n[0]):
    loc, spot, num, is_t, done, opened, tn = take('3i3Bi')
    tournaments += is_t
    rows.append([loc, spot, num, is_t, done, opened, tn])
rows.append([tournaments - 1])
rows += [take('5i'), take('i'), take('15B'), take('7i'), take('29B'), take('15B'), take('18i'), take('BBi')]
l = take('B')
rows.append(l)
rows.append(take('%dH' % l[0]))
rows += [take('4B'), take('B'), take('9f'), take('B'), take('i')]
assert at == len(d), (at, len(d))
for r in rows:
    print(' '.join(str(v) for v in r))
)");
    const auto rows = test_support::runNumpyOracle(script, Documents("progress.dat"));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0][13], 1); // location 4 spot 1 locked, spot 2 opened
    EXPECT_EQ(rows[0][14], 0);
    EXPECT_EQ(rows[1], (std::vector<double>{1, 1, 1, 1, 0}));
    EXPECT_EQ(rows[2], (std::vector<double>{1, -1, 0, -1, -1}));
    EXPECT_EQ(rows[3], (std::vector<double>{0, 0, 1, 1284}));
    EXPECT_EQ(rows[4][0], 4);
    EXPECT_EQ(rows[5], (std::vector<double>{0, 4 % 3, 4, 1, 0, 0, 0}));
    EXPECT_EQ(rows[7][6], 2); // third tournament number
    EXPECT_EQ(rows[8], (std::vector<double>{3, 0, 0, 0, 0, 1, -1}));
    EXPECT_EQ(rows[9][0], 2); // three tournament mails: counter 2
    EXPECT_EQ(rows[10], (std::vector<double>{-1, -1, -1, 0, -1}));
    EXPECT_EQ(rows[11][0], 2); // angler
    EXPECT_EQ(rows[12][5], 1); // intro of location 1 spot 2
    EXPECT_EQ(rows[13][0], 77);
    EXPECT_EQ(rows[16][4], 2);
    EXPECT_EQ(rows[17], (std::vector<double>{1, 1, 13}));
    EXPECT_EQ(rows[18][0], 9);
    EXPECT_EQ(rows[19][0], 'A');
    EXPECT_EQ(rows[19][8], 'a');
    EXPECT_EQ(rows[20], (std::vector<double>{3, 2, 1, 1}));
    EXPECT_EQ(rows[21][0], 2);
    EXPECT_EQ(rows[22][0], 30);
    EXPECT_EQ(rows[22][8], 5);
    EXPECT_EQ(rows[23][0], 1);
    EXPECT_EQ(rows[24][0], 7);
}

// Every cut of a populated file is damaged: never read up to the cut and written back, but a new
// game, the cut file kept aside, and one line saying so.
TEST_F(ProgressFilesTest, EveryCutFileStartsANewGameAndIsKeptAside)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    const std::string whole = ProgressBytes();
    for (size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        std::remove(Documents("progress.dat.damaged").c_str());
        testing::internal::CaptureStdout();
        ProgressData* back = ReadBack(whole.substr(0, size));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, "progress.dat is damaged: a new game starts, the file is kept as " +
                               Documents("progress.dat.damaged") + "\n");
        EXPECT_EQ(test_support::readBytes(Documents("progress.dat.damaged")), whole.substr(0, size));
        EXPECT_EQ(ProgressBytes(), "");
        EXPECT_EQ(back->GetMoney(), 50);
        EXPECT_TRUE(back->m_mails.empty());
        EXPECT_EQ(back->m_nameLength, 0);
        EXPECT_EQ(back->m_chainStep, 0);
    }
}

TEST_F(ProgressFilesTest, DamagedFieldsFallBackToDefaults)
{
    m_progress->ResetProgress();
    std::string bytes = ProgressBytes();
    const auto put = [&](size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(35, 7);             // lure family level 7
    put(55, 99);            // rod level 99
    put(75, 11);            // mission of location 0
    put(95, 5);             // angler 5
    put(114 + 144 + 2, 40); // equipped lure
    // Name length 255: the 510 bytes are read, 14 units kept.
    std::string tail = bytes.substr(114 + 144 + 6 + 1);
    bytes = bytes.substr(0, 114 + 144 + 6) + std::string(1, '\xff') + std::string(510, 'x') + tail;
    // From the end: chain step 4, profile flag 1, competitors 36, location map spot 1, the flags 4.
    bytes[bytes.size() - 46] = 9; // world map location 9
    bytes[bytes.size() - 42] = 7; // location map spot 7, the copy that stays
    put(bytes.size() - 4, 13);    // chain step 13

    ProgressData* back = ReadBack(bytes);
    EXPECT_EQ(back->GetTackleImprove(ProgressData::TACKLE_LURE, 0), -1);
    EXPECT_EQ(back->GetTackleImprove(ProgressData::TACKLE_ROD, 0), 0);
    EXPECT_EQ(back->m_currentMission[0], -1);
    EXPECT_EQ(CPlayer::m_characterInfo.index, Characters[0].index);
    EXPECT_EQ(back->m_equippedLure, 0);
    EXPECT_EQ(back->m_nameLength, 14);
    EXPECT_EQ(back->m_name[13], 'x' | 'x' << 8);
    EXPECT_EQ(back->m_name[14], 0);
    EXPECT_EQ(back->m_lastWorldMapLocation, 1);
    EXPECT_EQ(back->m_lastLocationMapSpot, 0);
    EXPECT_EQ(back->m_chainStep, 0);
    EXPECT_EQ(back->m_competitors.size(), 9u);

    // Mails naming no entry or no spot of their location (the trip they start) are dropped.
    m_progress->ResetProgress();
    bytes = ProgressBytes();
    const std::string mail = std::string("\x05\0\0\0\0\0\0\0\x02\0\0\0\0\0\0\xff\xff\xff\xff", 19) +
                             std::string("\x01\0\0\0\0\0\0\0\x0a\0\0\0\0\0\0\xff\xff\xff\xff", 19) +
                             std::string("\x01\0\0\0\x05\0\0\0\x02\0\0\0\0\0\0\xff\xff\xff\xff", 19) +
                             std::string("\x01\0\0\0\xff\xff\xff\xff\x02\0\0\0\0\0\0\xff\xff\xff\xff", 19) +
                             std::string("\x02\0\0\0\x01\0\0\0\x03\0\0\0\0\x01\0\xff\xff\xff\xff", 19);
    put(71, 5);
    back = ReadBack(bytes.substr(0, 75) + mail + bytes.substr(75));
    ASSERT_EQ(back->m_mails.size(), 1u);
    EXPECT_EQ(back->m_mails[0]->m_location, 2);
    EXPECT_EQ(back->m_mails[0]->m_spot, 1);
    EXPECT_TRUE(back->GetEntry(2, 3)->getMissionDone());
}

// Statistics no play can make (a count of -1, a weight that is not a number) mark the whole file
// damaged, as does a mail count of 2^31 - 1, which reads the rest of the file as mails and runs
// out: a new game, and the file kept aside rather than written over by the next save.
TEST_F(ProgressFilesTest, DamagedStatisticsStartANewGameAndKeepTheFileAside)
{
    const size_t statistics = 114 + 4 * 19; // after the four mails
    const struct
    {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {{"fish caught -1", statistics, 0xffffffffu},
                 {"weight NaN", statistics + 16, 0x7fc00000u},
                 {"mail count 2^31 - 1", 71, 0x7fffffffu}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::remove(Documents("progress.dat.damaged").c_str());
        Populate();
        ASSERT_TRUE(m_progress->SaveGameProgress(true));
        std::string bytes = ProgressBytes();
        for (int i = 0; i < 4; ++i)
            bytes[c.at + i] = static_cast<char>(c.value >> (8 * i));

        ProgressData* back = ReadBack(bytes);
        EXPECT_EQ(test_support::readBytes(Documents("progress.dat.damaged")), bytes);
        EXPECT_EQ(back->GetMoney(), 50);
        EXPECT_TRUE(back->m_mails.empty());
        EXPECT_EQ(back->m_nameLength, 0);
        EXPECT_EQ(back->GetTackleImprove(ProgressData::TACKLE_REEL, 0), 0);
        const Statistics* stats = Statistics::GetInstance();
        EXPECT_EQ(stats->m_fishCaught, 0);
        EXPECT_EQ(stats->m_totalWeight, 0.0f);

        // What is written next is a sound new game.
        ASSERT_TRUE(back->SaveGameProgress(true));
        EXPECT_EQ(ProgressBytes().size(), 311u);
        EXPECT_EQ(ProgressBytes().substr(114, 8), std::string(8, '\0'));
        EXPECT_EQ(test_support::readBytes(Documents("progress.dat.damaged")), bytes);
    }
}

// Each damaged file is kept under a name of its own: a later one never takes the place of a copy
// kept before (the player's older progress), and the progress says where the last one went.
TEST_F(ProgressFilesTest, SuccessiveDamagedFilesAreEachKept)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    const std::string whole = ProgressBytes();
    const std::string damaged[] = {whole.substr(0, 100), whole.substr(0, 200), std::string("junk")};
    const char* const kept[] = {"progress.dat.damaged", "progress.dat.damaged-2", "progress.dat.damaged-3"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(kept[i]);
        testing::internal::CaptureStdout();
        ProgressData* back = ReadBack(damaged[i]);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(back->m_damagedProgressCopy, Documents(kept[i]));
        EXPECT_EQ(printed,
                  "progress.dat is damaged: a new game starts, the file is kept as " + Documents(kept[i]) + "\n");
        for (int j = 0; j <= i; ++j)
            EXPECT_EQ(test_support::readBytes(Documents(kept[j])), damaged[j]) << kept[j];
        EXPECT_EQ(ProgressBytes(), "");
    }
    // A sound file read after them leaves the copies as they are and tells of none.
    ReadBack(whole);
    EXPECT_EQ(m_progress->m_damagedProgressCopy, "");
    EXPECT_EQ(test_support::readBytes(Documents(kept[0])), damaged[0]);
    EXPECT_EQ(test_support::readBytes(Documents(kept[2])), damaged[2]);
}

TEST_F(ProgressFilesTest, ReadingBeforeAnySetUpMakesTheTackle)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    delete m_progress;
    m_progress = ProgressData::GetInstance();
    ASSERT_TRUE(m_progress->SaveGameProgress(false));
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_REEL, 0), 1);
    EXPECT_EQ(m_progress->GetMoney(), 1284);
}

TEST_F(ProgressFilesTest, CheatFlagUnlocksAfterTheEquippedLure)
{
    Populate();
    ASSERT_TRUE(m_progress->SaveGameProgress(true));
    GSGame::m_cheatEnable = true;
    ProgressData* back = ReadBack(ProgressBytes());
    EXPECT_EQ(back->GetMoney(), 999);
    EXPECT_FALSE(back->IsZoneLocked(4, 1));
    EXPECT_EQ(back->m_nameLength, 9); // read after the unlock
    EXPECT_EQ(back->m_chainStep, 7);
    EXPECT_EQ(back->m_mails.size(), 50u);
}

TEST_F(ProgressFilesTest, FailedSaveKeepsTheOldFile)
{
    m_progress->ResetProgress();
    const std::string before = ProgressBytes();
    ASSERT_EQ(mkdir(Documents("progress.dat.tmp").c_str(), 0700), 0); // the temporary file cannot be made
    m_progress->AddMoney(500);
    EXPECT_FALSE(m_progress->SaveGameProgress(true));
    EXPECT_EQ(ProgressBytes(), before);
}

TEST_F(ProgressFilesTest, MissionFileShapes)
{
    m_progress->ResetProgress();
    Play(3, 0);
    m_progress->AddMail(3, 0);
    ASSERT_TRUE(m_progress->AcceptMission(0, true));
    Keep(3, 2.0f, false);
    ASSERT_TRUE(m_progress->SaveCurrentMission(true));
    const std::string started = test_support::readBytes(Documents("mission.dat"));
    ASSERT_EQ(started.size(), 1u + 1 + 4 + 4 + 4 + 16);
    EXPECT_EQ(started.substr(0, 6), std::string("\x01\0\0\0\0\0", 6));

    // Started but not running: the file keeps what it had.
    m_progress->m_missionActive = 0;
    Keep(3, 2.0f, false);
    ASSERT_TRUE(m_progress->SaveCurrentMission(true));
    EXPECT_EQ(test_support::readBytes(Documents("mission.dat")), started);

    // Read back: the fish are appended to the mission list.
    Livewell::GetInstance()->Reset(false);
    m_progress->m_missionStarted = 0;
    ASSERT_TRUE(m_progress->SaveCurrentMission(false));
    EXPECT_EQ(m_progress->m_missionStarted, 1);
    EXPECT_EQ(Livewell::GetInstance()->GetFishCount(false), 1);

    // An accepted mail outside the inbox means no started mission.
    std::string forged = started;
    forged[2] = 9;
    test_support::writeBytes(Documents("mission.dat"), forged);
    ASSERT_TRUE(m_progress->SaveCurrentMission(false));
    EXPECT_EQ(m_progress->m_missionStarted, 0);

    // The byte 0 alone.
    test_support::writeBytes(Documents("mission.dat"), std::string(1, '\0'));
    m_progress->m_missionStarted = 1;
    ASSERT_TRUE(m_progress->SaveCurrentMission(false));
    EXPECT_EQ(m_progress->m_missionStarted, 0);
}

} // namespace
