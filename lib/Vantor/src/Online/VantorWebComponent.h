// A web component sends one request line at a time to the web service, pumps the transfer once a
// frame, reads the reply's tokens and reports the result to its one observer: success, failure
// with the server's code, time-out or network error. vantor::WebComponent holds everything the two
// kits share; ::VantorWebComponent (leaderboards, configured from the server configuration) and
// kivra::VantorWebComponent (community client, configured from "oconf.bar" and the user's online
// settings) add where their configuration comes from.
//
// A reply is "f" or "g", the function id, "r", then "s" and the success data or "e" and the error
// code, all '|'-separated; "g" adds 500 to the id. Requests travel encoded as "b=<blob>".
#pragma once

#include "VantorHttp.h"
#include "VantorKit.h"
#include "VantorObserver.h"
#include "VantorWebService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantor
{

//! Result code of a request refused before anything was sent.
constexpr int kRequestRefused = -100;
//! Result code of a success reply that lacks a token the component needs.
constexpr int kReplyIncomplete = 40;
//! A request without a complete reply after this long is abandoned (POSTs only where timed).
constexpr uint32_t kRequestTimeoutMs = 18000;

struct WebConfig
{
    std::string url;         //!< "QuorvoURL", the service URL
    std::string version;     //!< "QVPHPVerNo", sent as "&v="
    std::string gameVersion; //!< "GameVer"
    int gid = 0;             //!< "GGI"
};

template <class Observer> class WebComponent
{
public:
    virtual ~WebComponent();
    WebComponent(const WebComponent&) = delete;
    WebComponent& operator=(const WebComponent&) = delete;

    //! The one observer; a later call replaces it.
    void RegisterObserver(Observer* observer) { m_observer = observer; }
    int GetGGI() const { return m_gid; }
    void SetUID(const char* uid) { m_uid = uid ? uid : ""; }
    const char* GetUID() const { return m_uid.c_str(); }

    //! Pumps the pending request; called by the owner once a frame.
    virtual void Update();
    //! 1 when the line went out; 0 when it was refused (reported as failure −100) or there is no
    //! service URL (reported as a network error).
    virtual int SendByGet(const char* line);
    virtual int SendByPost(const char* line);
    //! Drops the pending request without reporting anything.
    virtual void Cancel();
    //! Sends a built request by its method; a refused one is reported as failure −100.
    int Send(const WebRequest& request);

    bool IsEnabled() const { return m_enabled; }
    int GetPendingFunctionID() const { return m_functionId; }
    const WebConfig& Config() const { return m_config; }
    //! 'f' → id, 'g' → id + 500, another kind → −1.
    static int GetFunctionID(char kind, int id);

    //! Runs the reply envelope over text as if it had just arrived (the reply parsers' entry for
    //! tests and fuzzing).
    void ParseReply(const char* text, size_t length);

protected:
    WebComponent(VantorKit& kit, const WebConfig& config);

    //! Takes a new configuration and remakes the transfer for its URL.
    void Configure(const WebConfig& config);

    virtual void OnUpdateParse();
    //! Default: reports the success data at the cursor.
    virtual void OnUpdateSuccess(int functionId);
    //! Default: reads the error code and reports it.
    virtual void OnUpdateFailure(int functionId);
    //! The request function went unanswered for too long (already cancelled).
    virtual void OnTimedOut(int functionId);
    //! The transfer failed (lookup, connect, send or receive).
    virtual void OnTransferError(int functionId);

    //! Token readers over the reply: the text up to the next '|' (cut to fit), then past it.
    template <size_t N> void GetNextResponseToken(char (&buffer)[N]) { CopyToken(NextToken(N - 1), buffer, N); }
    int GetNextResponseIntToken();
    bool IsNextResponseStringToken(const char* text);
    //! The whole next token.
    std::string NextToken(size_t maxChars = std::string::npos);

    char* Rest() { return &m_reply[m_cursor]; }
    int RestLength() const;

    void ReportSuccess(int functionId);
    void ReportFailure(int functionId, int code);
    void ReportNetworkError();

    bool IsClientKit() const { return &m_kit == &VantorKit::Client(); }

    VantorKit& m_kit;
    Observer* m_observer = nullptr;
    int m_gid = 0;
    std::string m_uid;
    WebConfig m_config;

private:
    int SendLine(std::string line, WebRequest::Method method);
    static void CopyToken(const std::string& token, char* buffer, size_t size);

    std::unique_ptr<VantorHttp> m_http;
    std::string m_reply;
    size_t m_cursor = 0;
    bool m_enabled = false;
    bool m_timed = false;
    uint32_t m_startTime = 0;
    int m_functionId = -1;
};

extern template class WebComponent<::VantorObserver>;
extern template class WebComponent<kivra::VantorObserver>;

} // namespace vantor

//! The leaderboard kit's web component: configured from the server configuration's statics.
class VantorWebComponent : public vantor::WebComponent<VantorObserver>
{
public:
    //! Copies URL, versions and game id from the server configuration and remakes the transfer.
    virtual int LoadConfig();

protected:
    VantorWebComponent();
    explicit VantorWebComponent(const vantor::WebConfig& config);
};

namespace kivra
{
//! The community client kit's web component: the game's id and versions from the bundle's
//! "oconf.bar", the service URL from the user's online settings alone.
class VantorWebComponent : public vantor::WebComponent<kivra::VantorObserver>
{
public:
    VantorWebComponent();
    //! Reads "oconf.bar" and takes the service URL from the setting
    //! host::NetSettings::kCommunityService (empty without it: every request then fails at once as
    //! a network error); false (configuration left empty) when the file is missing.
    static bool LoadConfig(vantor::WebConfig& config);
};
} // namespace kivra
