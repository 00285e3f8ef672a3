// One frame of the PDA with a mail open, on the null driver: the mail's text and objectives rebuilt
// and measured, the acceptability checks and the drawing of the list behind it. The content is the
// generator's, written into a temporary bundle first. Goal: well under 0.5 ms a frame.
#include "ASprite.h"
#include "GeneratedGame.h"
#include "Menus/GSPDA.h"
#include "Progress/ProgressData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The generator's options: the PDA's sprites, the species pictures, fonts, strings and missions.
std::string PdaContent()
{
    std::string sprites = "84,109,110,139,140,144";
    for (int id = 32; id <= 49; ++id)
        sprites += "," + std::to_string(id);
    for (int id = 90; id <= 104; ++id)
        sprites += "," + std::to_string(id);
    return " --only sprites:" + sprites + " --only fonts --only strings --only missions";
}

//! The game over a generated bundle with two mails in the inbox and the PDA open on the second.
struct OpenMail
{
    OpenMail()
    {
        AnglecrestGame* game = m_bundle.game;
        if (!game)
            return;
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

    GeneratedGame m_bundle{PdaContent()};
    GSPDA* pda = nullptr;
    bool ready = false;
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
        open.pda->Render(open.m_bundle.game);
        benchmark::DoNotOptimize(open.pda->m_contentHeight);
    }
}
BENCHMARK(BM_OpenMailFrame)->Unit(benchmark::kMicrosecond);
} // namespace
