/*
 * Keeps the server configuration in statics shared by every instance. The constructor stores the
 * game version and date and reads the game id from the bundled file. SendGetServerConfig asks the
 * server for key-value pairs, which OnUpdateSuccess accepts only when the required keys are
 * present and QuorvoURL matches the configured endpoint or a listed credential host. An accepted
 * reply is saved through a temporary file. On a timeout or transfer error of function 1, the saved
 * file is loaded and reported as success with no data.
 */
#include "VantorSereverConfig.h"

#include "QVApi.h"
#include "VantorConfigFile.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/UrlLoader.h"

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

std::map<std::string, std::string> VantorSereverConfig::s_urlMap;
bool VantorSereverConfig::s_isLoadConfig = false;
bool VantorSereverConfig::m_isConfigured = false;
std::string VantorSereverConfig::s_GameVersion;
int VantorSereverConfig::m_webConfig_ggi = 0;

namespace
{
std::string SavePath()
{
    return host::Folders::documents() + "/" + VantorSereverConfig::kSaveFile;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

//! A listed "host" or "host:port" that target names; a bare host stands for the scheme's port.
bool Listed(const std::string& entry, const host::UrlLoader::Target& target)
{
    host::UrlLoader::Target listed;
    if (!host::UrlLoader::parseUrl((target.tls ? "https://" : "http://") + entry, listed))
        return false;
    return Lower(listed.host) == Lower(target.host) && listed.port == target.port;
}
} // namespace

VantorSereverConfig::VantorSereverConfig(const char* gameVersion)
{
    // Null counts as empty, and an empty version makes SendGetServerConfig return 0; longer
    // versions are cut to 49 characters.
    s_GameVersion = std::string(gameVersion ? gameVersion : "").substr(0, 49);
    GetCurTimeDate(m_date);
    LoadConfig();
}

void VantorSereverConfig::Reset()
{
    // Clears the shared state, so the next request goes to the server again.
    s_urlMap.clear();
    s_isLoadConfig = false;
    m_isConfigured = false;
    s_GameVersion.clear();
    m_webConfig_ggi = 0;
}

int VantorSereverConfig::LoadConfig()
{
    vantor::ConfigEntries entries;
    if (!vantor::ReadConfigFile(host::Folders::bundle() + "/oconf.bar", entries))
    {
        QV_DEBUG_OUT("[VantorSereverConfig] load config - %s not found \n", "oconf.bar");
        return 0;
    }
    vantor::WebConfig config;
    const std::string endpoint = host::NetSettings::baseUrl(kHostKey);
    // With no base URL for kHostKey, config.url is not set here.
    if (!endpoint.empty())
        config.url = endpoint + kPath;
    config.gameVersion = s_GameVersion;
    // With several GGI entries the last one wins.
    for (const auto& entry : entries)
        if (entry.first == "GGI")
            config.gid = std::atoi(entry.second.c_str());
    m_webConfig_ggi = config.gid;
    Configure(config);
    return 1;
}

int VantorSereverConfig::SendGetServerConfig(int& state)
{
    // state is −1 when no request can be made, 1 when a configuration is already loaded and 0 once
    // a request is sent; only the first case returns 0.
    if (m_gid == 0 || s_GameVersion.empty())
    {
        state = -1;
        return 0;
    }
    state = 1;
    if (s_isLoadConfig)
        return 1;
    // Earlier pairs are dropped before asking, since AddValue keeps the first value for each key.
    s_urlMap.clear();
    state = 0;
    Send(vantor::web::ServerConfig(m_gid, s_GameVersion.c_str()));
    return 1;
}

const char* VantorSereverConfig::GetValue(const char* key)
{
    // A null or unknown key gives "" instead of null.
    auto it = key ? s_urlMap.find(key) : s_urlMap.end();
    return it == s_urlMap.end() ? "" : it->second.c_str();
}

void VantorSereverConfig::GetCurTimeDate(Date& date)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Stored as struct tm holds them: years since 1900 and the day of the year counted from 0.
    date.year = local.tm_year;
    date.day = local.tm_yday;
}

bool VantorSereverConfig::PointsAtService()
{
    host::UrlLoader::Target endpoint, service;
    // Both the endpoint and the served QuorvoURL must parse; otherwise the service is rejected.
    if (!host::UrlLoader::parseUrl(host::NetSettings::baseUrl(kHostKey), endpoint) ||
        !host::UrlLoader::parseUrl(GetQuorvoURL(), service))
        return false;
    // Never from an encrypted configuration to a plain login.
    if (endpoint.tls && !service.tls)
        return false;
    // Same scheme, host (compared case-insensitively) and port mean the same service; a plain
    // endpoint can still reach a TLS service through the list below.
    if (endpoint.tls == service.tls && Lower(endpoint.host) == Lower(service.host) && endpoint.port == service.port)
        return true;
    for (const std::string& entry : host::NetSettings::credentialHosts())
        if (Listed(entry, service))
            return true;
    return false;
}

bool VantorSereverConfig::HasRequiredKeys()
{
    return s_urlMap.count("QuorvoURL") && s_urlMap.count("type") && s_urlMap.count("QVPHPVerNo");
}

void VantorSereverConfig::AddValue(const std::string& key, const std::string& value)
{
    // The first value given for a key stays.
    if (!value.empty())
        s_urlMap.emplace(key, value);
}

void VantorSereverConfig::ReadPairs(bool configuredRule)
{
    for (;;)
    {
        // An empty key ends the pairs, so anything after one is not read.
        const std::string key = NextToken();
        if (key.empty())
            return;
        const std::string value = NextToken();
        // In a success reply "configured" sets the flag (true only for "1") and is not stored, and
        // an empty value leaves the flag unchanged.
        if (configuredRule && key == "configured")
        {
            if (!value.empty())
                m_isConfigured = value == "1";
            continue;
        }
        AddValue(key, value);
    }
}

void VantorSereverConfig::OnUpdateSuccess(int functionId)
{
    if (functionId != 1)
    {
        VantorWebComponent::OnUpdateSuccess(functionId);
        return;
    }
    ReadPairs(true);
    // An incomplete reply leaves s_isLoadConfig false and its pairs in the map until the next
    // request clears them.
    if (!HasRequiredKeys())
    {
        ReportFailure(1, vantor::kReplyIncomplete);
        return;
    }
    if (!PointsAtService())
    {
        QV_DEBUG_OUT("[VantorSereverConfig] the service URL %s is not the configured service's\n", GetQuorvoURL());
        // Clearing every pair makes GetValue return "" for all keys after a rejected service.
        s_urlMap.clear();
        ReportFailure(1, vantor::kRequestRefused);
        return;
    }
    // Marked loaded and saved before ReportSuccess, so a later SendGetServerConfig answers 1
    // without asking again.
    s_isLoadConfig = true;
    SaveServerConfig();
    ReportSuccess(1);
}

void VantorSereverConfig::OnUpdateFailure(int functionId)
{
    const int code = GetNextResponseIntToken();
    // Failure 101 still carries pairs; they are read without the configured rule, so "configured"
    // is stored as an ordinary key.
    if (functionId == 1 && code == 101)
        ReadPairs(false);
    ReportFailure(functionId, code);
}

bool VantorSereverConfig::FallBackToSaved(int functionId)
{
    // Only function 1 falls back, and loadConfigFromLocal returns 1 at once when a configuration
    // is already loaded.
    if (functionId != 1 || !loadConfigFromLocal())
        return false;
    if (m_observer)
        m_observer->OnRequestSuccess(1, nullptr, 0);
    return true;
}

void VantorSereverConfig::OnTimedOut(int functionId)
{
    if (!FallBackToSaved(functionId))
        VantorWebComponent::OnTimedOut(functionId);
}

void VantorSereverConfig::OnTransferError(int functionId)
{
    if (!FallBackToSaved(functionId))
        VantorWebComponent::OnTransferError(functionId);
}

int VantorSereverConfig::SaveServerConfig()
{
    const std::string path = SavePath();
    const std::string temporary = path + ".tmp";
    // Writing goes to path.tmp, which is renamed over the save file only when every write and the
    // close succeed, so a failed save leaves the previous file as it was.
    FILE* file = std::fopen(temporary.c_str(), "wb+");
    if (!file)
    {
        QV_DEBUG_OUT("SaveProfile(), Error creating file %s \n", kSaveFile);
        return 0;
    }
    // Header lines GameVer, GGI and Date (years since 1900, then day of year) come first, then one
    // "key: value" line per pair in reverse key order.
    bool ok = std::fprintf(file, "%s: %s\r\n%s: %d\r\n%s: %d-%d\r\n", "GameVer", s_GameVersion.c_str(), "GGI", m_gid,
                           "Date", m_date.year, m_date.day) > 0;
    for (auto it = s_urlMap.rbegin(); ok && it != s_urlMap.rend(); ++it)
        ok = std::fprintf(file, "%s: %s\r\n", it->first.c_str(), it->second.c_str()) > 0;
    // fclose runs even after a failed write, and a failed close also rejects the save.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        QV_DEBUG_OUT("SaveProfile(), Error creating file %s \n", kSaveFile);
        return 0;
    }
    return 1;
}

int VantorSereverConfig::loadConfigFromLocal()
{
    if (s_isLoadConfig)
        return 1;
    vantor::ConfigEntries entries;
    if (!vantor::ReadConfigFile(SavePath(), entries))
    {
        QV_DEBUG_OUT("[VantorSereverConfig] loadConfigFromLocal - %s not found \n", kSaveFile);
        return 0;
    }
    for (const auto& entry : entries)
    {
        // The saved game id is skipped; the date goes to m_savedDate, with day 0 when there is no
        // dash.
        if (entry.first == "GGI")
            continue;
        if (entry.first == "Date")
        {
            m_savedDate.year = std::atoi(entry.second.c_str());
            const size_t dash = entry.second.find('-');
            m_savedDate.day = dash == std::string::npos ? 0 : std::atoi(entry.second.c_str() + dash + 1);
            continue;
        }
        // Every other line, GameVer included, becomes a pair, and pairs already in the map win
        // over saved ones.
        AddValue(entry.first, entry.second);
    }
    // An incomplete file returns 0 but leaves its pairs in the map.
    if (!HasRequiredKeys())
        return 0;
    if (!PointsAtService())
    {
        // Saved for another service than the one configured now.
        s_urlMap.clear();
        return 0;
    }
    s_isLoadConfig = true;
    return 1;
}
