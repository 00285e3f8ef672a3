/*
 * Creates the two configurations' VantorKit instances on first use and keeps each one's own state:
 * a table of open files addressed by slot-plus-one handles, a four-entry host cache under a mutex,
 * and the resolver lookup threads fetch. The default resolver takes the first IPv4 address
 * getaddrinfo returns.
 */
#include "VantorKit.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace
{
bool LookUpByName(const std::string& name, std::string& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr;
    freeaddrinfo(found);
    if (ok)
        address = text;
    return ok;
}
} // namespace

VantorKit& VantorKit::Client()
{
    // Values follow Profile's field order. The client sends the request in one piece, times POSTs
    // and keeps alive every 50 seconds. The leaderboard kit pads, sends 2048 bytes a frame, ends
    // replies on close, accepts "Content-length", keeps alive every 90 seconds and prints.
    static VantorKit kit(Profile{false, 0, false, false, true, 50, false});
    return kit;
}

VantorKit& VantorKit::Leaderboard()
{
    static VantorKit kit(Profile{true, 2048, true, true, false, 90, true});
    return kit;
}

VantorKit::VantorKit(const Profile& profile) : m_profile(profile), m_resolver(LookUpByName) {}

int VantorKit::OpenFile(const char* path, const char* mode)
{
    for (int i = 0; i < kFileSlots; ++i)
    {
        // The first free slot is taken. A failed fopen leaves it free and gives 0, as do eight
        // occupied slots.
        if (m_files[i])
            continue;
        m_files[i] = path && mode ? std::fopen(path, mode) : nullptr;
        return m_files[i] ? i + 1 : 0;
    }
    return 0;
}

FILE* VantorKit::File(int handle) const
{
    // Handles outside 1–8 map to null, so CloseFile on 0 or a closed handle does nothing.
    return handle >= 1 && handle <= kFileSlots ? m_files[handle - 1] : nullptr;
}

void VantorKit::CloseFile(int handle)
{
    if (FILE* file = File(handle))
    {
        std::fclose(file);
        m_files[handle - 1] = nullptr;
    }
}

bool VantorKit::FindHost(const std::string& name, std::string& address) const
{
    std::lock_guard<std::mutex> lock(m_hostMutex);
    for (int i = 0; i < m_hostCount; ++i)
        if (m_hosts[i].name == name)
        {
            address = m_hosts[i].address;
            return true;
        }
    return false;
}

void VantorKit::AddHost(const std::string& name, const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_hostMutex);
    // A repeated name keeps its first address.
    for (int i = 0; i < m_hostCount; ++i)
        if (m_hosts[i].name == name)
            return;
    if (m_hostCount < kCacheEntries)
        m_hosts[m_hostCount++] = HostEntry{name, address};
}

void VantorKit::ClearHosts()
{
    std::lock_guard<std::mutex> lock(m_hostMutex);
    for (HostEntry& entry : m_hosts)
        entry = HostEntry{};
    m_hostCount = 0;
}

void VantorKit::SetResolver(Resolver resolver)
{
    std::lock_guard<std::mutex> lock(m_hostMutex);
    // An empty resolver restores the getaddrinfo lookup.
    m_resolver = resolver ? std::move(resolver) : Resolver(LookUpByName);
}

VantorKit::Resolver VantorKit::GetResolver() const
{
    std::lock_guard<std::mutex> lock(m_hostMutex);
    // A copy is returned, so the caller runs it outside the lock.
    return m_resolver;
}

void VantorKit::DebugOut(const char* text) const
{
    if (m_profile.debugOutput && text)
    {
        std::printf("%s", text);
        std::fflush(stdout);
    }
}
