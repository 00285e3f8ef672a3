// STAND-IN: see ProgressData.h.
#include "ProgressData.h"

#include "SaveData.h"

#include <cstdint>

namespace
{
const char* const kFile = "progress.dat";
} // namespace

// Hint 343 is the first valid hint id; -1 marks each of the five locations as having no accepted
// mission.
ProgressData::ProgressData() : m_loadingHint(343), m_unreadMail(0), m_missionPaused(false)
{
    for (int& mission : m_currentMission)
        mission = -1;
}

void ProgressData::LoadProgress()
{
    FILE* file = SaveData::OpenFile(kFile, "rb", true);
    if (!file)
        return;
    // Layout: the unread-mail byte, then the hint as a little-endian 32-bit integer.
    unsigned char bytes[5];
    if (std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes))
    {
        m_unreadMail = bytes[0];
        const int32_t hint =
            static_cast<int32_t>(bytes[1] | bytes[2] << 8 | bytes[3] << 16 | static_cast<uint32_t>(bytes[4]) << 24);
        // A hint outside 343 to 357 is ignored and the current one is kept.
        if (hint >= 343 && hint <= 357)
            m_loadingHint = hint;
    }
    SaveData::CloseFile(file);
}

void ProgressData::SaveGameProgress(bool)
{
    FILE* file = SaveData::OpenFile(kFile, "wb", true);
    if (!file)
        return;
    const uint32_t hint = static_cast<uint32_t>(m_loadingHint);
    // The same five-byte layout that LoadProgress reads.
    const unsigned char bytes[5] = {m_unreadMail, static_cast<unsigned char>(hint),
                                    static_cast<unsigned char>(hint >> 8), static_cast<unsigned char>(hint >> 16),
                                    static_cast<unsigned char>(hint >> 24)};
    std::fwrite(bytes, 1, sizeof(bytes), file);
    SaveData::CloseFile(file);
}
