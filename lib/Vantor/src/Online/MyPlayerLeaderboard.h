// The game's leaderboard component: builds the score upload (function 0) and the ranking request
// (function 12), and turns a ranking reply into a table of rows (position, name, score) plus the
// player's own position and score.
#pragma once

#include "VantorWebComponent.h"

#include <string>
#include <vector>

class MyPlayerLeaderboard : public VantorWebComponent
{
public:
    //! Row count, own position and own score while there is none.
    static constexpr int kNone = -666666;

    MyPlayerLeaderboard();
    ~MyPlayerLeaderboard() override;

    //! Appends one board's entry to buffer: the score as value 0, then the extra values from 1.
    static void addScoreEntry(std::string& buffer, int score, int board, int type, const int* values, int count);
    //! Sends a score upload made of entries (texts of addScoreEntry).
    int sendHighScore(const char* entries);
    //! Sends a ranking request; board and week are left out when negative.
    int sendRankGet(int board, int first, int rows, int type, bool askText, int week);

    //! Rows of the last ranking reply; −1 without a table.
    int getLeaderboardSize() const;
    const char* getLeaderboardEntryPlayerName(int i) const;
    int getLeaderboardEntryPlayerPosition(int i) const;
    int getLeaderboardEntryPlayerScore(int i) const;
    int getCurrentPlayerLeaderboardPosition() const { return m_ownPosition; }
    int getCurrentPlayerLeaderboardScore() const { return m_ownScore; }

    void clearLeaderboard();

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    struct Row
    {
        int position = 0;
        std::string name;
        std::string text;
        int score = 0;
        std::vector<int> values;
    };

    //! Reads the rows from token start of tokens.
    void ReadRows(const std::vector<std::string>& tokens, size_t start, bool withText);
    void ParseRanking(const std::vector<std::string>& tokens, bool withText);
    //! Logs line with the user id masked: the id authorises every later request.
    void LogRequest(const char* what, const std::string& line) const;

    std::vector<Row> m_rows;
    int m_rowCount = kNone;
    int m_extraCount = 0;
    int m_ownPosition = kNone;
    int m_ownScore = kNone;
    std::vector<int> m_ownValues;
    std::string m_ownText;
    bool m_askText = false;
};
