// The observers of the online kit's web components: the leaderboard kit's VantorObserver (the game's
// online manager) and the community client's kivra::VantorObserver (every client screen), which
// also receives menu clicks and the chat layer's events. A component calls exactly one of the four
// request operations for each request it finishes.
#pragma once

class VantorObserver
{
public:
    virtual void OnNetworkError() = 0;
    virtual void OnRequestTimeout(int functionId) = 0;
    //! reply points at the success data left after the tokens the component read; valid only
    //! during the call (null with length 0 for a configuration taken from the saved file).
    virtual void OnRequestSuccess(int functionId, char* reply, int length) = 0;
    virtual void OnRequestFailure(int functionId, int code) = 0;
    virtual void OnDownloadError(int) {}
    virtual ~VantorObserver() = default;
};

namespace kivra
{
class VantorObserver
{
public:
    virtual void OnMenuItemClicked(int itemId) = 0;
    virtual void OnNetworkError() = 0;
    virtual void OnRequestTimeout(int functionId) = 0;
    virtual void OnRequestSuccess(int functionId, char* reply, int length) = 0;
    virtual void OnRequestFailure(int functionId, int code) = 0;
    virtual void OnChatConnected() = 0;
    virtual void OnChatDisconnect(int reason) = 0;
    virtual void OnChatRoster(const char*, const char*, const char*, int) = 0;
    virtual void OnChatRosterPresence(const char*, const char*, const char*, int) = 0;
    virtual void OnChatSession(char*) = 0;
    virtual void OnChatMessage(char*, char*) = 0;
    virtual void OnChatAddBuddy(const char*) = 0;
    virtual void OnChatRemoveBuddy(const char*) = 0;
    virtual void OnChatBuddyRequest(const char*, const char*) = 0;
    virtual void OnChatRoomInvitation(const char*, const char*, const char*, const char*, const char*) = 0;
    virtual void OnChatRoomMessage(const char*, const char*, const char*) = 0;
    virtual void OnChatRoomFound(const char*, const char*) = 0;
    virtual void OnChatRoomPresence(const char*, const char*, int) = 0;
    virtual void OnChatRoomInvitationDecline(const char*, const char*, const char*) = 0;
    virtual void OnChatRoomConfigResult(const char*, bool) = 0;

protected:
    // Screens are deleted through their own type, never through the observer.
    ~VantorObserver() = default;
};
} // namespace kivra
