/*
 * Drives the catalogue's downloads with a state machine: initAndDownloadConfig fetches the
 * configuration, and once that is saved the state is READY and UpdateGame may fetch one game's
 * package. Each transfer goes through getFile, which starts a host::UrlLoader that update polls
 * every frame. This object is that loader's delegate and gathers status and body into
 * m_receiveBuffer; connectionDidFinishLoading then acts by state. A game's demo files run apart
 * from this: four loaders in m_demo, each with its own Collector, checked and saved by
 * finishDemoDownload once every loader has ended.
 */
#include "VurUpdater.h"

#include "Vur.h"
#include "VurConfigFile.h"
#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurUtils.h"

#include "host/DeviceFacts.h"
#include "host/NetSettings.h"

#include <cstdio>
#include <strings.h>
#include <utility>
#include <vector>

// Counts packages that arrived for games that had none before; RebuildsAtOnce weighs it against
// the game count.
int VurUpdater::s_gamesUpdated = 0;

namespace
{

const char* const kConfigTemplate =
    "/getAdvertisedGames140.php?lang=LANG&reg=COUNTRY&game=FROM&version=VERSION&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";

// Time-outs of the transfers: the root gives up on the configuration much earlier.
const double kTransferSeconds = 60.0;
const double kDemoFileSeconds = 30.0;

// An address that may stand in a request line: printable ASCII without blanks.
bool isPlainAddress(const std::string& address)
{
    // Rejects control characters, space, DEL and every non-ASCII byte, so no CR, LF or blank can
    // reach the request line.
    if (address.empty())
        return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

// Whether an absolute address lies on the promotion server itself: the same scheme, host and
// port. A configuration names where packages come from, but never another host.
bool onPromotionServer(const std::string& address)
{
    host::UrlLoader::Target server, target;
    // Scheme (tls), port and host, the host compared case-insensitively, must match; the path is
    // not compared, and either address failing to parse gives false.
    return host::UrlLoader::parseUrl(host::NetSettings::baseUrl(host::NetSettings::kPromotionHost), server) &&
           host::UrlLoader::parseUrl(address, target) && target.tls == server.tls && target.port == server.port &&
           strcasecmp(target.host.c_str(), server.host.c_str()) == 0;
}

bool fileInDocuments(const std::string& name)
{
    // Only tests that the file exists: it is opened for reading and closed at once.
    FILE* file = std::fopen(documentsPath(name.c_str()).c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// Collects one demo file's answer.
struct Collector : host::UrlLoader::Delegate
{
    void didReceiveResponse(int statusCode) override { status = statusCode; }
    void didReceiveData(const char* bytes, size_t length) override { body.append(bytes, length); }
    void didFinishLoading() override { done = true; }
    void didFail(const std::string&) override
    {
        done = true;
        failed = true;
    }
    // A failure reported after completion still counts as not ok, and any status other than 200
    // fails.
    bool ok() const { return done && !failed && status == 200; }

    int status = 0;
    std::string body;
    bool done = false;
    bool failed = false;
};

} // namespace

struct VurUpdater::DemoDownload
{
    VurGame* game = nullptr;
    std::string names[4]; //!< icon, title, description, manifest
    // Slots match across the three arrays; a loader slot goes null once its transfer ends or when
    // it never started.
    std::unique_ptr<host::UrlLoader> loaders[4];
    Collector answers[4];
};

VurUpdater::VurUpdater() {}

VurUpdater::~VurUpdater()
{
    trace(VUR_TRACE_UPDATER, "Releasing updater resources\n");
}

std::string VurUpdater::getCfgUrl()
{
    const char* language = Vur::s_vurData.s_vurDataLang;
    const char* country = Vur::s_vurData.s_vurDataLocale;
    // Also fixes the file name saveCfgFile writes, as VurCFG_en_US for language en and country US.
    m_cfgFileName = std::string("VurCFG_") + language + "_" + country;
    return fillTemplate(kConfigTemplate, {{"VERSION", Vur::s_vurData.s_vurDataVersion},
                                          {"FROM", Vur::s_vurData.s_vurDataGame},
                                          {"LANG", language},
                                          {"COUNTRY", country},
                                          {"DEVICE", host::DeviceFacts::hardwareModel()},
                                          {"FIRMWARE", host::DeviceFacts::osVersion()},
                                          {"UDIDPHONE", host::DeviceFacts::uniqueIdentifier()}});
}

void VurUpdater::initAndDownloadConfig()
{
    m_state = STATE_STARTING;
    m_receiveBuffer.clear();
    const host::NetSettings::Reachability reach = host::NetSettings::reachability();
    m_wifiAvailable = reach == host::NetSettings::Reachability::WiFi;
    m_edgeAvailable = reach == host::NetSettings::Reachability::Cellular;
    trace(VUR_TRACE_UPDATER,
          m_wifiAvailable || m_edgeAvailable ? "Connectivity found!\n" : "Connectivity not found!\n");
    // Built before the connectivity check, so m_cfgFileName is set even when no network is found.
    const std::string path = getCfgUrl();
    if (!m_wifiAvailable && !m_edgeAvailable)
    {
        m_state = STATE_FAILED;
        return;
    }
    m_state = STATE_CONFIG;
    const std::string address = host::NetSettings::baseUrl(host::NetSettings::kPromotionHost) + path;
    trace(VUR_TRACE_UPDATER, "Grabbing config file from:%s\n", address.c_str());
    getFile(address);
}

bool VurUpdater::getFile(const std::string& address)
{
    // Resets the per-transfer state that the delegate callbacks fill in.
    m_fileToGrab = address;
    m_receiveBuffer.clear();
    m_status = 0;
    m_resolved = false;
    host::UrlLoader::Request request;
    request.timeoutSeconds = kTransferSeconds;
    request.maxBodyBytes = VUR_SCRATCH_SIZE;
    request.http10 = true;
    request.requestTarget = address;
    // An HTTP/1.0 request whose Host header names the web host rather than the promotion host,
    // with an empty Accept.
    request.headers = {"From: VurClient!", "Host: " + host::NetSettings::host(host::NetSettings::kWebHost),
                       "User-Agent: VurClient", "Accept:"};
    request.lookupTries = 3;
    request.connectTries = 5;
    std::string error;
    if (isPlainAddress(address))
        m_loader = host::UrlLoader::start(address, request, &error);
    else
        error = "not a plain address";
    // A loader that did not start marks the updater FAILED.
    if (!m_loader)
    {
        trace(VUR_TRACE_UPDATER, "Couldn't get a socket.\n");
        trace(VUR_TRACE_UPDATER, "%s: %s\n", address.c_str(), error.c_str());
        m_state = STATE_FAILED;
        return false;
    }
    return true;
}

void VurUpdater::UpdateGame(VurGame* game)
{
    // Packages are fetched only from READY, so only one transfer runs at a time.
    if (m_state != STATE_READY || !game)
        return;
    m_gameBeingUpdated = game;
    m_state = STATE_PACKAGE;
    const std::string url = game->GetURL();
    // A package address is a path on the promotion server, or an absolute address on it.
    const std::string address =
        url.rfind("/", 0) == 0 ? host::NetSettings::baseUrl(host::NetSettings::kPromotionHost) + url : url;
    if (!onPromotionServer(address))
    {
        trace(VUR_TRACE_UPDATER, "Refused the package address of %s: not on the catalogue server\n", game->GetCode());
        m_state = STATE_FAILED;
        return;
    }
    getFile(address);
}

void VurUpdater::CancelConnection()
{
    // Does nothing when no transfer is running, so the state stays as it was.
    if (m_loader || m_demo)
    {
        m_loader.reset();
        m_demo.reset();
        trace(VUR_TRACE_UPDATER, "Aborting download\n");
        m_state = STATE_FAILED;
    }
}

void VurUpdater::update()
{
    // poll delivers this loader's callbacks to this object; once it reports the transfer over, the
    // loader is dropped.
    if (m_loader && m_loader->poll(*this))
        m_loader.reset();
    if (m_demo)
    {
        // all stays true only when every demo slot is empty or finished in this pass, which holds
        // at once for slots that never started.
        bool all = true;
        for (int i = 0; i < 4; ++i)
            if (m_demo->loaders[i] && m_demo->loaders[i]->poll(m_demo->answers[i]))
                m_demo->loaders[i].reset();
            else if (m_demo->loaders[i])
                all = false;
        if (all)
            finishDemoDownload();
    }
}

void VurUpdater::didReceiveResponse(int statusCode)
{
    // A response shows that the host name resolved, so the lookup trace is written once per
    // transfer.
    if (!m_resolved)
        trace(VUR_TRACE_UPDATER, "gethostbyname is ok.\n");
    m_resolved = true;
    m_status = statusCode;
    trace(VUR_TRACE_UPDATER, "Attempting to download %s\n", m_fileToGrab.c_str());
}

void VurUpdater::didReceiveData(const char* bytes, size_t length)
{
    m_receiveBuffer.append(bytes, length);
}

void VurUpdater::didFinishLoading()
{
    connectionDidFinishLoading();
}

void VurUpdater::didFail(const std::string& error)
{
    // The loader's failure kind picks the trace; with no loader the generic message is used.
    switch (m_loader ? m_loader->failure() : host::UrlLoader::Failure::Other)
    {
    case host::UrlLoader::Failure::HostNotFound:
        trace(VUR_TRACE_UPDATER, "Couldn't do gethostbyname.\n");
        break;
    case host::UrlLoader::Failure::CannotConnect:
        trace(VUR_TRACE_UPDATER, "Couldn't connect.\n");
        break;
    default:
        trace(VUR_TRACE_UPDATER, "Download failed: %s\n", error.c_str());
        break;
    }
    m_receiveBuffer.clear();
    m_state = STATE_FAILED;
}

void VurUpdater::didRetry(host::UrlLoader::Failure kind, int attempt)
{
    // Only connect retries are traced, and reaching the connect step means the name lookup
    // succeeded.
    if (kind != host::UrlLoader::Failure::CannotConnect)
        return;
    if (!m_resolved)
        trace(VUR_TRACE_UPDATER, "gethostbyname is ok.\n");
    m_resolved = true;
    trace(VUR_TRACE_UPDATER, "Failed connection attempt n\xC2\xAA%d\n", attempt);
}

void VurUpdater::connectionDidFinishLoading()
{
    trace(VUR_TRACE_UPDATER, "Received %d bytes\n", int(m_receiveBuffer.size()));
    Vur* root = Vur::s_vurInstance;
    // No transfer was expected in READY, so the data is dropped.
    if (m_state == STATE_READY)
    {
        trace(VUR_TRACE_UPDATER, "Download finished while state = ready?\n");
    }
    else if (m_state == STATE_CONFIG)
    {
        // Only a whole configuration of the current version replaces the one kept.
        if (m_status != 200 || !IsValidConfig(m_receiveBuffer.data(), int(m_receiveBuffer.size())))
        {
            trace(VUR_TRACE_UPDATER, "Refused the downloaded config file (status %d)\n", m_status);
            m_state = STATE_FAILED;
        }
        else if (saveCfgFile(m_cfgFileName.c_str()))
        {
            if (root)
                root->SetConfigDownloaded();
            m_state = STATE_READY;
            m_subState = 0;
        }
        else
            m_state = STATE_FAILED;
    }
    else if (m_state == STATE_PACKAGE)
    {
        VurGame* game = m_gameBeingUpdated;
        // saveDownloadedData also refuses answers that are not 200, unsafe names and digests that
        // do not match.
        if (!game || !saveDownloadedData())
        {
            m_state = STATE_FAILED;
            return;
        }
        // Counted only when the game had no package before this one arrived.
        if (!game->HasPackage())
            ++s_gamesUpdated;
        game->PackageArrived();
        m_state = STATE_READY;
        if (!root)
            return;
        root->Reinit();
        // A nonzero priority in slot 1, 2 or 3 counts as being on the cover page.
        const bool onCoverPage = game->GetPriority(1) != 0 || game->GetPriority(2) != 0 || game->GetPriority(3) != 0;
        if (RebuildsAtOnce(onCoverPage, root->GetRebuildCounter(), s_gamesUpdated, root->GetGameCount()))
            root->RebuildNow();
        root->SetPackagePass(-1);
    }
    // Reached for READY, for CONFIG and for a package that saved; a failed package returns above.
    m_receiveBuffer.clear();
}

bool VurUpdater::RebuildsAtOnce(bool onCoverPage, int rebuildCounter, int gamesUpdated, int gameCount)
{
    // Example: not on the cover page, counter 2, 3 games updated and 10 games give 3 + 5 + 2 = 10
    // >= 10, so the rebuild happens now; a counter above 4 always rebuilds.
    return onCoverPage || rebuildCounter > 4 || gamesUpdated + 5 + rebuildCounter >= gameCount;
}

bool VurUpdater::saveCfgFile(const char* name)
{
    trace(VUR_TRACE_UPDATER, "Writing config file to:%s\n", name);
    // The previous config is kept as <name>_old, and the older copy is removed first because
    // std::rename onto an existing file is implementation-defined.
    const std::string old = std::string(name) + "_old";
    if (fileInDocuments(name))
    {
        std::remove(documentsPath(old.c_str()).c_str());
        std::rename(documentsPath(name).c_str(), documentsPath(old.c_str()).c_str());
    }
    if (!writeDocumentFile(name, m_receiveBuffer.data(), int(m_receiveBuffer.size())))
    {
        trace(VUR_TRACE_UPDATER, "Error writing config file!\n");
        return false;
    }
    return true;
}

bool VurUpdater::saveDownloadedData()
{
    VurGame* game = m_gameBeingUpdated;
    const std::string name = game->GetFileName();
    const std::string fresh = name + ".new";
    // Both the package file name and the game code go into document paths, so both must pass
    // isSafeFileName.
    if (m_status != 200 || !isSafeFileName(name.c_str()) || !isSafeFileName(game->GetCode()))
    {
        trace(VUR_TRACE_UPDATER, "Refused the package of %s (status %d)\n", game->GetCode(), m_status);
        return false;
    }
    trace(VUR_TRACE_UPDATER, "Wrote %d bytes\n", int(m_receiveBuffer.size()));
    // The old package stays until the new one is whole and carries the configuration's digest.
    if (!writeDocumentFile(fresh.c_str(), m_receiveBuffer.data(), int(m_receiveBuffer.size())))
        return false;
    // MD5Matches must return exactly 1; on a mismatch or a failed rename the .new file is removed
    // and the old package stays.
    if (MD5Matches(fresh.c_str(), game->GetMD5()) != 1 ||
        std::rename(documentsPath(fresh.c_str()).c_str(), documentsPath(name.c_str()).c_str()) != 0)
    {
        trace(VUR_TRACE_UPDATER, "Refused the package of %s: its MD5 does not match\n", game->GetCode());
        std::remove(documentsPath(fresh.c_str()).c_str());
        return false;
    }
    // A marker file named <code>_<lang>_save, holding its own name, records the install.
    const std::string marker = std::string(game->GetCode()) + "_" + Vur::s_vurData.s_vurDataLang + "_save";
    return writeDocumentFile(marker.c_str(), marker.data(), int(marker.size()));
}

bool VurUpdater::DemoSizesMatch(const std::string& manifest, const std::string& language, long total)
{
    // The first occurrence of the total must sit three characters after the first occurrence of
    // the language: for en=5120 with language en and total 5120, the code is at 0 and the number
    // at 3, a match.
    const size_t code = manifest.find(language);
    const size_t number = manifest.find(std::to_string(total));
    return !language.empty() && code != std::string::npos && number != std::string::npos && number == code + 3;
}

void VurUpdater::DownloadDemoFiles(VurGame* game)
{
    // A null game gives an empty code, which fails the name check below.
    const std::string code = game ? game->GetDemoCode() : "";
    const std::string language = Vur::s_vurData.s_vurDataLang;
    m_demo = std::make_unique<DemoDownload>();
    m_demo->game = game;
    m_demo->names[0] = code + "_icon.png";
    m_demo->names[1] = code + "_gametitle_" + language + ".txt";
    m_demo->names[2] = code + "_gamedescription_" + language + ".txt";
    m_demo->names[3] = code + ".fsz";
    const bool plain = game && isSafeFileName(code.c_str()) && isSafeFileName(language.c_str());
    const std::string server = host::NetSettings::baseUrl(host::NetSettings::kPromotionHost);
    // Loaders start only for safe names; a slot that fails to start gets a failed Collector, so
    // the set can still finish.
    for (int i = 0; plain && i < 4; ++i)
    {
        host::UrlLoader::Request request;
        request.timeoutSeconds = kDemoFileSeconds;
        request.maxBodyBytes = VUR_SCRATCH_SIZE;
        request.followRedirects = true;
        m_demo->loaders[i] = host::UrlLoader::start(server + "/VurPackages/" + m_demo->names[i], request);
        if (!m_demo->loaders[i])
            m_demo->answers[i].didFail("not started");
    }
    // With unsafe names no loader starts, so the next update finds every slot empty and finishes
    // the set as failed.
    if (!plain)
        for (Collector& answer : m_demo->answers)
            answer.didFail("not a plain name");
}

void VurUpdater::finishDemoDownload()
{
    // Taking m_demo out ends the set, so update does not call this again; the set is freed when
    // this returns.
    std::unique_ptr<DemoDownload> demo = std::move(m_demo);
    VurGame* game = demo->game;
    long total = 0;
    bool all = true;
    // Only the icon, title and description count toward the total; the manifest is read as text.
    for (int i = 0; i < 3; ++i)
    {
        if (demo->answers[i].ok())
            total += long(demo->answers[i].body.size());
        else
            all = false;
    }
    const std::string manifest = demo->answers[3].ok() ? demo->answers[3].body : std::string();
    trace(VUR_TRACE_UPDATER, "%s\n", manifest.c_str());
    const char* language = Vur::s_vurData.s_vurDataLang;
    // A set with a file missing or sizes the manifest does not name is dropped whole.
    if (!all || !DemoSizesMatch(manifest, language, total))
    {
        trace(VUR_TRACE_UPDATER, "Bad checksum: icon, title or description download error\n");
        if (game)
            game->SetDemoStatus(VurGame::DEMO_DOWNLOADING);
    }
    else
    {
        trace(VUR_TRACE_UPDATER, "Data icon, title and description are OK\n");
        for (int i = 0; i < 3; ++i)
            if (!writeDocumentFile(demo->names[i].c_str(), demo->answers[i].body.data(),
                                   int(demo->answers[i].body.size())))
                trace(VUR_TRACE_UPDATER,
                      i == 0 ? "Update demo Icon failed save!\n" : "Update demo title failed save!\n");
        // game is not null here, because a null game fails every download above; write failures
        // are only traced and the files are loaded anyway.
        game->LoadDemoFiles(language);
        game->SetDemoStatus(VurGame::DEMO_FILES_PRESENT);
    }
    // The root's running flag is cleared however the set ended.
    if (Vur::s_vurInstance)
        Vur::s_vurInstance->SetDemoDownloadRunning(false);
}
