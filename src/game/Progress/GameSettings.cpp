#include "Progress/GameSettings.h"

#include "AnglecrestGame.h" // the game's name for the settings file

GameSettings::GameSettings() : m_postEffect(0), m_musicChoice(0), m_musicTrack(0), m_reelSide(0), m_vibration(0) {}

irr::core::string<char> GameSettings::GetFileName()
{
    return irr::core::string<char>((AnglecrestGame::kName + std::string(".cfg")).c_str());
}

void GameSettings::SetInitialValues()
{
    m_musicChoice = 0;
    m_postEffect = 0;
    m_reelSide = 0;
    m_vibration = 0;
}

void GameSettings::InitializeStoreable()
{
    // The file's field order; the integer is stored as the machine holds it (little-endian here).
    AddMemToStorage(&m_musicChoice, 4);
    AddMemToStorage(&m_postEffect, 1);
    AddMemToStorage(&m_reelSide, 1);
    AddMemToStorage(&m_vibration, 1);
}
