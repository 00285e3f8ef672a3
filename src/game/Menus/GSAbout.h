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
    //! Where the text starts, and the lowest it can be pulled: the bottom of its window, which keeps
    //! clear of the screen's lower edge.
    static constexpr float kStartY = 300.0f;
    //! The text's width in pixels.
    static constexpr int kTextWidth = 380;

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
