/*
 * Implements the web component shared by both kits, plus the two kit-specific ways of configuring
 * it. SendLine encodes a request line as "b=<blob>", hands it to VantorHttp, and for timed
 * requests records the pending function id and start time. The owner's per-frame Update pumps the
 * transfer, cancels it on time-out, and on completion feeds the reply into ParseReply.
 * OnUpdateParse checks the "f|id|r|" envelope and branches to the success or failure hooks;
 * subclasses override these and read further tokens through one shared cursor over m_reply.
 * Results go to the single registered observer, and nothing is reported when none is registered.
 */
#include "VantorWebComponent.h"

#include "QVApi.h"
#include "VantorConfigFile.h"
#include "VantorSereverConfig.h"
#include "host/Folders.h"
#include "host/NetSettings.h"

#include <cstdlib>
#include <cstring>

namespace vantor
{

namespace
{
//! The URL's host (between "//" and the next '/') and path (from that '/').
void SplitUrl(const std::string& url, std::string& host, std::string& path)
{
    const size_t slashes = url.find("//");
    const size_t hostStart = slashes == std::string::npos ? 0 : slashes + 2;
    const size_t pathStart = url.find('/', hostStart);
    host = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    path = pathStart == std::string::npos ? std::string() : url.substr(pathStart);
}

//! The decimal value of a line's second token, the function id.
int LineFunctionId(const std::string& line)
{
    const size_t bar = line.find('|');
    // atoi stops at the next '|', so "f|61|i|…" gives 61; a line with no '|' gives 0.
    return bar == std::string::npos ? 0 : std::atoi(line.c_str() + bar + 1);
}
} // namespace

template <class Observer> WebComponent<Observer>::WebComponent(VantorKit& kit, const WebConfig& config) : m_kit(kit)
{
    // The transfer object is made here, so m_http exists before any send or Update.
    Configure(config);
}

template <class Observer> WebComponent<Observer>::~WebComponent() = default;

template <class Observer> void WebComponent<Observer>::Configure(const WebConfig& config)
{
    m_config = config;
    m_gid = config.gid;
    std::string host, path;
    SplitUrl(config.url, host, path);
    m_http = std::make_unique<VantorHttp>(host.c_str(), config.version.c_str(), path.c_str(), m_kit);
    // Replacing the unique_ptr destroys the previous transfer, and the pending state is reset so
    // Update does not pump or time a request made under the old URL.
    m_enabled = false;
    m_startTime = 0;
    m_functionId = -1;
}

template <class Observer> int WebComponent<Observer>::GetFunctionID(char kind, int id)
{
    // For example, kind 'g' with id 3 gives 503.
    return kind == 'f' ? id : kind == 'g' ? id + 500 : -1;
}

template <class Observer> int WebComponent<Observer>::Send(const WebRequest& request)
{
    // A refused request never reaches the network; the failure is reported before this call
    // returns.
    if (!request.ok)
    {
        ReportFailure(request.functionId, kRequestRefused);
        return 0;
    }
    return SendLine(request.line, request.method);
}

template <class Observer> int WebComponent<Observer>::SendByGet(const char* line)
{
    return SendLine(line ? line : "", WebRequest::kGet);
}

template <class Observer> int WebComponent<Observer>::SendByPost(const char* line)
{
    return SendLine(line ? line : "", WebRequest::kPost);
}

template <class Observer> int WebComponent<Observer>::SendLine(std::string line, WebRequest::Method method)
{
    const bool post = method == WebRequest::kPost;
    // Client-kit GET lines are made to end in '|': "…|o|1" becomes "…|o|1|". POST lines and
    // leaderboard lines are left as built.
    if (!post && IsClientKit() && !line.empty() && line.back() != '|')
        line += '|';
    // The id is read from the plain line, before encoding.
    const int functionId = LineFunctionId(line);
    if (m_config.url.empty() || host::NetSettings::reachability() == host::NetSettings::Reachability::None)
    {
        // Nothing to connect to, or no network: the request fails as an unreachable service would.
        ReportNetworkError();
        return 0;
    }
    // Each kit has its own encoder. The blob is released with delete[] once it has been copied
    // into params; a null blob gives just "b=".
    char* blob = IsClientKit() ? kivra::SSEncDec_String2Blob(line.c_str()) : SSEncDec_String2Blob(line.c_str());
    const std::string params = std::string("b=") + (blob ? blob : "");
    delete[] blob;
    // The GET parameter buffer of the client kit holds 1,024 bytes, the leaderboard kit's 4,096.
    const size_t paramBytes = IsClientKit() ? 1024 : 4096;
    bool sent = false;
    // POSTs have no size check here. A GET whose params reach the limit is not sent, so sent stays
    // false and the request is reported as refused.
    if (post)
        sent = m_http->sendByPost(m_config.url.c_str(), params.c_str());
    else if (params.size() < paramBytes)
        sent = method == WebRequest::kGet ? m_http->sendByGet(m_config.url.c_str(), params.c_str())
                                          : m_http->sendByGetWithNoVer(m_config.url.c_str(), params.c_str());
    if (!sent)
    {
        ReportFailure(functionId, kRequestRefused);
        return 0;
    }
    m_enabled = true;
    // GETs are always timed; POSTs are timed only where the kit's profile sets timedPost. Only
    // timed requests record the id and start time that Update measures and reports.
    m_timed = !post || m_kit.profile().timedPost;
    if (m_timed)
    {
        m_functionId = functionId;
        m_startTime = QV_API_GET_TIME();
    }
    return 1;
}

template <class Observer> void WebComponent<Observer>::Update()
{
    if (!m_enabled)
        return;
    m_http->UpdateRequest();
    // The id is copied before Cancel resets m_functionId to −1, so the callbacks receive the real
    // id.
    const int functionId = m_functionId;
    if (m_http->IsInProgress())
    {
        if (m_timed && QV_API_GET_TIME() - m_startTime > kRequestTimeoutMs)
        {
            Cancel();
            OnTimedOut(functionId);
        }
        return;
    }
    // Clearing the flag before reporting lets an observer send the next request from inside its
    // callback; that send sets the flag again.
    m_enabled = false;
    if (m_http->IsErrorOccurred())
    {
        // Only the leaderboard kit cancels the transfer after an error.
        if (!IsClientKit())
            Cancel();
        OnTransferError(functionId);
        return;
    }
    const char* reply = m_http->GetResponse();
    // A null response is parsed as empty text, which fails the envelope and is reported as a
    // network error.
    ParseReply(reply, reply ? std::strlen(reply) : 0);
}

template <class Observer> void WebComponent<Observer>::Cancel()
{
    m_enabled = false;
    m_http->Cancel();
    m_startTime = 0;
    m_functionId = -1;
}

template <class Observer> void WebComponent<Observer>::ParseReply(const char* text, size_t length)
{
    // Copying the text keeps the reply readable by the hooks independently of the transfer's
    // buffer; a null text becomes empty.
    m_reply.assign(text ? text : "", text ? length : 0);
    m_cursor = 0;
    OnUpdateParse();
}

template <class Observer> void WebComponent<Observer>::OnUpdateParse()
{
    const std::string kind = NextToken();
    // For example, "f|61|r|s|3|…" yields success for 61 with the cursor at "3|…". A first token
    // other than "f" or "g", or a third token other than "r", is a network error; an outcome that
    // is neither "s" nor "e" reports nothing.
    if (kind != "f" && kind != "g")
    {
        ReportNetworkError();
        return;
    }
    const int id = std::atoi(NextToken().c_str());
    if (NextToken() != "r")
    {
        ReportNetworkError();
        return;
    }
    const int functionId = GetFunctionID(kind[0], id);
    const std::string outcome = NextToken();
    if (outcome == "s")
        OnUpdateSuccess(functionId);
    else if (outcome == "e")
        OnUpdateFailure(functionId);
}

template <class Observer> void WebComponent<Observer>::OnUpdateSuccess(int functionId)
{
    ReportSuccess(functionId);
}

template <class Observer> void WebComponent<Observer>::OnUpdateFailure(int functionId)
{
    // For example, "f|59|r|e|7" reports failure 7 for function 59; a missing code reads as
    // atoi("") = 0.
    ReportFailure(functionId, GetNextResponseIntToken());
}

template <class Observer> void WebComponent<Observer>::OnTimedOut(int functionId)
{
    if (m_observer)
        m_observer->OnRequestTimeout(functionId);
}

template <class Observer> void WebComponent<Observer>::OnTransferError(int)
{
    ReportNetworkError();
}

template <class Observer> void WebComponent<Observer>::ReportNetworkError()
{
    if (m_observer)
        m_observer->OnNetworkError();
}

template <class Observer> std::string WebComponent<Observer>::NextToken(size_t maxChars)
{
    // The cursor never passes m_reply.size(). For "ab|cd" the calls return "ab" (cursor 3), then
    // "cd" (cursor 5), then "" every time after.
    const size_t end = m_reply.find('|', m_cursor);
    const size_t stop = end == std::string::npos ? m_reply.size() : end;
    std::string token = m_reply.substr(m_cursor, stop - m_cursor);
    if (token.size() > maxChars)
        token.resize(maxChars);
    m_cursor = end == std::string::npos ? m_reply.size() : end + 1;
    return token;
}

template <class Observer> int WebComponent<Observer>::GetNextResponseIntToken()
{
    return std::atoi(NextToken(255).c_str());
}

template <class Observer> bool WebComponent<Observer>::IsNextResponseStringToken(const char* text)
{
    return text && NextToken(255) == text;
}

template <class Observer> void WebComponent<Observer>::CopyToken(const std::string& token, char* buffer, size_t size)
{
    // size must be at least 1. For a buffer of 8, GetNextResponseToken takes at most 7 characters
    // and then writes the '\0'.
    const size_t length = token.size() < size ? token.size() : size - 1;
    std::memcpy(buffer, token.data(), length);
    buffer[length] = '\0';
}

template <class Observer> int WebComponent<Observer>::RestLength() const
{
    // strlen stops at the first '\0', so a NUL inside the reply shortens the reported length.
    return static_cast<int>(std::strlen(m_reply.c_str() + m_cursor));
}

template <class Observer> void WebComponent<Observer>::ReportSuccess(int functionId)
{
    if (m_observer)
        m_observer->OnRequestSuccess(functionId, Rest(), RestLength());
}

template <class Observer> void WebComponent<Observer>::ReportFailure(int functionId, int code)
{
    if (m_observer)
        m_observer->OnRequestFailure(functionId, code);
}

// These explicit instantiations match the extern declarations in the header, so the template
// bodies are compiled only here.
template class WebComponent<::VantorObserver>;
template class WebComponent<kivra::VantorObserver>;

} // namespace vantor

// With an empty configuration the URL is empty, so every send reports a network error until
// LoadConfig supplies one.
VantorWebComponent::VantorWebComponent() : vantor::WebComponent<VantorObserver>(VantorKit::Leaderboard(), {}) {}

VantorWebComponent::VantorWebComponent(const vantor::WebConfig& config)
    : vantor::WebComponent<VantorObserver>(VantorKit::Leaderboard(), config)
{
}

int VantorWebComponent::LoadConfig()
{
    vantor::WebConfig config;
    config.url = VantorSereverConfig::GetQuorvoURL();
    config.version = VantorSereverConfig::GetPhpVer();
    config.gameVersion = VantorSereverConfig::GetGameVersion();
    config.gid = VantorSereverConfig::GetGgi();
    Configure(config);
    // The configuration is applied even when the URL is empty; only the return value signals that
    // case.
    return config.url.empty() ? 0 : 1;
}

namespace kivra
{

// The base is first made with an empty configuration and then reconfigured; when the file is
// missing, the config passed on still holds the service-setting URL the loader never reached, so
// it stays empty.
VantorWebComponent::VantorWebComponent() : vantor::WebComponent<kivra::VantorObserver>(VantorKit::Client(), {})
{
    vantor::WebConfig config;
    LoadConfig(config);
    Configure(config);
}

bool VantorWebComponent::LoadConfig(vantor::WebConfig& config)
{
    vantor::ConfigEntries entries;
    // The file is read from the app bundle folder.
    const std::string path = host::Folders::bundle() + "/oconf.bar";
    if (!vantor::ReadConfigFile(path, entries))
    {
        QV_DEBUG_OUT("[VantorUser] load config - %s not found \n", "oconf.bar");
        return false;
    }
    // A key given twice counts with its later line.
    for (const auto& entry : entries)
    {
        // Other keys are ignored, and a non-numeric GGI becomes 0 through atoi.
        if (entry.first == "GGI")
            config.gid = std::atoi(entry.second.c_str());
        else if (entry.first == "QVPHPVerNo")
            config.version = entry.second;
        else if (entry.first == "GameVer")
            config.gameVersion = entry.second;
    }
    // The account and password go only where the user's online settings send them: the bundle's
    // own service address is never used, and without the setting the service is unavailable.
    config.url = host::NetSettings::host(host::NetSettings::kCommunityService);
    return true;
}

} // namespace kivra
