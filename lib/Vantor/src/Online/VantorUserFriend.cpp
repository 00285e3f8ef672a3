/*
 * Sends friend requests (add, delete, list, confirm, count) with m_gid and GetUID. Only replies to
 * functions 61 and 73 change the held rows; every other reply goes straight to the base success
 * report. The getters index through At, which checks both m_count and the stored rows. After a 73
 * reply, m_count holds the count but the rows are empty, so every getter returns null or -1.
 */
#include "VantorUserFriend.h"

#include "VantorReplyFields.h"

namespace kivra
{

using vantor::reply::DoubleField;
using vantor::reply::Field;
using vantor::reply::IntField;
using vantor::reply::Split;
namespace web = vantor::web;

namespace
{
constexpr size_t kFriendText = 127;
//! Most characters of one friend row.
constexpr size_t kRow = 511;
} // namespace

int VantorUserFriend::sendAddUserFriend(const char* name, const char* message)
{
    return Send(web::AddFriend(m_gid, GetUID(), name, message));
}

int VantorUserFriend::sendDelUserFriend(const char* name)
{
    return Send(web::DeleteFriend(m_gid, GetUID(), name));
}

int VantorUserFriend::sendGetUserFriends(int a, int c)
{
    return Send(web::GetFriends(m_gid, GetUID(), a, c));
}

int VantorUserFriend::sendConfirmUserFriend(const char* name, bool accept)
{
    return Send(web::ConfirmFriend(m_gid, GetUID(), name, accept ? 1 : 0));
}

int VantorUserFriend::sendGetUserFriendsCount()
{
    return Send(web::HeadOnly(73, m_gid, GetUID()));
}

const VantorUserFriend::Row* VantorUserFriend::At(int i) const
{
    // Both bounds matter: m_count can exceed the stored rows after a count reply.
    return i >= 0 && i < m_count && static_cast<size_t>(i) < m_rows.size() ? &m_rows[static_cast<size_t>(i)] : nullptr;
}

const char* VantorUserFriend::GetName(int i) const
{
    return At(i) ? At(i)->name.c_str() : nullptr;
}

const char* VantorUserFriend::GetCountry(int i) const
{
    return At(i) ? At(i)->country.c_str() : nullptr;
}

double VantorUserFriend::GetReputation(int i) const
{
    return At(i) ? At(i)->reputation : -1.0;
}

int VantorUserFriend::GetState(int i) const
{
    return At(i) ? At(i)->state : -1;
}

const char* VantorUserFriend::GetCurrentGame(int i) const
{
    return At(i) ? At(i)->currentGame.c_str() : nullptr;
}

const char* VantorUserFriend::GetCurrentLanguage(int i) const
{
    return At(i) ? At(i)->language.c_str() : nullptr;
}

const char* VantorUserFriend::GetAvatarId(int i) const
{
    return At(i) ? At(i)->avatarId.c_str() : nullptr;
}

int VantorUserFriend::GetTotalTrophyScore(int i) const
{
    return At(i) ? At(i)->totalTrophyScore : -1;
}

void VantorUserFriend::OnUpdateSuccess(int functionId)
{
    // The rows are cleared before rebuilding, so no rows from an earlier reply survive.
    if (functionId == 61 || functionId == 73)
    {
        m_rows.clear();
        const auto tokens = Split(Rest(), '|');
        if (functionId == 73)
        {
            m_count = vantor::reply::Rows(IntField(tokens, 0));
        }
        else
        {
            // Row tokens begin at index 3; HeldRows takes the count from token 1 together with the
            // tokens that follow.
            m_count = vantor::reply::HeldRows(IntField(tokens, 1), tokens, 3);
            for (int i = 0; i < m_count; ++i)
            {
                const auto p = Split(Field(tokens, static_cast<size_t>(i) + 3, kRow), '^');
                // Field 3 holds three comma-separated numbers. Example: "4.5,10,2" gives
                // reputation 4.5, value1 10 and value2 2.
                const auto reputation = Split(Field(p, 3, std::string::npos), ',');
                Row row;
                row.first = Field(p, 0, kFriendText);
                row.name = Field(p, 1, kFriendText);
                row.country = Field(p, 2, kFriendText);
                row.reputation = DoubleField(reputation, 0);
                row.value1 = IntField(reputation, 1);
                row.value2 = IntField(reputation, 2);
                row.totalTrophyScore = IntField(p, 4);
                row.state = IntField(p, 5);
                row.currentGame = Field(p, 6, kFriendText);
                row.value3 = IntField(p, 7);
                row.language = Field(p, 8, 9);
                row.avatarSuffix = Field(p, 10, 31);
                // Built after the suffix is read, since the avatar id combines field 9 with it,
                // held to 63 characters.
                row.avatarId = vantor::reply::AvatarId(Field(p, 9, 63), row.avatarSuffix, 63);
                m_rows.push_back(row);
            }
        }
    }
    VantorWebComponent::OnUpdateSuccess(functionId);
}

} // namespace kivra
