// Network settings of a deployment: the hosts of the services the program talks to, by key, and
// the certificate authority file that TLS connections trust (empty: the system's store).
#pragma once

#include <string>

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

    //! The certificate authority file in PEM form that TLS peers must chain to; empty means the
    //! system's certificate store.
    static std::string caFile();
    static void setCaFile(const std::string& path);

    //! Whether chat streams take TLS when the server offers it (the default); off only for a
    //! local test server without a certificate.
    static bool tlsEnabled();
    static void setTlsEnabled(bool enabled);

    //! Back to the defaults (tests).
    static void reset();
};

} // namespace host
