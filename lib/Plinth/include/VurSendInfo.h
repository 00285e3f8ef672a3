// The catalogue's install notification: records the date of the game's first start in "dateI"
// (Documents folder) and sends one request to the advertising redirector naming the game, the
// country, the language, the catalogue version, the device, the system version, the per-install
// identifier, the install date and the game version. The answer is not read.
//
// The redirector's base address is the setting host::NetSettings::baseUrl(kHostKey); without it,
// or without a network, nothing is sent.
#pragma once

#include "host/UrlLoader.h"

#include <memory>
#include <string>

class VurSendInfo
{
public:
    static constexpr const char* kHostKey = "vur.redirect";

    VurSendInfo();
    ~VurSendInfo();

    //! Builds and starts the notification for the language index and the game version (its
    //! spaces dropped). The game and catalogue codes come from the bundle's "vurdata".
    void VurSendGameInfo(int languageIndex, char* applicationVersion);

    //! The link of the last notification (path and query on the redirector), for the record.
    const std::string& GetLink() const { return m_link; }

    //! Notifications asked for so far in this process, and the last one's game version.
    static int GetSendCount() { return s_sendCount; }
    static const std::string& GetLastApplicationVersion() { return s_lastApplicationVersion; }

    //! The link template's values with its placeholders filled, values percent-encoded and every
    //! space dropped: fixed text of the template is the only text a value can sit in.
    struct LinkValues
    {
        std::string game, country, language, version, device, firmware, deviceId, installDate, gameVersion;
    };
    static std::string MakeLink(const LinkValues& values);

private:
    //! The fetch runs on the loader's worker thread; the loader is kept so that it is not cut off.
    std::unique_ptr<host::UrlLoader> m_loader;
    std::string m_link;

    static int s_sendCount;
    static std::string s_lastApplicationVersion;
};
