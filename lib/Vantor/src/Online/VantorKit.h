// The online kit exists in two configurations built from the same sources: the community client's
// kit and the leaderboards' kit. A VantorKit holds one configuration's differences (its profile)
// and the state each configuration keeps for itself: its open-file table and its host cache.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

class VantorKit
{
public:
    //! What sets the two configurations apart.
    struct Profile
    {
        bool padFullGroups;       //!< the encoder adds 'a' after a text whose length is a multiple of 3
        int sendPieceBytes;       //!< 0: the request goes out in one send; else at most this much a frame
        bool closeEndsReply;      //!< the server's close delivers what arrived (decoded as chunks when unsized)
        bool acceptLowerCaseLength; //!< "Content-length" is read when "Content-Length" is absent
        bool timedPost;           //!< POST requests fall under the request time-out
        int keepAliveSeconds;     //!< interval of the logged-in keep-alive
        bool debugOutput;         //!< QV_DEBUG_OUT prints to standard output
    };

    //! Looks up name; true with its IPv4 address in dotted form. Runs on a lookup thread.
    using Resolver = std::function<bool(const std::string& name, std::string& address)>;

    static constexpr int kFileSlots = 8;
    static constexpr int kCacheEntries = 4;

    static VantorKit& Client();
    static VantorKit& Leaderboard();

    const Profile& profile() const { return m_profile; }

    //! Files: a handle is the slot index plus 1; 0 is no file.
    int OpenFile(const char* path, const char* mode);
    FILE* File(int handle) const;
    void CloseFile(int handle);

    //! The host cache shared by this configuration's sockets; safe to use from lookup threads.
    bool FindHost(const std::string& name, std::string& address) const;
    //! Adds name unless it is already there or the cache is full (a fifth host is never kept).
    void AddHost(const std::string& name, const std::string& address);
    void ClearHosts();

    //! The resolver lookup threads use (getaddrinfo unless replaced, e.g. by a test's script).
    void SetResolver(Resolver resolver);
    Resolver GetResolver() const;

    //! Prints when the profile asks for debug output.
    void DebugOut(const char* text) const;

private:
    explicit VantorKit(const Profile& profile);

    Profile m_profile;
    FILE* m_files[kFileSlots] = {};

    struct HostEntry
    {
        std::string name;
        std::string address;
    };
    mutable std::mutex m_hostMutex;
    HostEntry m_hosts[kCacheEntries];
    int m_hostCount = 0;
    Resolver m_resolver;
};
