/*
 * Holds the network settings for the whole process in one shared state behind one mutex. Each
 * getter and setter takes that lock and copies its value in or out, so callers never hold
 * references into the state. reset restores the values a fresh state starts with.
 */
#include "host/NetSettings.h"

#include <map>
#include <mutex>

namespace host
{

namespace
{
// The deployment's hosts by key, used until a setting replaces them. None: a service is
// reachable only once the user's online settings name it.
const std::map<std::string, std::string>& defaultHosts()
{
    static const std::map<std::string, std::string> hosts;
    return hosts;
}

// Shared by every NetSettings call; each access must hold mutex.
struct NetState
{
    std::mutex mutex;
    std::map<std::string, std::string> hosts = defaultHosts();
    std::string caFile;
    std::vector<std::string> credentialHosts;
    bool tlsEnabled = true;
    NetSettings::Reachability reachability = NetSettings::Reachability::None;
};

NetState& netState()
{
    static NetState s;
    return s;
}
} // namespace

std::string NetSettings::host(const std::string& key)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    auto it = netState().hosts.find(key);
    // An unset key gives an empty string, and because the default map is empty, every key starts
    // unset.
    return it == netState().hosts.end() ? std::string() : it->second;
}

void NetSettings::setHost(const std::string& key, const std::string& host)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    // Replaces any earlier host stored under the key.
    netState().hosts[key] = host;
}

std::string NetSettings::baseUrl(const std::string& key)
{
    // Reads through host, which takes the lock itself, so this method must not lock.
    const std::string value = host(key);
    if (value.empty() || value.find("://") != std::string::npos)
        return value;
    return "http://" + value;
}

std::vector<std::string> NetSettings::credentialHosts()
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    return netState().credentialHosts;
}

void NetSettings::setCredentialHosts(const std::vector<std::string>& hosts)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    netState().credentialHosts = hosts;
}

std::string NetSettings::caFile()
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    return netState().caFile;
}

void NetSettings::setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    netState().caFile = path;
}

bool NetSettings::tlsEnabled()
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    return netState().tlsEnabled;
}

void NetSettings::setTlsEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    netState().tlsEnabled = enabled;
}

NetSettings::Reachability NetSettings::reachability()
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    return netState().reachability;
}

void NetSettings::setReachability(Reachability reachability)
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    netState().reachability = reachability;
}

void NetSettings::reset()
{
    std::lock_guard<std::mutex> lock(netState().mutex);
    // Restores the same values that a fresh NetState starts with.
    netState().hosts = defaultHosts();
    netState().caFile.clear();
    netState().credentialHosts.clear();
    netState().tlsEnabled = true;
    netState().reachability = Reachability::None;
}

} // namespace host
