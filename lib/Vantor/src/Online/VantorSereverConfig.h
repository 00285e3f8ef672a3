// The leaderboard kit's server configuration: asks the configuration endpoint (function 1) for the
// service's settings and keeps the answer in a map every leaderboard-kit component reads when it is
// made. A complete answer is saved to "serverConfig.sav" in Documents and used in its place when a
// later request times out or cannot connect.
//
// The endpoint's base address is the setting host::NetSettings::baseUrl(kHostKey) (https when the
// setting says so); the path is fixed. The game id comes from the bundle's "oconf.bar" ("GGI").
// The answer decides where the leaderboard login sends the account, so its service URL must name
// the endpoint's own scheme and host, or a host the settings list (NetSettings::credentialHosts);
// an answer, or a saved configuration, pointing elsewhere is refused.
#pragma once

#include "VantorWebComponent.h"
#include "host/NetSettings.h"

#include <map>
#include <string>

class VantorSereverConfig : public VantorWebComponent
{
public:
    static constexpr const char* kHostKey = host::NetSettings::kServerConfigHost;
    static constexpr const char* kPath = "/ope/ServerConfig.php";
    static constexpr const char* kSaveFile = "serverConfig.sav";

    //! A year as years since 1900 and a day of the year counted from 0, local time.
    struct Date
    {
        int year = 0;
        int day = 0;
    };

    explicit VantorSereverConfig(const char* gameVersion);

    //! 0 with state −1 without a game id or version; 1 with state 1 when a configuration is known
    //! (nothing sent); else sends the request and gives 1 with state 0.
    int SendGetServerConfig(int& state);

    static const char* GetValue(const char* key);
    static const char* GetQuorvoURL() { return GetValue("QuorvoURL"); }
    static const char* GetPhpVer() { return GetValue("QVPHPVerNo"); }
    static const char* GetGameVersion() { return s_GameVersion.c_str(); }
    static int GetGgi() { return m_webConfig_ggi; }
    static bool IsLoadConfig() { return s_isLoadConfig; }
    static bool IsConfigured() { return m_isConfigured; }
    //! Forgets everything learnt (a new run; tests).
    static void Reset();

    //! Writes the configuration through a temporary file, so a failed write keeps the old one.
    int SaveServerConfig();
    int loadConfigFromLocal();
    static void GetCurTimeDate(Date& date);

    const Date& SavedDate() const { return m_savedDate; }

    //! Reads "oconf.bar" for the game id and points the request at the endpoint.
    int LoadConfig() override;

protected:
    void OnUpdateSuccess(int functionId) override;
    void OnUpdateFailure(int functionId) override;
    void OnTimedOut(int functionId) override;
    void OnTransferError(int functionId) override;

private:
    //! Adds the key/value pairs that follow to the map; "configured" sets the flag when asked.
    void ReadPairs(bool configuredRule);
    static bool HasRequiredKeys();
    //! Whether the service URL learnt may receive the account (see above).
    static bool PointsAtService();
    static void AddValue(const std::string& key, const std::string& value);
    //! Reports the saved configuration as a success when it is complete; false otherwise.
    bool FallBackToSaved(int functionId);

    static std::map<std::string, std::string> s_urlMap;
    static bool s_isLoadConfig;
    static bool m_isConfigured;
    static std::string s_GameVersion;
    static int m_webConfig_ggi;

    Date m_date;
    Date m_savedDate;
};
