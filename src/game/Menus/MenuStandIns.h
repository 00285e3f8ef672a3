// STAND-INS for what the main menu, the world map and the location map reach of work that is not
// built yet; each names the work that replaces it. The screens they stand for record their
// creation in StandInCalls() and draw nothing.
#pragma once

#include "HUD/HUD.h"
#include "StandIns.h"

#include "BaseTypes.h"

//! STAND-IN (tutorial): a tip whose text box shows while it is drawn; the blinking button comes
//! with the tutorial.
class TutorialMenuTip
{
public:
    TutorialMenuTip(int stringId, HUD::Button* button, ASprite* sprite, int frame, CFont* font, int labelStringId);
    //! Removes the text box from the HUD.
    ~TutorialMenuTip();
    TutorialMenuTip(const TutorialMenuTip&) = delete;
    TutorialMenuTip& operator=(const TutorialMenuTip&) = delete;
    //! Shows the text box, draws it and hides it again.
    void Render();

    HUD::TextBox* m_textBox;
    HUD::Button* m_button;
};
