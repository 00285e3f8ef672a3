// The game over a bundle the content generator writes into a temporary folder, on the null driver,
// with its sprite, string and sound definitions, fonts and HUD: the set-up of the benchmarks that
// run the game's screens. Needs ANGLECREST_CONTENT_GENERATOR.
#pragma once

#include "AnglecrestGame.h"
#include "Packs/CSoundPackDef.h"
#include "Packs/CSpriteDef.h"
#include "Packs/CStringPackDef.h"
#include "CVavorivo.h"
#include "Device.h"
#include "Packs/GameFonts.h"
#include "HUD/HUD.h"
#include "host/Folders.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

struct GeneratedGame
{
    //! Writes the bundle with the generator's options (such as " --only fonts"), moves into it and
    //! makes the game; `game` stays null when any step fails.
    explicit GeneratedGame(const std::string& only)
    {
        char folder[] = "/tmp/bench_game_XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_cwd = cwd;
        const std::string command =
            std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + m_folder + only + " > /dev/null";
        if (std::system(command.c_str()) != 0 || chdir(m_folder.c_str()) != 0)
            return;
        host::Folders::setDocuments(m_folder + "/Documents");
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
        if (!CVavorivo::Init(parameters))
            return;
        Device::s_instance = new Device();
        game = new AnglecrestGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        game->CSpriteHandler::Init(new CSpriteDef());
        game->CStringManager::Init(new CStringPackDef());
        // The sound manager keeps its definition without owning it.
        static CSoundPackDef s_sounds;
        game->CSoundManager::Init(&s_sounds);
        GameFonts::AddFonts(*game);
        GameFonts::AddCharMaps(*game, true);
        CSingletonFast<HUD>::s_instance = new HUD();
    }

    ~GeneratedGame()
    {
        delete game;
        delete CSingletonFast<HUD>::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        CVavorivo::Release();
        host::Folders::setDocuments("");
        if (!m_cwd.empty() && chdir(m_cwd.c_str()) != 0)
            return;
        if (!m_folder.empty())
            std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    GeneratedGame(const GeneratedGame&) = delete;
    GeneratedGame& operator=(const GeneratedGame&) = delete;

    AnglecrestGame* game = nullptr;
    std::string m_folder;
    std::string m_cwd;
};
