/*
 * Builds leaderboard requests in the service's '|'-separated text and, when a reply arrives,
 * splits it into tokens to refill a table of rows and the player's own position, score, text and
 * extra values. Function 0 yields only the own position. Functions 12 and 8888 carry a ranking
 * that may begin with a head holding the player's own entry, while 13 carries rows alone. Each
 * ranking reply first clears the previous table, so the getters reflect only the latest reply.
 */
#include "MyPlayerLeaderboard.h"

#include "QVApi.h"
#include "VantorReplyFields.h"

#include <cstdlib>

namespace
{
//! Token sizes of the ranking parsers and of the score reply's position.
constexpr size_t kRankToken = 63;
constexpr size_t kPositionToken = 31;

// Reads the token at index, cut to chars characters by vantor::reply::Field, as an integer; atoi
// gives 0 for text that is not a number.
int IntToken(const std::vector<std::string>& tokens, size_t index, size_t chars = kRankToken)
{
    return std::atoi(vantor::reply::Field(tokens, index, chars).c_str());
}

//! Tokens that hold data: a final '|' ends the last token rather than starting an empty one.
size_t DataTokens(const std::vector<std::string>& tokens, const std::string& data)
{
    // When the data ends in '|', one token is taken off the count, so a split of "1|Ann|500|" into
    // four tokens counts as three.
    return !data.empty() && data.back() == '|' ? tokens.size() - 1 : tokens.size();
}
} // namespace

MyPlayerLeaderboard::MyPlayerLeaderboard()
{
    LoadConfig();
}

MyPlayerLeaderboard::~MyPlayerLeaderboard()
{
    clearLeaderboard();
}

void MyPlayerLeaderboard::addScoreEntry(std::string& buffer, int score, int board, int type, const int* values,
                                        int count)
{
    // Board 2, type 1, score 500 and values {7} with count 1 give
    // "l|2|t|1|sl|0|s|500|l|2|t|1|sl|1|s|7|".
    buffer += "l|" + std::to_string(board) + "|t|" + std::to_string(type) + "|sl|0|s|" + std::to_string(score) + "|";
    // A null values pointer or a count below 1 leaves only the score entry.
    for (int k = 1; values && k <= count; ++k)
        buffer += "l|" + std::to_string(board) + "|t|" + std::to_string(type) + "|sl|" + std::to_string(k) + "|s|" +
                  std::to_string(values[k - 1]) + "|";
}

int MyPlayerLeaderboard::sendHighScore(const char* entries)
{
    // The head "f|0|i|<gid>|u|<uid>|" comes before the caller's entries, and null entries adds
    // nothing to it.
    const std::string line =
        "f|0|i|" + std::to_string(m_gid) + "|u|" + m_uid + "|" + std::string(entries ? entries : "");
    LogRequest("sendMultipleHighscores", line);
    return SendByGet(line.c_str());
}

int MyPlayerLeaderboard::sendRankGet(int board, int first, int rows, int type, bool askText, int week)
{
    const vantor::WebRequest request =
        vantor::web::Ranking(m_gid, m_uid.c_str(), rows, type, first, askText ? 1 : 0, week, board);
    // Remembered so that the reply to this request is parsed with the text column; the next
    // request overwrites it.
    m_askText = askText;
    LogRequest("sendRankGet", request.line);
    return Send(request);
}

void MyPlayerLeaderboard::LogRequest(const char* what, const std::string& line) const
{
    std::string shown = line;
    const std::string key = "|u|" + m_uid + "|";
    const size_t at = shown.find(key);
    // Only the first occurrence of the id field is masked.
    if (at != std::string::npos)
        shown.replace(at, key.size(), "|u|***|");
    QV_DEBUG_OUT("VantorUser::%s before String2Blob -> buffer = %s\n", what, shown.c_str());
}

int MyPlayerLeaderboard::getLeaderboardSize() const
{
    // Gives -1 while the table is empty; otherwise m_rowCount, which ReadRows sets to the number
    // of rows it filled.
    return m_rows.empty() ? -1 : m_rowCount;
}

const char* MyPlayerLeaderboard::getLeaderboardEntryPlayerName(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < m_rows.size() ? m_rows[static_cast<size_t>(i)].name.c_str() : nullptr;
}

int MyPlayerLeaderboard::getLeaderboardEntryPlayerPosition(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < m_rows.size() ? m_rows[static_cast<size_t>(i)].position : -1;
}

int MyPlayerLeaderboard::getLeaderboardEntryPlayerScore(int i) const
{
    // Out of range gives kNone for a score but -1 for a position.
    return i >= 0 && static_cast<size_t>(i) < m_rows.size() ? m_rows[static_cast<size_t>(i)].score : kNone;
}

void MyPlayerLeaderboard::clearLeaderboard()
{
    m_rows.clear();
    m_ownValues.clear();
    m_ownText.clear();
    m_rowCount = kNone;
    m_ownPosition = kNone;
    m_ownScore = kNone;
}

void MyPlayerLeaderboard::OnUpdateSuccess(int functionId)
{
    const std::string data = Rest();
    const auto tokens = vantor::reply::Split(data, '|');
    switch (functionId)
    {
    case 0:
        // Own position from token 3, cut to kPositionToken characters.
        m_ownPosition = IntToken(tokens, 3, kPositionToken);
        break;
    case 12:
    case 8888:
        clearLeaderboard();
        // Text columns are parsed only for function 12, and only when the last sendRankGet asked
        // for them.
        ParseRanking(tokens, functionId == 12 && m_askText);
        break;
    case 13:
        clearLeaderboard();
        ReadRows(tokens, 0, false);
        break;
    default:
        break;
    }
    // The base class's handling runs after the table has been refreshed.
    VantorWebComponent::OnUpdateSuccess(functionId);
}

void MyPlayerLeaderboard::ParseRanking(const std::vector<std::string>& tokens, bool withText)
{
    const size_t extra = static_cast<size_t>(m_extraCount);
    const std::string head = vantor::reply::Field(tokens, 0, kRankToken);
    size_t start = 1;
    // A "y" head carries the player's own entry and an "n" head carries none. Any other head
    // returns with the table left cleared.
    if (head == "y")
    {
        const int own = IntToken(tokens, 1);
        if (own < 0)
        {
            // A negative own position is not stored, but its block is skipped using the no-text
            // layout (position, name, score, extras), so rows start at token extra + 4.
            start = extra + 4;
        }
        else
        {
            m_ownPosition = own;
            // For "y|5|Me|120|..." with no extras and no text, the own position is 5, the score
            // 120, and rows start at token 4.
            size_t at = 3; // token 2 is the player's own name
            if (withText)
                m_ownText = vantor::reply::Field(tokens, at++, kRankToken);
            m_ownScore = IntToken(tokens, at++);
            for (size_t k = 0; k < extra; ++k)
                m_ownValues.push_back(IntToken(tokens, at++));
            start = at;
        }
    }
    else if (head != "n")
    {
        return;
    }
    ReadRows(tokens, start, withText);
}

void MyPlayerLeaderboard::ReadRows(const std::vector<std::string>& tokens, size_t start, bool withText)
{
    // Rows are counted from the tokens the reply holds, never from what it announces.
    const size_t rowSize = static_cast<size_t>(m_extraCount) + (withText ? 4 : 3);
    const size_t held = DataTokens(tokens, Rest());
    // Seven data tokens from start 1 with rows of 3 give (7 - 1) / 3 = 2 rows; a partial row left
    // over is ignored.
    const int rows = held > start ? vantor::reply::Rows(static_cast<int>((held - start) / rowSize)) : 0;
    if (rows <= 0)
        return;
    m_rows.resize(static_cast<size_t>(rows));
    size_t at = start;
    for (Row& row : m_rows)
    {
        row.position = IntToken(tokens, at++);
        row.name = vantor::reply::Field(tokens, at++, kRankToken);
        if (withText)
            row.text = vantor::reply::Field(tokens, at++, kRankToken);
        row.score = IntToken(tokens, at++);
        for (int k = 0; k < m_extraCount; ++k)
            row.values.push_back(IntToken(tokens, at++));
    }
    // Set only after the rows are filled; when nothing is read it keeps kNone from the clear.
    m_rowCount = rows;
}
