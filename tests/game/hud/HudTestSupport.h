// The game object the HUD tests draw and tap through: it keeps the strings a test gives it and logs
// the sounds it is asked to play.
#pragma once

#include "AnglecrestGame.h"

#include <string>
#include <vector>

namespace hud_test
{

class HudGame : public AnglecrestGame
{
public:
    void SetString(int id, const wchar_t* text)
    {
        if (m_strings.size() <= static_cast<size_t>(id))
            m_strings.resize(static_cast<size_t>(id) + 1);
        m_strings[static_cast<size_t>(id)] = text;
    }
    void PlaySound(unsigned int id, bool loop) override { sounds.push_back(static_cast<int>(id) * (loop ? -1 : 1)); }

    std::vector<int> sounds;
};

} // namespace hud_test
