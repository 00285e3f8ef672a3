/*
 * Keeps an in-memory audio session: a category, an active flag, an other-audio flag and a log of
 * the calls made, all in one process-wide state behind one mutex. Setters and the other-audio
 * query append an entry of kind and detail. entries() and details() copy the log out, and clear()
 * empties it and restores the defaults.
 */
#include "host/AudioSession.h"

#include <mutex>

namespace host
{

namespace
{

struct SessionState
{
    std::mutex mutex;
    std::vector<AudioSessionEntry> entries;
    uint32_t category = 0;
    bool active = false;
    bool otherAudio = false;
};

// The state is created on first use and lives until the process ends, so every call shares one log
// and one mutex.
SessionState& sessionState()
{
    static SessionState s;
    return s;
}

// Writes the code as four characters, most significant byte first, and shows a byte outside
// printable ASCII (0x20 to 0x7E) as '?'; for example, a 0x0A byte in any place gives '?'.
std::string codeText(uint32_t code)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
    {
        const char c = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
        text[i] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

} // namespace

void AudioSession::initialize()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.push_back({"initialize", ""});
}

void AudioSession::setCategory(uint32_t category)
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.category = category;
    s.entries.push_back({"category", codeText(category)});
}

uint32_t AudioSession::category()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.category;
}

void AudioSession::setActive(bool active)
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.active = active;
    s.entries.push_back({"active", active ? "on" : "off"});
}

bool AudioSession::isActive()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.active;
}

bool AudioSession::otherAudioIsPlaying()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Each query is logged with the answer it gave.
    s.entries.push_back({"other-audio", s.otherAudio ? "yes" : "no"});
    return s.otherAudio;
}

void AudioSession::setOtherAudioPlaying(bool playing)
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // This is not logged: it only sets the answer that later otherAudioIsPlaying calls report and
    // record.
    s.otherAudio = playing;
}

std::vector<AudioSessionEntry> AudioSession::entries()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Returns a copy taken under the lock, so later calls do not change what the caller holds.
    return s.entries;
}

std::vector<std::string> AudioSession::details(const std::string& kind)
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out;
    // The details come back in logging order, and the result is empty when no entry has the kind.
    for (const AudioSessionEntry& e : s.entries)
        if (e.kind == kind)
            out.push_back(e.detail);
    return out;
}

void AudioSession::clear()
{
    SessionState& s = sessionState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    s.category = 0;
    s.active = false;
    s.otherAudio = false;
}

} // namespace host
