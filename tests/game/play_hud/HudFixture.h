// The play state on its own with an angler whose line ends at a chosen lure position, fonts that
// record what they draw instead of drawing, and touch 0 driven by the test.
#pragma once

#include "Actors/FishingLine.h"
#include "CFont.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "support/PlayStateObject.h"
#include "support/VirtualClock.h"

#include <memory>
#include <string>
#include <vector>

namespace hud_test
{
//! One text drawn by a recording font.
struct Drawn
{
    int font;
    std::wstring text;
    int x, y, anchor, alpha;
};

//! A font that records every text it is asked to draw; every character is 10 pixels wide.
class RecordingFont : public CFont
{
public:
    RecordingFont(int id, std::vector<Drawn>& log) : CFont(0, CFontPalette()), m_id(id), m_log(log) {}
    void DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int, int, int, bool, bool,
                    EXT_DRAW_INFO*) override
    {
        m_log.push_back({m_id, text.c_str(), x, y, anchor, alpha});
    }
    void DrawPage(const irr::core::stringw& text, int x, int y, int, int anchor, bool, int alpha,
                  EXT_DRAW_INFO*) override
    {
        m_log.push_back({m_id, text.c_str(), x, y, anchor, alpha});
    }
    int GetStringLength(const irr::core::stringw& text) override { return 10 * static_cast<int>(text.size()); }
    void SetLineSpacing(int spacing) override { lineSpacing = spacing; }
    int lineSpacing = 0;

private:
    int m_id;
    std::vector<Drawn>& m_log;
};

enum Language
{
    EN = 0,
    FR = 1,
    DE = 2,
    ES = 3,
    IT = 4,
    JA = 5,
    KO = 6,
    SC = 7
};

inline std::wstring Id(int id)
{
    return L"[" + std::to_wstring(id) + L"]";
}

class HudTest : public test_support::PlayStateFixture
{
protected:
    static constexpr int kStrings = 900;

    void SetUp() override
    {
        for (int id = 0; id < kStrings; ++id)
            game->SetString(id, Id(id).c_str());
        for (int id = 0; id < 10; ++id)
        {
            m_fonts.emplace_back(new RecordingFont(id, drawn));
            game->AddFont(id, m_fonts.back().get());
        }
        player = new CPlayer();
        CSingletonFast<CPlayer>::s_instance = player;
        line = new FishingLine();
        player->m_fishingLine = line;
        play->m_player = player;
        progress = ProgressData::GetInstance();
    }

    void TearDown() override
    {
        for (int id = 0; id < 10; ++id)
            game->AddFont(id, nullptr);
        player->m_fishingLine = nullptr;
        line->drop();
        GSGame::m_underWater = false;
        progress->m_missionActive = 0;
        for (int32_t& index : progress->m_currentMission)
            index = -1;
        ReleaseTouch();
    }

    //! A finger put down and lifted at (x, y): touch 0, released, until ReleaseTouch.
    void Release(int x, int y)
    {
        ReleaseTouch();
        CControlManager* input = CControlManager::GetInstance();
        input->OnTouchDown(x, y, &m_finger);
        input->OnTouchUp(x, y, &m_finger);
    }
    //! The end of the frame: lifted fingers are forgotten.
    void ReleaseTouch() { CControlManager::GetInstance()->OnUpdate(0); }

    //! The texts drawn with one font.
    std::vector<Drawn> With(int font) const
    {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn)
            if (d.font == font)
                found.push_back(d);
        return found;
    }

    //! The first text drawn that equals text, or null.
    const Drawn* Find(const std::wstring& text) const
    {
        for (const Drawn& d : drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }

    std::vector<Drawn> drawn;
    std::vector<std::unique_ptr<RecordingFont>> m_fonts;
    CPlayer* player = nullptr;
    FishingLine* line = nullptr;
    ProgressData* progress = nullptr;
    int m_finger = 0;
};
} // namespace hud_test
