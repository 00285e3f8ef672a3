/*
 * Implements the community client's mailbox. Each Send method builds one request from the game id
 * and user id, turning a type mask into its list of type bits. OnUpdateSuccess fills the counters
 * (74, 91), the header rows (75 received, 92 sent) or the body (76, 93) from the data after the
 * tokens already read. The getters read these by row index, and the two read requests remember
 * their id so getCurrentMsgPosition can find that row.
 */
#include "VantorMessage.h"

#include "VantorReplyFields.h"

#include <cstdio>
#include <ctime>

namespace kivra
{

using vantor::reply::Field;
using vantor::reply::IntField;
using vantor::reply::Split;
namespace web = vantor::web;

namespace
{
//! The set bits of types up to highest, in increasing order; none for −1.
std::vector<int> TypeBits(int types, int highest)
{
    // Walks the powers of two up to highest: types 21 with highest 16 gives 1, 4 and 16, and a bit
    // above highest, such as 32, is dropped.
    std::vector<int> out;
    if (types == -1)
        return out;
    for (int bit = 1; bit <= highest; bit <<= 1)
        if (types & bit)
            out.push_back(bit);
    return out;
}

//! The row of a type in the counters; −1 for another type.
int CounterRow(int type)
{
    // Maps 1 to row 0, 2 to row 1 and so on up to 32 to row 5; a value with several bits or none,
    // such as 3 or 0, gives −1.
    for (int row = 0; row < 6; ++row)
        if (type == 1 << row)
            return row;
    return -1;
}

constexpr size_t kText = 127;
} // namespace

int VantorMessage::SendGetMessageCount(int types, int r)
{
    // Counter requests carry only the bits 1 to 16, while received header requests carry all six.
    return Send(web::MessageCount(m_gid, GetUID(), TypeBits(types, 16), r));
}

int VantorMessage::SendGetMessageHeader(int types, int r, int a, int c)
{
    return Send(web::MessageHeaders(m_gid, GetUID(), TypeBits(types, 32), r, a, c));
}

int VantorMessage::SendReadMessage(int id)
{
    m_currentId = id;
    return Send(web::ByMessage(76, m_gid, GetUID(), id));
}

int VantorMessage::SendOnlineMessage(const char* recipient, int type, const char* subject, const char* text, int length)
{
    // Length is only compared with 0; in that case or for type 1 a refused request for 77 is sent
    // in place of the message.
    if (length == 0 || type == 1)
        return Send(web::Refused(77));
    return Send(web::SendMessage(m_gid, GetUID(), type, subject, text, recipient));
}

int VantorMessage::SendDeleteMessage(int id)
{
    return Send(web::ByMessage(78, m_gid, GetUID(), id));
}

int VantorMessage::SendGetMySentMessageHeader(int types, int a, int c)
{
    return Send(web::SentMessageHeaders(m_gid, GetUID(), TypeBits(types, 16), a, c));
}

int VantorMessage::SendReadMySentMessage(int id)
{
    m_currentId = id;
    return Send(web::ByMessage(93, m_gid, GetUID(), id));
}

int VantorMessage::SendDeleteMySentMessage(int id)
{
    return Send(web::ByMessage(94, m_gid, GetUID(), id));
}

int VantorMessage::getMsgCount(int type, int index) const
{
    const int row = CounterRow(type);
    // A type outside the six single bits or an index outside 0–2 gives −1 instead of reading
    // outside the table.
    return row < 0 || index < 0 || index > 2 ? -1 : m_counts[row][index];
}

const VantorMessage::Row* VantorMessage::At(int i) const
{
    // The shared bounds check: a negative or too large index gives null, and the getters then
    // return −1, 0 or null.
    return i >= 0 && static_cast<size_t>(i) < m_rows.size() ? &m_rows[static_cast<size_t>(i)] : nullptr;
}

int VantorMessage::getMsgID(int i) const
{
    return At(i) ? At(i)->id : -1;
}

int VantorMessage::getMsgType(int i) const
{
    return At(i) ? At(i)->type : -1;
}

const char* VantorMessage::getMsgTitle(int i) const
{
    return At(i) ? At(i)->title.c_str() : nullptr;
}

const char* VantorMessage::getMsgSender(int i) const
{
    return At(i) ? At(i)->sender.c_str() : nullptr;
}

int VantorMessage::getMsgReadState(int i) const
{
    return At(i) ? At(i)->read : 0;
}

const char* VantorMessage::getMsgCreatedTime(int i) const
{
    // Converted into convertTime's static buffer, so the pointer is good only until the next
    // conversion.
    return At(i) ? convertTime(At(i)->created.c_str()) : nullptr;
}

int VantorMessage::getCurrentMsgPosition() const
{
    // Linear search from the front, so with duplicate ids the first matching row is returned.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == m_currentId)
            return static_cast<int>(i);
    return -1;
}

const char* VantorMessage::convertTime(const char* utc)
{
    static char buffer[128];
    std::tm when{};
    // All six numbers must parse; a null or shorter text gives an empty string in the same buffer.
    if (!utc || std::sscanf(utc, "%d-%d-%d %d:%d:%d", &when.tm_year, &when.tm_mon, &when.tm_mday, &when.tm_hour,
                            &when.tm_min, &when.tm_sec) != 6)
    {
        buffer[0] = '\0';
        return buffer;
    }
    // struct tm counts years from 1900 and months from 0, so month 3 is stored as 2.
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    tzset();
    // timegm reads the fields as UTC; localtime_r then moves the moment into the local zone that
    // tzset loaded.
    const std::time_t moment = timegm(&when);
    std::tm local{};
    localtime_r(&moment, &local);
    std::strftime(buffer, sizeof buffer, "%F %T", &local);
    return buffer;
}

void VantorMessage::OnUpdateSuccess(int functionId)
{
    switch (functionId)
    {
    case 74:
    case 91:
    {
        // Six '|' fields, one for each type bit from 1 to 32. In each, '^' piece 0 is skipped and
        // pieces 1–3 become that row's three counters, with absent ones 0.
        const auto tokens = Split(Rest(), '|');
        for (size_t row = 0; row < 6; ++row)
        {
            const auto pieces = Split(Field(tokens, row, std::string::npos), '^');
            for (size_t k = 0; k < 3; ++k)
                m_counts[row][k] = IntField(pieces, k + 1);
        }
        break;
    }
    case 75:
        ReadHeaders(false);
        break;
    case 92:
        ReadHeaders(true);
        break;
    case 76:
    case 93:
        // The body is the whole remaining data, uncut; m_hasBody lets getMsgBody tell an empty
        // body from none.
        m_body = Rest();
        m_hasBody = true;
        break;
    default:
        break;
    }
    VantorWebComponent::OnUpdateSuccess(functionId);
}

void VantorMessage::ReadHeaders(bool sent)
{
    m_rows.clear();
    const auto tokens = Split(Rest(), '|');
    // Field 1 announces the row count and rows begin at field 3. Announcing 5 with fields 0–6 plus
    // the empty one after the closing '|' keeps 4 rows.
    const int rows = vantor::reply::HeldRows(IntField(tokens, 1), tokens, 3);
    for (int i = 0; i < rows; ++i)
    {
        const auto p = Split(Field(tokens, static_cast<size_t>(i) + 3, std::string::npos), '^');
        Row row;
        row.id = IntField(p, 0);
        // Sent rows have no type field (type stays 0) and cut the title to 127 characters, while
        // received rows allow 255; in both, any non-zero read flag becomes 1.
        if (sent)
        {
            row.title = Field(p, 1, kText);
            row.further = Field(p, 2, kText);
            row.sender = Field(p, 3, kText);
            row.created = Field(p, 4, kText);
            row.read = IntField(p, 5) != 0 ? 1 : 0;
        }
        else
        {
            row.type = IntField(p, 1);
            row.title = Field(p, 2, 255);
            row.sender = Field(p, 3, kText);
            row.further = Field(p, 4, kText);
            row.created = Field(p, 5, kText);
            row.read = IntField(p, 6) != 0 ? 1 : 0;
        }
        m_rows.push_back(row);
    }
}

} // namespace kivra
