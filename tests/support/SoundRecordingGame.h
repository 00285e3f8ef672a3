// A game whose sound manager calls are recorded, in order, before they go on: the ids, loops and
// delays that play asks for. Game is the game class (the framework's sound manager is its base).
#pragma once

#include <string>
#include <vector>

namespace test_support
{

struct SoundCall
{
    //! "PlaySound", "QueueSound" or "StopSound".
    std::string kind;
    unsigned int id;
    bool loop;
    int delayMs;
};

template <class Game> class SoundRecordingGame : public Game
{
public:
    void PlaySound(unsigned int id, bool loop) override
    {
        m_sounds.push_back({"PlaySound", id, loop, 0});
        Game::PlaySound(id, loop);
    }

    void QueueSound(unsigned int id, int delayMs, bool loop, bool managed) override
    {
        m_sounds.push_back({"QueueSound", id, loop, delayMs});
        Game::QueueSound(id, delayMs, loop, managed);
    }

    void StopSound(unsigned int id) override
    {
        m_sounds.push_back({"StopSound", id, false, 0});
        Game::StopSound(id);
    }

    //! The ids of the calls of that kind, in order.
    std::vector<unsigned int> Ids(const std::string& kind) const
    {
        std::vector<unsigned int> ids;
        for (const SoundCall& call : m_sounds)
            if (call.kind == kind)
                ids.push_back(call.id);
        return ids;
    }

    std::vector<SoundCall> m_sounds;
};

} // namespace test_support
