// The catalogue's install notifier.
//
// Stand-in until the catalogue is built: it sends nothing and only counts what it was asked to
// send. The work that builds the catalogue replaces this file pair.
#pragma once

#include <string>

class VurSendInfo
{
public:
    VurSendInfo();
    ~VurSendInfo();

    //! Sends the install notification with the language index and the application version.
    void VurSendGameInfo(int languageIndex, char* applicationVersion);

    //! Notifications asked for so far in this process, and the last one's values.
    static int GetSendCount() { return s_sendCount; }
    static const std::string& GetLastApplicationVersion() { return s_lastApplicationVersion; }

private:
    static int s_sendCount;
    static std::string s_lastApplicationVersion;
};
