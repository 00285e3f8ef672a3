// The application's audio session: its category, whether it is active, and whether another
// program is playing audio. Nothing is performed: each call is recorded and the state kept, and
// tests read the record. Process-wide and safe to use from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{

//! A four-character code as the platform packs it: the first character in the top byte
//! ('ambi' for the ambient category).
constexpr uint32_t fourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

struct AudioSessionEntry
{
    std::string kind;
    std::string detail;
};

class AudioSession
{
public:
    //! Kind "initialize".
    static void initialize();

    //! Kind "category", detail the four characters ("ambi"). 0 until set.
    static void setCategory(uint32_t category);
    static uint32_t category();

    //! Kind "active", detail "on" or "off".
    static void setActive(bool active);
    static bool isActive();

    //! Whether another program is playing audio: a setting, false by default. Asking is recorded
    //! (kind "other-audio", detail "yes" or "no").
    static bool otherAudioIsPlaying();
    static void setOtherAudioPlaying(bool playing);

    //! Every entry so far, oldest first.
    static std::vector<AudioSessionEntry> entries();

    //! The details of the entries of one kind, oldest first.
    static std::vector<std::string> details(const std::string& kind);

    //! Forgets the entries and the state (no category, inactive, no other audio).
    static void clear();
};

} // namespace host
