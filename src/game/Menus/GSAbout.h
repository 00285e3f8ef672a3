// The credits: a long text made of the language's credit lines, with the application version in
// it, rising slowly through a clipped window over the 3D menu background. A finger drags it up or
// down and it coasts to a stop when let go; once it has left the window it starts again from the
// bottom.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "CoreString.h"
#include "Rect.h"

#include <string>
#include <vector>

class GSAbout : public GameState
{
public:
    static constexpr int kFirstCredit = 66;
    static constexpr int kLastCredit = 217;
    //! The window the credits roll in: the body of the panel behind them, under its header band.
    static constexpr int kClipLeft = 60;
    static constexpr int kClipTop = 80;
    static constexpr int kClipRight = 420;
    static constexpr int kClipBottom = 284;
    //! Where the text starts, and the lowest it can be pulled: the bottom of its window.
    static constexpr float kStartY = static_cast<float>(kClipBottom);
    //! The text's width in pixels, inside the panel's border.
    static constexpr int kTextWidth = 340;

    GSAbout();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! The credits: each non-empty line followed by "\n", and a leading "\n" dropped.
    static irr::core::stringw BuildCredits(const std::vector<irr::core::stringw>& lines);
    //! The first "#" replaced by the version, widened character by character; later ones stay.
    static void InsertVersion(irr::core::stringw& text, const std::string& version);

    HUD::Button* m_backButton;
    float m_scrollY;
    irr::core::rect<int> m_clipRect;
    int m_scrollSpeed;
    irr::core::stringw m_text;
    int m_textHeight;
};
