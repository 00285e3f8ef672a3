// The catalogue's downloads from the promotion server: the configuration for the device's
// language and country, one game package at a time, and the demo files of a free version.
//
// Every transfer is a host::UrlLoader request whose events the root's frame delivers (update), so
// finished downloads change the games and the root on the main thread only. The configuration and
// the packages go as an HTTP/1.0 GET with the absolute address in the request line and the
// "From", "Host" and "User-Agent" headers; the host is looked up three times and connected to
// five times before the transfer fails. Nothing downloaded is kept unless it checks out: status
// 200, a configuration that reads as one, a package whose MD5 is the configuration's, demo files
// whose sizes the manifest names.
#pragma once

#include "host/UrlLoader.h"

#include <memory>
#include <string>

class VurGame;

class VurUpdater : public host::UrlLoader::Delegate
{
public:
    //! Updater states.
    enum
    {
        STATE_FAILED = -1,
        STATE_STARTING = 0,
        STATE_CONFIG = 1,
        STATE_READY = 2,
        STATE_PACKAGE = 3,
    };

    VurUpdater();
    ~VurUpdater() override;
    VurUpdater(const VurUpdater&) = delete;
    VurUpdater& operator=(const VurUpdater&) = delete;

    //! Looks at the connection and starts the configuration download; without a connection the
    //! updater fails at once.
    void initAndDownloadConfig();
    //! The configuration's path and query on the promotion server; sets the configuration's file
    //! name ("VurCFG_<language>_<country>").
    std::string getCfgUrl();
    //! Starts the download of the game's package when the updater is ready. The package must lie
    //! on the promotion server (its path, or an absolute address with the server's scheme, host
    //! and port); any other address fails the updater and nothing is requested.
    void UpdateGame(VurGame* game);
    //! Starts the download of the game's three demo files and their manifest.
    void DownloadDemoFiles(VurGame* game);
    //! Stops a running transfer at once (the updater then fails).
    void CancelConnection();

    //! Delivers the transfers' events; the main thread calls it once per frame.
    void update();

    int getState() const { return m_state; }
    bool iswifiAvailable() const { return m_wifiAvailable; }
    bool isEDGEAvailable() const { return m_edgeAvailable; }
    const std::string& GetConfigFileName() const { return m_cfgFileName; }
    //! Games that received their first package since the program started.
    static int GetGamesUpdated() { return s_gamesUpdated; }

    //! Whether a manifest accepts demo files of the language whose sizes add up to total: the
    //! number must begin exactly three characters after the first occurrence of the language code.
    static bool DemoSizesMatch(const std::string& manifest, const std::string& language, long total);

    //! Whether a package that just arrived rebuilds the catalogue at once: its game is on a cover
    //! page (a priority 1, 2 or 3 not 0), more than four packages wait, or the downloads near the
    //! end of the game list. Otherwise the rebuild waits for more.
    static bool RebuildsAtOnce(bool onCoverPage, int rebuildCounter, int gamesUpdated, int gameCount);

    // host::UrlLoader::Delegate, for the configuration and package transfer.
    void didReceiveResponse(int statusCode) override;
    void didReceiveData(const char* bytes, size_t length) override;
    void didFinishLoading() override;
    void didFail(const std::string& error) override;
    void didRetry(host::UrlLoader::Failure kind, int attempt) override;

private:
    struct DemoDownload;

    //! Starts the transfer of the absolute address; false (updater failed) when it cannot.
    bool getFile(const std::string& address);
    void connectionDidFinishLoading();
    bool saveCfgFile(const char* name);
    bool saveDownloadedData();
    void finishDemoDownload();

    int m_state = STATE_FAILED;
    int m_subState = 0;
    std::string m_cfgFileName;
    VurGame* m_gameBeingUpdated = nullptr;
    std::string m_fileToGrab;
    std::string m_receiveBuffer;
    int m_status = 0;
    bool m_resolved = false;
    bool m_wifiAvailable = false;
    bool m_edgeAvailable = false;
    std::unique_ptr<host::UrlLoader> m_loader;
    std::unique_ptr<DemoDownload> m_demo;

    static int s_gamesUpdated;
};
