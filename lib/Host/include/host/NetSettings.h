// Network settings of a deployment: the hosts of the services the program talks to, by key, and
// the certificate authority file that TLS connections trust (empty: the system's store). The
// program fills them from the user's online settings file (host::OnlineConfig); without one no
// service has a host and the network counts as unreachable, so nothing is sent anywhere.
#pragma once

#include <string>
#include <vector>

namespace host
{

class NetSettings
{
public:
    //! Hosts of the promotion catalogue: its promotion server, the redirect service of its links,
    //! and the web host its requests name in "Host:".
    static constexpr const char* kPromotionHost = "vur.promotion";
    static constexpr const char* kRedirectHost = "vur.redirect";
    static constexpr const char* kWebHost = "vur.webhost";
    //! Not a host: the address prefix of the vendor's online store ("https://store.example/"),
    //! whose pages the catalogue's web view also hands to the system. Empty: no address is one.
    static constexpr const char* kVendorStorePrefix = "vur.storeprefix";
    //! Base address of the leaderboard kit's server configuration ("https://host[:port]").
    static constexpr const char* kServerConfigHost = "vantor.serverconfig";
    //! The community client's web service URL, in place of the bundle's.
    static constexpr const char* kCommunityService = "kivra.service";
    //! The chat server ("host" or "host:port"), in place of the bundle's.
    static constexpr const char* kChatServer = "kivra.chat";

    //! The kind of network connection there is at the moment.
    enum class Reachability
    {
        None,
        Cellular,
        WiFi
    };
    //! None until set.
    static Reachability reachability();
    static void setReachability(Reachability reachability);

    //! The host (name, or name:port) for key: the setting, else the deployment's default, else empty.
    static std::string host(const std::string& key);
    static void setHost(const std::string& key, const std::string& host);
    //! The host setting as a base address: as it stands when it names its scheme, else with
    //! "http://" in front; empty when there is no host for key.
    static std::string baseUrl(const std::string& key);

    //! Hosts besides the configuration's own that the leaderboard service may send the account
    //! to (the login's address comes from the configuration's answer).
    static std::vector<std::string> credentialHosts();
    static void setCredentialHosts(const std::vector<std::string>& hosts);

    //! The certificate authority file in PEM form that TLS peers must chain to; empty means the
    //! system's certificate store.
    static std::string caFile();
    static void setCaFile(const std::string& path);

    //! Whether chat streams require TLS (the default). Off is honoured only for a chat server on
    //! a loopback address (a local test server without a certificate).
    static bool tlsEnabled();
    static void setTlsEnabled(bool enabled);

    //! Back to the defaults (tests).
    static void reset();
};

} // namespace host
