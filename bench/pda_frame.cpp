// One frame of the PDA with a mail open, on the null driver: the mail's text and objectives rebuilt
// and measured, the acceptability checks and the drawing of the list behind it. The content is the
// generator's, written into a temporary bundle first. Goal: well under 0.5 ms a frame.
#include "AnglecrestGame.h"
#include "ASprite.h"
#include "CSoundPackDef.h"
#include "CStringPackDef.h"
#include "CSpriteDef.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameFonts.h"
#include "HUD/HUD.h"
#include "Menus/GSPDA.h"
#include "ProgressData.h"
#include "host/Folders.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
//! The game over a generated bundle with two mails in the inbox and the PDA open on the second.
struct OpenMail
{
    OpenMail()
    {
        char folder[] = "/tmp/pda_frame_XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_cwd = cwd;
        std::string sprites = "84,109,110,139,140,144";
        for (int id = 32; id <= 49; ++id)
            sprites += "," + std::to_string(id);
        for (int id = 90; id <= 104; ++id)
            sprites += "," + std::to_string(id);
        const std::string command = std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + m_folder +
                                    " --only sprites:" + sprites +
                                    " --only fonts --only strings --only missions > /dev/null";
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
        ProgressData* progress = ProgressData::GetInstance();
        progress->LoadMissions();
        progress->AddMail(1, 0);
        progress->AddMail(4, 9);
        game->SetSpriteNeeded(GSPDA::kButtonSprite, true);
        game->RefreshSprites();
        pda = new GSPDA();
        game->PushState(pda);
        pda->m_rowButtons[1]->m_clicked = true;
        pda->Update(game, 16);
        // The opening animation is over.
        ASprite* mail = game->GetLoadedSprite(GSPDA::kMailSprite);
        mail->m_anims[0].current = mail->m_anims[0].aframeCount - 1;
        ready = pda->Page() == GSPDA::PAGE_MAIL;
    }

    ~OpenMail()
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

    AnglecrestGame* game = nullptr;
    GSPDA* pda = nullptr;
    bool ready = false;
    std::string m_folder;
    std::string m_cwd;
};

void BM_OpenMailFrame(benchmark::State& state)
{
    OpenMail open;
    if (!open.ready)
    {
        state.SkipWithError("the PDA could not be set up");
        return;
    }
    for (auto _ : state)
    {
        open.pda->Render(open.game);
        benchmark::DoNotOptimize(open.pda->m_contentHeight);
    }
}
BENCHMARK(BM_OpenMailFrame)->Unit(benchmark::kMicrosecond);
} // namespace
