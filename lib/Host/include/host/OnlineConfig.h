// The user's online settings: one file, "online.conf" in the configuration folder (or the file a
// run names), that points each online service at its server. Lines are "key = value"; a '#' at the
// start of a line or after a blank begins a comment, and blank lines are skipped. Keys:
//   leaderboards        base address of the leaderboard service's configuration ("https://host[:port]")
//   community           URL of the community client's web service
//   chat                the chat server, "host" or "host:port"
//   catalogue           base address of the promotion catalogue's server
//   links               base address of the link redirector (also takes the install notice)
//   catalogue-web-host  the name catalogue requests give in "Host:" (default: the catalogue's host)
//   store-prefix        the address prefix of the online store's pages
//   reachability        wifi (the default), cellular or none
//   ca-file             PEM file of the certificate authorities TLS peers must chain to
//   login-hosts         further hosts, blank-separated, the leaderboard login may send the account to
//   chat-plain          yes: a chat server on a loopback address may be used without TLS
// A service without its key has no server: nothing else (the bundle's settings included) names one.
// Loading applies the file to host::NetSettings; a file that fails to read changes nothing.
#pragma once

#include <string>

namespace host
{

class OnlineConfig
{
public:
    //! "<configuration folder>/online.conf"; empty without a configuration folder.
    static std::string defaultPath();

    //! Reads path and applies it. False with *error (one line, naming the line of the file) when
    //! path is not a file that reads, or the file has an unknown key, a line without '=', or a bad
    //! value.
    static bool load(const std::string& path, std::string* error = nullptr);

    //! The same for the text of a file.
    static bool apply(const std::string& text, std::string* error = nullptr);
};

} // namespace host
