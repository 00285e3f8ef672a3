// Online/ holds the game's link to the leaderboard service.

// The game's one way into the leaderboard service: it fetches the server configuration, then owns
// the login, user and leaderboard components, observes all four and boils the outcome of the latest
// request down to a request state and a last error, which the online leaderboard screen polls every
// frame. The screen sends the login, score and ranking requests through the components kept here.
#pragma once

#include "CSingleton.h"
#include "VantorObserver.h"

#include <cstdint>

class MyPlayerLeaderboard;
class VantorLogin;
class VantorSereverConfig;
class VantorUser;

class QuorvoManager : public VantorObserver, public CSingleton<QuorvoManager>
{
public:
    //! Manager states.
    enum
    {
        STATE_UNCONFIGURED = 0,
        STATE_CONFIGURING = 1,
        STATE_AVAILABLE = 2
    };
    //! Request states: the screen sets busy when it sends; the observer calls set the others.
    enum
    {
        REQUEST_BUSY = 1,
        REQUEST_FAILED = 2,
        REQUEST_DONE = 3
    };
    //! Last error after a network error and after a time-out.
    static constexpr int kNetworkError = -2;
    static constexpr int kTimeoutError = 41;
    static constexpr const char* kProfileFile = "profile.sav";
    static constexpr int kAccountFieldSize = 32;
    //! After a failed configuration request the next one waits: a second after the first failure,
    //! twice as long after each further one in a row, at most a minute.
    static constexpr uint32_t kFirstRetryMs = 1000;
    static constexpr uint32_t kLongestRetryMs = 60000;

    //! Starts the kit's socket layer and the configuration.
    QuorvoManager();
    //! Deletes the components and stops the socket layer.
    ~QuorvoManager() override;
    QuorvoManager(const QuorvoManager&) = delete;
    QuorvoManager& operator=(const QuorvoManager&) = delete;

    //! Starts or finishes the server configuration; 1 when the manager became available at once.
    int Configure();
    //! Available; an unconfigured manager asks for the configuration again first, once the wait
    //! after its last failure is over.
    bool IsAvailable();
    //! Whether the configuration failed and has not been had since (a retry may be under way).
    bool IsConfigurationFailing() const { return m_configFailures > 0 && m_state != STATE_AVAILABLE; }
    //! Makes the login, user and leaderboard components (the configuration must be known).
    void Init();
    //! Reads the two account fields from the start of "profile.sav"; 0 when it cannot be opened.
    int LoadProfile();
    //! Pumps the configuration while it exists, then the leaderboard and login components.
    void Update();
    //! Sends the board's login with the account (busy until it is answered); the session before it,
    //! its user id and its ranking, ends first.
    void SendLogin(const char* name, const char* password);

    VantorLogin* GetLogin() { return m_login; }
    MyPlayerLeaderboard* GetLeaderboard() { return m_leaderboard; }
    VantorUser* GetUser() { return m_user; }
    VantorSereverConfig* GetServerConfig() { return m_serverConfig; }
    int GetState() const { return m_state; }

    // VantorObserver
    void OnNetworkError() override;
    void OnRequestTimeout(int functionId) override;
    void OnRequestSuccess(int functionId, char* reply, int length) override;
    void OnRequestFailure(int functionId, int code) override;

    //! −2 network error, 41 time-out, else the code of the last failed request; 0 after Init.
    int m_lastError;
    //! REQUEST_BUSY, REQUEST_FAILED or REQUEST_DONE; 0 before the first request.
    int m_requestState;
    //! The raw bytes at the start of "profile.sav"; never logged.
    char m_accountName[kAccountFieldSize];
    char m_accountPassword[kAccountFieldSize];
    char m_userId[128];
    int m_gameId;
    //! Keeps the password after a successful login; nothing sets it.
    bool m_keepPassword;

private:
    //! A failed configuration request (refused, cut, unanswered, or naming another service):
    //! unconfigured until the retry is due.
    void OnConfigurationFailure();
    //! Forgets the logged-in user: the user id, the components' ids and the ranking shown.
    void ForgetSession();

    int m_state;
    //! Failed configuration requests in a row, and the clock time (QV_API_GET_TIME) the next may go.
    int m_configFailures;
    uint32_t m_retryAt;
    VantorSereverConfig* m_serverConfig;
    VantorUser* m_user;
    VantorLogin* m_login;
    MyPlayerLeaderboard* m_leaderboard;
};
