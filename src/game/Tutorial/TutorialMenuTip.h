// A tip of the maps' own tutorial: a text box in the middle of the screen and, optionally, a
// highlighted button (with its icon and label) that blinks 400 ms on, 400 ms off to show where to
// touch. The caller owns the button, sprite and font; the tip owns its text box.
#pragma once

#include "HUD/HUD.h"

class ASprite;
class CFont;

class TutorialMenuTip
{
public:
    //! Without a text for a negative stringId; the button, sprite and font may be null.
    TutorialMenuTip(int stringId, HUD::Button* button, ASprite* sprite, int frame, CFont* font, int labelStringId);
    //! Removes the text box from the HUD.
    ~TutorialMenuTip();
    TutorialMenuTip(const TutorialMenuTip&) = delete;
    TutorialMenuTip& operator=(const TutorialMenuTip&) = delete;
    //! The text box, then in the lit half of each 800 ms (and not while the game is paused) the
    //! button, its icon and its label.
    void Render();

    HUD::TextBox* m_textBox;
    HUD::Button* m_button;
    ASprite* m_sprite;
    int m_frame;
    CFont* m_font;
    int m_labelStringId;
};
