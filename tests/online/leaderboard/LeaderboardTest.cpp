/*
 * Drives the leaderboard kit's MyPlayerLeaderboard through the reply fixture. Each test makes a
 * call, answers its request with a canned reply, and reads the parsed rows, the player's own entry
 * and the observer's events. The rank helper pairs one fixed rank request with a reply whose
 * header marks success, so each table case only gives the data after that header. Printed output
 * is captured to check that the user id never shows in it.
 */
#include "MyPlayerLeaderboard.h"
#include "online/account/ReplyFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// kNone stands for a missing own position or score, and for the score of a row past the end.
constexpr int kNone = MyPlayerLeaderboard::kNone;

class Leaderboard : public online_test::ReplyTest
{
protected:
    void SetUp() override
    {
        ReplyTest::SetUp();
        configureLeaderboardKit();
        board = std::make_unique<MyPlayerLeaderboard>();
        board->RegisterObserver(&observer);
        // The id is distinctive so that the logging test can search the captured output for it.
        board->SetUID("secret-uid-77");
    }
    std::string rank(const std::string& data)
    {
        // exchange answers the call's request with the reply and returns the request line, which
        // the logging test compares.
        return exchange(*board, "f|12|r|s|" + data, [&] { return board->sendRankGet(1, 0, 10, 1, false, 202650); });
    }
    std::unique_ptr<MyPlayerLeaderboard> board;
};

TEST_F(Leaderboard, RankingReplies)
{
    const std::string longName(100, 'q');
    // Each case gives the reply data, the row count (-1 when no table results), the rows and the
    // own entry. For example, "y|7|me|900|1|pa|2500|2|pb|1200" gives own position 7, score 900 and
    // two rows; the final bar is optional. "n|1|pa|2500|2|pb" drops the unfinished row, and a
    // 100-character name is cut to 63. An own entry alone, or the unknown flag x, gives size -1.
    const struct
    {
        std::string data;
        int size;
        std::vector<int> positions;
        std::vector<std::string> names;
        std::vector<int> scores;
        int ownPosition, ownScore;
    } cases[] = {
        {"n|1|pa|2500|2|pb|1200|", 2, {1, 2}, {"pa", "pb"}, {2500, 1200}, kNone, kNone},
        {"n|1|pa|2500|2|pb|1200", 2, {1, 2}, {"pa", "pb"}, {2500, 1200}, kNone, kNone},
        {"y|7|me|900|1|pa|2500|2|pb|1200|", 2, {1, 2}, {"pa", "pb"}, {2500, 1200}, 7, 900},
        {"y|7|me|900|1|pa|2500|2|pb|1200", 2, {1, 2}, {"pa", "pb"}, {2500, 1200}, 7, 900},
        {"y|-1|me|0|1|pa|2500|", 1, {1}, {"pa"}, {2500}, kNone, kNone},
        {"y|3|me|50|", -1, {}, {}, {}, 3, 50},
        {"n|", -1, {}, {}, {}, kNone, kNone},
        {"n", -1, {}, {}, {}, kNone, kNone},
        {"x|1|pa|2500|", -1, {}, {}, {}, kNone, kNone},
        {"n|1|pa|2500|2|pb", 1, {1}, {"pa"}, {2500}, kNone, kNone},
        {"n|4|" + longName + "|10|", 1, {4}, {std::string(63, 'q')}, {10}, kNone, kNone},
    };
    for (const auto& c : cases)
    {
        rank(c.data);
        ASSERT_EQ(c.size, board->getLeaderboardSize()) << c.data;
        for (size_t i = 0; i < c.positions.size(); ++i)
        {
            const int row = static_cast<int>(i);
            EXPECT_EQ(c.positions[i], board->getLeaderboardEntryPlayerPosition(row)) << c.data;
            EXPECT_EQ(c.names[i], board->getLeaderboardEntryPlayerName(row)) << c.data;
            EXPECT_EQ(c.scores[i], board->getLeaderboardEntryPlayerScore(row)) << c.data;
        }
        // With no table, the first index past the end is 0. There a row has a null name, position
        // -1 and score kNone.
        const int past = c.size < 0 ? 0 : c.size;
        EXPECT_EQ(nullptr, board->getLeaderboardEntryPlayerName(past)) << c.data;
        EXPECT_EQ(-1, board->getLeaderboardEntryPlayerPosition(past)) << c.data;
        EXPECT_EQ(kNone, board->getLeaderboardEntryPlayerScore(past)) << c.data;
        EXPECT_EQ(c.ownPosition, board->getCurrentPlayerLeaderboardPosition()) << c.data;
        EXPECT_EQ(c.ownScore, board->getCurrentPlayerLeaderboardScore()) << c.data;
        // The observer gets the outcome, function id 12 and the reply data after the header.
        EXPECT_EQ("success 12 " + c.data, observer.events.back());
    }
}

TEST_F(Leaderboard, RequestLinesNeverShowTheUserId)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ("f|12|i|1234|u|secret-uid-77|p|10|t|1|x|0|c|0|w|202650|l|1|", rank("n|1|pa|2500|"));
    // With -1 as both the first and the last argument, the w and l fields are left out of the
    // line.
    EXPECT_EQ("f|12|i|1234|u|secret-uid-77|p|10|t|1|x|0|c|0|",
              exchange(*board, "f|12|r|s|n|", [&] { return board->sendRankGet(-1, 0, 10, 1, false, -1); }));

    std::string entries;
    const int values[] = {7, 9};
    // Builds one block per score: the main score 500 as sl 0, then the 2 values as sl 1 and sl 2,
    // each with l 2 and t 1.
    MyPlayerLeaderboard::addScoreEntry(entries, 500, 2, 1, values, 2);
    EXPECT_EQ("l|2|t|1|sl|0|s|500|l|2|t|1|sl|1|s|7|l|2|t|1|sl|2|s|9|", entries);
    // The upload's reply moves the own position only.
    rank("y|7|me|900|1|pa|2500|");
    // The reply ends in 12, which becomes the own position. The score 900 and the single row stay.
    EXPECT_EQ("f|0|i|1234|u|secret-uid-77|" + entries,
              exchange(*board, "f|0|r|s|x|y|z|12|", [&] { return board->sendHighScore(entries.c_str()); }));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(12, board->getCurrentPlayerLeaderboardPosition());
    EXPECT_EQ(900, board->getCurrentPlayerLeaderboardScore());
    EXPECT_EQ(1, board->getLeaderboardSize());

    // The printed lines show *** where the sent lines carry the user id.
    EXPECT_EQ(std::string::npos, log.find("secret-uid-77")) << log;
    EXPECT_NE(std::string::npos,
              log.find("VantorUser::sendRankGet before String2Blob -> buffer = f|12|i|1234|u|***|p|10|t|1|x|0|c|0|w|"
                       "202650|l|1|\n"))
        << log;
    EXPECT_NE(std::string::npos, log.find("VantorUser::sendMultipleHighscores before String2Blob -> buffer = "
                                          "f|0|i|1234|u|***|l|2|t|1|sl|0|s|500|"))
        << log;
}

TEST_F(Leaderboard, PlainRowListAndClearing)
{
    // A function 13 reply has no y or n flag. It is read from the start as rows of position, name
    // and score.
    receive(*board, "f|13|r|s|5|pe|10|6|pf|9|");
    ASSERT_EQ(2, board->getLeaderboardSize());
    EXPECT_STREQ("pf", board->getLeaderboardEntryPlayerName(1));
    // Clearing returns the board to its no-table state: size -1, no own position and no rows.
    board->clearLeaderboard();
    EXPECT_EQ(-1, board->getLeaderboardSize());
    EXPECT_EQ(kNone, board->getCurrentPlayerLeaderboardPosition());
    EXPECT_EQ(nullptr, board->getLeaderboardEntryPlayerName(0));
}
} // namespace
