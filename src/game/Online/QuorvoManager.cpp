/*
 * Owns the online services: the server configuration request and, once it succeeds, the login,
 * user and leaderboard components, each reporting back to this manager as its observer. Configure
 * runs from the constructor; a failed configuration, however reported, sets the state back to
 * unconfigured with a growing wait, and IsAvailable retries once the wait is over. Requests mark
 * m_requestState busy; the success and failure callbacks set it done or failed and keep the code
 * in m_lastError. Update has to be called regularly to drive the pending requests.
 */
#include "Online/QuorvoManager.h"

#include "AnglecrestGame.h" // the game object's singleton
#include "ApplicationShell.h"
#include "CIPhoneSocket.h"
#include "MyPlayerLeaderboard.h"
#include "QVApi.h"
#include "VantorLeaderboardUser.h"
#include "VantorLogin.h"
#include "VantorSereverConfig.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
//! The application version the configuration is asked for.
std::string GameVersion()
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    return game ? game->GetVersion() : GGetBundleVersion();
}
} // namespace

QuorvoManager::QuorvoManager()
    : m_lastError(0), m_requestState(0), m_accountName{}, m_accountPassword{}, m_userId{}, m_gameId(0),
      m_keepPassword(false), m_state(STATE_UNCONFIGURED), m_configFailures(0), m_retryAt(0), m_serverConfig(nullptr),
      m_user(nullptr), m_login(nullptr), m_leaderboard(nullptr)
{
    // The socket layer starts before the first request, which Configure sends at once.
    CIPhoneSocket::Startup();
    Configure();
}

QuorvoManager::~QuorvoManager()
{
    delete m_login;
    m_login = nullptr;
    delete m_leaderboard;
    m_leaderboard = nullptr;
    delete m_serverConfig;
    m_serverConfig = nullptr;
    delete m_user;
    m_user = nullptr;
    CIPhoneSocket::Clearup();
}

int QuorvoManager::Configure()
{
    // Kept across retries; Update deletes it once the state is available.
    if (!m_serverConfig)
    {
        m_serverConfig = new VantorSereverConfig(GameVersion().c_str());
        m_serverConfig->RegisterObserver(this);
    }
    // Configuring before the request goes: a request that fails at once (no network) is reported
    // while it is sent, and plans its retry.
    m_state = STATE_CONFIGURING;
    int result = 0;
    m_serverConfig->SendGetServerConfig(result);
    // A result of 1 is handled as success at once; anything else leaves the outcome to the
    // observer callbacks, which may already have run during the send.
    if (result == 1)
    {
        Init();
        m_state = STATE_AVAILABLE;
        m_configFailures = 0;
        return 1;
    }
    return 0;
}

bool QuorvoManager::IsAvailable()
{
    if (m_state == STATE_UNCONFIGURED)
    {
        // The difference read as signed: right across the millisecond counter's wrap.
        if (static_cast<int32_t>(QV_API_GET_TIME() - m_retryAt) < 0)
            return false;
        // Due once the signed difference is 0 or more: with m_retryAt 10 after the wrap and the
        // clock at 0xFFFFFFF0 it is -26, so the wait goes on.
        return Configure() == 1;
    }
    return m_state == STATE_AVAILABLE;
}

void QuorvoManager::OnConfigurationFailure()
{
    m_state = STATE_UNCONFIGURED;
    // The wait doubles per failure, at most six times, and is capped: after the third failure
    // (count 2) it is 4 × kFirstRetryMs, and from the seventh on kFirstRetryMs × 64 unless
    // kLongestRetryMs is lower.
    const int doublings = m_configFailures < 6 ? m_configFailures : 6;
    const uint32_t wait = kFirstRetryMs << doublings;
    m_retryAt = QV_API_GET_TIME() + (wait < kLongestRetryMs ? wait : kLongestRetryMs);
    ++m_configFailures;
}

void QuorvoManager::Init()
{
    // The components take their URL, versions and game id from the configuration when made.
    m_login = new VantorLogin();
    // Each component registers this manager as its observer, as the configuration object does.
    m_login->RegisterObserver(this);
    m_user = new VantorUser();
    m_user->RegisterObserver(this);
    m_leaderboard = new MyPlayerLeaderboard();
    m_leaderboard->RegisterObserver(this);
    LoadProfile();
    m_lastError = 0;
    LoadProfile();
}

int QuorvoManager::LoadProfile()
{
    char path[1024];
    GetSaveFilePath(path, kProfileFile);
    const int file = QV_API_FILE_OPEN(path, "rb");
    // Cleared before the open so a missing file leaves both fields empty.
    std::memset(m_accountName, 0, sizeof m_accountName);
    std::memset(m_accountPassword, 0, sizeof m_accountPassword);
    if (file == 0)
    {
        std::printf("LoadProfile(), File %s not found \n", kProfileFile);
        return 0;
    }
    // The bytes as they stand: a short file leaves the rest zero.
    QV_API_FILE_READ(m_accountName, 1, sizeof m_accountName, file);
    QV_API_FILE_READ(m_accountPassword, 1, sizeof m_accountPassword, file);
    QV_API_FILE_CLOSE(file);
    return 1;
}

void QuorvoManager::Update()
{
    if (m_serverConfig)
    {
        m_serverConfig->Update();
        if (m_state == STATE_AVAILABLE)
        {
            // Done with once configured; Configure would make a new one if called again.
            delete m_serverConfig;
            m_serverConfig = nullptr;
        }
    }
    if (m_leaderboard)
    {
        m_leaderboard->Update();
        // m_login is made together with m_leaderboard in Init, so the leaderboard's presence
        // stands for both.
        m_login->Update();
    }
}

void QuorvoManager::SendLogin(const char* name, const char* password)
{
    if (!m_login)
        return;
    // Earlier session ids are dropped first, so a failed login leaves no user logged in.
    ForgetSession();
    // Busy before the request goes: one that fails at once reports its failure while it is sent.
    m_requestState = REQUEST_BUSY;
    m_login->SendLogin(name, password, "", 1, nullptr, "EN", true);
}

void QuorvoManager::ForgetSession()
{
    std::memset(m_userId, 0, sizeof m_userId);
    if (m_user)
        m_user->SetUID("");
    if (m_leaderboard)
    {
        m_leaderboard->SetUID("");
        m_leaderboard->clearLeaderboard();
    }
}

void QuorvoManager::OnNetworkError()
{
    // While configuring, the request in question is the configuration's.
    if (m_state == STATE_CONFIGURING)
        OnConfigurationFailure();
    m_requestState = REQUEST_FAILED;
    m_lastError = kNetworkError;
    std::printf("[QuorvoManager] OnUserNetworkError: %d\n", kNetworkError);
}

void QuorvoManager::OnRequestTimeout(int functionId)
{
    if (functionId == 1)
    {
        // An IsAvailable asks again once the wait is over.
        OnConfigurationFailure();
        return;
    }
    m_requestState = REQUEST_FAILED;
    m_lastError = kTimeoutError;
    std::printf("[QuorvoManager] OnRequestTimeout: Function: %d - Error: %d\n", functionId, kTimeoutError);
}

void QuorvoManager::OnRequestSuccess(int functionId, char*, int)
{
    switch (functionId)
    {
    case 1:
        Init();
        m_state = STATE_AVAILABLE;
        m_configFailures = 0;
        break;
    case 15:
        // The password stays in memory only when m_keepPassword is set.
        if (!m_keepPassword)
            m_accountPassword[0] = '\0';
        std::memset(m_userId, 0, sizeof m_userId);
        // The field is cleared above and at most size - 1 bytes are copied, so the id stays
        // terminated; the same id then goes to the user and leaderboard components.
        std::strncpy(m_userId, m_login->GetUID(), sizeof m_userId - 1);
        m_gameId = m_login->GetGGI();
        m_user->SetUID(m_userId);
        m_leaderboard->SetUID(m_userId);
        m_requestState = REQUEST_DONE;
        break;
    case 0:
    case 12:
    case 13:
    case 8888:
        m_requestState = REQUEST_DONE;
        break;
    default:
        break;
    }
}

void QuorvoManager::OnRequestFailure(int functionId, int code)
{
    switch (functionId)
    {
    case 15:
        m_accountPassword[0] = '\0';
        ForgetSession();
        m_lastError = code;
        // Code 67 is kept in m_lastError but not logged.
        if (code != 67)
            std::printf("[GameStateMultiplayer] OnRequestFailure: func_id: %d errorid: %d\n", functionId, code);
        m_requestState = REQUEST_FAILED;
        break;
    case 61:
        // This failure records the code but leaves m_requestState as it was.
        m_lastError = code;
        std::printf("[GameStateMultiplayer] OnRequestFailure: func_id: %d errorid: %d\n", functionId, code);
        break;
    case 1:
        OnConfigurationFailure();
        break;
    default:
        m_requestState = REQUEST_FAILED;
        m_lastError = code;
        // The account name stays out of the log.
        std::printf("[QuorvoManager] OnRequestFailure: %d, func_id: %d\n", code, functionId);
        break;
    }
}
