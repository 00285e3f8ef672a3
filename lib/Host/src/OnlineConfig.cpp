/*
 * Reads an online settings file of "key = value" lines and installs it into NetSettings. load
 * checks that the path is a regular file of bounded size and hands its text to apply. apply runs
 * each line through the setter named by its key into a local Values and stops at the first bad
 * line. Only when every line passes does it reset NetSettings and write all the values, so a bad
 * file leaves the current settings untouched. Errors carry the line number, and load puts the path
 * in front.
 */
#include "host/OnlineConfig.h"

#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/UrlLoader.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace host
{

namespace
{
// A settings file is a few lines; anything much larger is not one.
const std::streamsize kMaxFileBytes = 64 * 1024;

//! The line without its comment: from a '#' that starts it or follows a blank, to its end. A '#'
//! inside a value ("https://host/#part") stays.
std::string StripComment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool NoBlanks(const std::string& value)
{
    // Rejects space, every control character and DEL.
    for (unsigned char c : value)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

//! An http or https address the URL loader can request.
bool CheckAddress(const std::string& value, std::string& why)
{
    UrlLoader::Target target;
    return UrlLoader::parseUrl(value, target, &why);
}

//! "host" or "host:port" with a port of 1 ... 65535.
bool CheckHostPort(const std::string& value, std::string& why)
{
    // The last colon splits off the port, so "host:8080" gives the name "host" and the digits
    // "8080"; "host:" leaves no digits and fails as a bad port.
    const size_t colon = value.rfind(':');
    const std::string name = colon == std::string::npos ? value : value.substr(0, colon);
    if (name.empty() || !NoBlanks(value) || value.find('/') != std::string::npos)
        return why = "not a host or host:port", false;
    if (colon == std::string::npos)
        return true;
    const std::string digits = value.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(digits) < 1 || std::stoi(digits) > 65535)
        return why = "bad port", false;
    return true;
}

std::string HostOf(const std::string& address)
{
    UrlLoader::Target target;
    if (!UrlLoader::parseUrl(address, target))
        return "";
    const bool defaultPort = target.port == (target.tls ? 443 : 80);
    return defaultPort ? target.host : target.host + ":" + std::to_string(target.port);
}

struct Values
{
    std::map<std::string, std::string> hosts;
    std::string caFile;
    std::vector<std::string> credentialHosts;
    // This differs from the None that NetSettings::reset sets, so a file with no reachability line
    // leaves reachability at WiFi.
    NetSettings::Reachability reachability = NetSettings::Reachability::WiFi;
    bool tls = true;
};

using Setter = std::function<bool(Values&, const std::string&, std::string&)>;

//! Stores the value under the host key once check accepts it.
Setter Checked(const char* key, bool (*check)(const std::string&, std::string&))
{
    // The value is stored only after check passes; a failing check leaves its reason in why, and
    // apply puts the key in front of it.
    return [key, check](Values& values, const std::string& value, std::string& why)
    {
        if (!check(value, why))
            return false;
        values.hosts[key] = value;
        return true;
    };
}

const std::map<std::string, Setter>& Setters()
{
    // Keys are matched exactly, case included, and a key missing from this map makes apply reject
    // the line. For most keys a repeated line overwrites the earlier value, but login-hosts adds
    // to it.
    static const std::map<std::string, Setter> setters = {
        {"leaderboards", Checked(NetSettings::kServerConfigHost, CheckAddress)},
        {"community", Checked(NetSettings::kCommunityService, CheckAddress)},
        {"catalogue", Checked(NetSettings::kPromotionHost, CheckAddress)},
        {"links", Checked(NetSettings::kRedirectHost, CheckAddress)},
        {"store-prefix", Checked(NetSettings::kVendorStorePrefix, CheckAddress)},
        {"chat", Checked(NetSettings::kChatServer, CheckHostPort)},
        {"catalogue-web-host", Checked(NetSettings::kWebHost, CheckHostPort)},
        {"reachability",
         [](Values& values, const std::string& value, std::string& why)
         {
             static const std::map<std::string, NetSettings::Reachability> kinds = {
                 {"wifi", NetSettings::Reachability::WiFi},
                 {"cellular", NetSettings::Reachability::Cellular},
                 {"none", NetSettings::Reachability::None}};
             const auto it = kinds.find(value);
             if (it == kinds.end())
                 return why = "not wifi, cellular or none", false;
             values.reachability = it->second;
             return true;
         }},
        {"ca-file",
         [](Values& values, const std::string& value, std::string&)
         {
             values.caFile = value;
             return true;
         }},
        {"login-hosts",
         [](Values& values, const std::string& value, std::string& why)
         {
             std::istringstream words(value);
             std::string word;
             // The value is a list of host or host:port words split on whitespace; one bad word
             // rejects the whole line.
             while (words >> word)
             {
                 if (!CheckHostPort(word, why))
                     return false;
                 values.credentialHosts.push_back(word);
             }
             return true;
         }},
        {"chat-plain",
         [](Values& values, const std::string& value, std::string& why)
         {
             if (value != "yes" && value != "no")
                 return why = "not yes or no", false;
             // "yes" asks for a plain connection, so TLS is on only for "no".
             values.tls = value == "no";
             return true;
         }},
    };
    return setters;
}
} // namespace

std::string OnlineConfig::defaultPath()
{
    const std::string folder = Folders::configuration();
    return folder.empty() ? std::string() : folder + "/online.conf";
}

bool OnlineConfig::load(const std::string& path, std::string* error)
{
    // A folder opens as a file of nothing: it must not count as an empty settings file.
    struct stat info;
    std::ifstream file;
    // A path that is not a regular file, or that stat cannot read, leaves the stream closed and is
    // reported as unreadable.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        file.open(path, std::ios::binary);
    if (!file.is_open())
    {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    // One byte more than the limit is read, so a file of exactly the limit passes while gcount
    // catches a larger one.
    std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    file.read(&text[0], kMaxFileBytes + 1);
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > static_cast<size_t>(kMaxFileBytes))
    {
        if (error)
            *error = path + " is too large for a settings file";
        return false;
    }
    std::string why;
    if (!apply(text, &why))
    {
        // Gives, for example, "online.conf:3: chat: bad port" when the third line has a bad port.
        if (error)
            *error = path + ":" + why;
        return false;
    }
    return true;
}

bool OnlineConfig::apply(const std::string& text, std::string* error)
{
    Values values;
    std::istringstream lines(text);
    std::string line;
    // Lines are numbered from 1, counting blank and comment-only lines, so the numbers match the
    // file.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        line = Trim(StripComment(line));
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : Trim(line.substr(equals + 1));
        std::string why;
        const auto setter = Setters().find(key);
        // The checks run in this order, so a line with no '=' is reported as such before its key
        // is looked up, and a setter runs only for a known key with a non-empty value.
        if (equals == std::string::npos)
            why = "not a \"key = value\" line";
        else if (setter == Setters().end())
            why = "unknown setting \"" + key + "\"";
        else if (value.empty())
            why = key + " has no value";
        else if (!setter->second(values, value, why))
            why = key + ": " + why;
        if (!why.empty())
        {
            if (error)
                *error = std::to_string(number) + ": " + why;
            return false;
        }
    }
    // The catalogue's requests name their own server unless told otherwise.
    const auto catalogue = values.hosts.find(NetSettings::kPromotionHost);
    if (catalogue != values.hosts.end() && !values.hosts.count(NetSettings::kWebHost))
        values.hosts[NetSettings::kWebHost] = HostOf(catalogue->second);

    // reset comes first, so any host, CA file or credential host that the file does not name goes
    // back to its default rather than keeping an older value.
    NetSettings::reset();
    for (const auto& entry : values.hosts)
        NetSettings::setHost(entry.first, entry.second);
    NetSettings::setCaFile(values.caFile);
    NetSettings::setCredentialHosts(values.credentialHosts);
    NetSettings::setTlsEnabled(values.tls);
    NetSettings::setReachability(values.reachability);
    return true;
}

} // namespace host
