/*
 * Implements both kits' login components on top of LoginBase. Each SendLogin hands its request to
 * SendLoginRequest, which drops the old session first, and each kit's KeepAliveRequest builds the
 * request that the base sends on its interval. OnUpdateSuccess reads the leaderboard kit's
 * push-server record (83) and product list (95), or marks the community client logged out on a
 * logout reply (17), before LoginBase reads the login and keep-alive replies. A failed
 * registration (11) may carry a suggested name.
 */
#include "VantorLogin.h"
#include "VantorReplyFields.h"

#include <cstdlib>

namespace
{
using vantor::reply::Field;
using vantor::reply::IntField;
using vantor::reply::Split;

// Keeps at most chars characters and returns a shorter text whole; substr from position 0 cannot
// throw.
std::string Cut(const std::string& text, size_t chars)
{
    return text.substr(0, chars);
}
} // namespace

VantorLogin::VantorLogin()
{
    LoadConfig();
}

int VantorLogin::SendLogin(const char* user, const char* password, const char* udid, int o, const char* d,
                           const char* l, bool kivra)
{
    // The language is stored only when one is given, so a null l keeps the previous value for
    // GetLanguage.
    if (l)
        m_language = l;
    return SendLoginRequest(vantor::web::LeaderboardLogin(m_gid, user, password, udid, o, d, l, GetTimeStamp(), kivra,
                                                          m_config.gameVersion.c_str()));
}

vantor::WebRequest VantorLogin::KeepAliveRequest()
{
    return vantor::web::LeaderboardKeepAlive(m_gid, GetUID());
}

void VantorLogin::ReadLoginExtras()
{
    // Each optional key is tested against the next token, which is consumed even when it differs,
    // so the keys count only in this order.
    m_un.clear();
    m_n.clear();
    m_gct.clear();
    // Each extra is cleared first, so a reply without it leaves it empty instead of holding the
    // previous login's value.
    const std::pair<const char*, std::string*> keys[] = {{"un", &m_un}, {"n", &m_n}, {"gct", &m_gct}};
    for (const auto& key : keys)
        if (IsNextResponseStringToken(key.first))
            *key.second = NextToken();
}

void VantorLogin::OnUpdateSuccess(int functionId)
{
    if (functionId == 83)
    {
        // Reply 83 is one '|'-separated record; a missing field reads as empty or 0, and each text
        // is cut to 31 or 255 characters.
        const auto fields = Split(Rest(), '|');
        m_pushServer.text1 = Field(fields, 0, 31);
        m_pushServer.value1 = IntField(fields, 1);
        m_pushServer.text2 = Field(fields, 2, 31);
        m_pushServer.value2 = IntField(fields, 3);
        m_pushServer.text3 = Field(fields, 4, 255);
        m_pushServer.text4 = Field(fields, 5, 255);
        m_pushServer.text5 = Field(fields, 6, 255);
    }
    else if (functionId == 95)
    {
        // The list is replaced, not extended. Each '|' row splits at '^' into two numbers and a
        // text, so empty data or a trailing '|' still adds a row of 0, 0 and "".
        m_products.clear();
        for (const std::string& row : Split(Rest(), '|'))
        {
            const auto fields = Split(row, '^');
            m_products.push_back({IntField(fields, 0), IntField(fields, 1), Field(fields, 2, 255)});
        }
    }
    // Runs after this reply's fields are stored, so replies 15 and 16 are read by LoginBase
    // whichever function this is.
    LoginBase::OnUpdateSuccess(functionId);
}

void VantorLogin::OnUpdateFailure(int functionId)
{
    const int code = GetNextResponseIntToken();
    // The failure code is the first token; only registration (11) with code 48 looks for "u" and a
    // suggested name, cut to 15 characters.
    if (functionId == 11 && code == 48 && IsNextResponseStringToken("u"))
        m_suggestedName = Cut(NextToken(), 15);
    ReportFailure(functionId, code);
}

namespace kivra
{

int VantorLogin::SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d, const char* l,
                           const char* udid)
{
    // A null user leaves the previous name; otherwise the name is cut to 15 characters.
    if (user)
        m_userName = std::string(user).substr(0, 15);
    return SendLoginRequest(
        vantor::web::ClientLogin(m_gid, user, password, t, o, n, d, l, udid, m_config.gameVersion.c_str()));
}

int VantorLogin::SendLogout()
{
    // Logged out before sending, so KeepAlive stops at once, whether or not the logout reply
    // arrives.
    SetLoggedIn(false);
    return Send(vantor::web::Logout(m_gid, GetUID(), GetTimeStamp()));
}

vantor::WebRequest VantorLogin::KeepAliveRequest()
{
    return vantor::web::ClientKeepAlive(m_gid, GetUID(), GetTimeStamp());
}

void VantorLogin::OnUpdateSuccess(int functionId)
{
    // A successful logout reply clears the login state once more.
    if (functionId == 17)
        SetLoggedIn(false);
    LoginBase::OnUpdateSuccess(functionId);
}

} // namespace kivra
