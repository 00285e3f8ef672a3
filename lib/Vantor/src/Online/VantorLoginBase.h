// What the two kits' login components share: the login reply (user id and time stamp), the
// keep-alive reply and the keep-alive itself, sent once a login has succeeded and then each time
// the kit's interval has passed. A keep-alive waits for the component to be idle, so it never
// replaces a request of the component that is still pending (a login, a logout). A login sent ends
// the session before it: until its reply says otherwise the component is logged out and holds no
// user id, so a refused or unanswered login never leaves another account's session in place.
#pragma once

#include "QVApi.h"
#include "VantorWebComponent.h"

#include <cstdint>
#include <string>

namespace vantor
{

template <class Web> class LoginBase : public Web
{
public:
    //! Sends the keep-alive (function 16) and notes the time.
    int SendKeepAlive()
    {
        m_lastKeepAlive = QV_API_GET_TIME();
        m_keepAliveSent = true;
        return this->Send(KeepAliveRequest());
    }

    //! Sends a keep-alive when one is due and the component is idle.
    void KeepAlive()
    {
        if (!m_loggedIn || this->IsEnabled())
            return;
        const uint32_t interval = static_cast<uint32_t>(this->m_kit.profile().keepAliveSeconds) * 1000u;
        if (!m_keepAliveSent || QV_API_GET_TIME() - m_lastKeepAlive > interval)
            SendKeepAlive();
    }

    void Update() override
    {
        KeepAlive();
        Web::Update();
    }

    int GetTimeStamp() const { return m_timeStamp; }
    bool IsLoggedIn() const { return m_loggedIn; }

protected:
    virtual WebRequest KeepAliveRequest() = 0;
    //! Reads what a kit's login reply carries after "u" and "t".
    virtual void ReadLoginExtras() {}

    void OnUpdateSuccess(int functionId) override
    {
        if (functionId == 15)
        {
            // "u" <user id> "t" <time stamp>; without them the login state stays as it was.
            const bool hasUser = this->IsNextResponseStringToken("u");
            const std::string uid = hasUser ? this->NextToken() : std::string();
            const bool hasTime = hasUser && this->IsNextResponseStringToken("t");
            if (!hasTime)
            {
                this->ReportFailure(15, kReplyIncomplete);
                return;
            }
            this->SetUID(uid.c_str());
            m_timeStamp = this->GetNextResponseIntToken();
            ReadLoginExtras();
            m_loggedIn = true;
            m_keepAliveSent = false;
        }
        else if (functionId == 16)
        {
            this->NextToken();
            m_timeStamp = this->GetNextResponseIntToken();
        }
        Web::OnUpdateSuccess(functionId);
    }

    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

    //! Sends a login request, logged out until its reply arrives.
    int SendLoginRequest(const WebRequest& request)
    {
        m_loggedIn = false;
        m_keepAliveSent = false;
        this->SetUID("");
        return this->Send(request);
    }

private:
    int m_timeStamp = 0;
    bool m_loggedIn = false;
    bool m_keepAliveSent = false;
    uint32_t m_lastKeepAlive = 0;
};

} // namespace vantor
