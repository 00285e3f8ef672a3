// The modal box of the client's screens: a notice, or a yes/no question whose answer buttons come
// as a ready-made menu (1792 yes, 1793 no) that the screen draws and feeds itself.
#pragma once

#include <cstdint>

class KivraMenu;
class KivraStateHandler;
namespace kivra
{
class VantorObserver;
}

class CKivraMessageBox
{
public:
    static constexpr int kYesId = 1792;
    static constexpr int kNoId = 1793;

    //! A plain box at (99, 85) sized 280 x 150; the texts are copied (null: none).
    CKivraMessageBox(const char* title, const char* text);
    virtual ~CKivraMessageBox();
    CKivraMessageBox(const CKivraMessageBox&) = delete;
    CKivraMessageBox& operator=(const CKivraMessageBox&) = delete;

    //! Null is ignored.
    void SetTitle(const char* title);
    //! Null is ignored; the box turns plain again.
    void SetText(const char* text);
    //! 0 plain (y 85, 280 x 150), otherwise a confirm box (y 75, 280 x 165).
    void SetButtonType(int confirm);
    bool IsConfirm() const { return m_confirm != 0; }
    const char* GetText() const { return m_text; }
    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    int16_t GetWidth() const { return m_width; }
    int16_t GetHeight() const { return m_height; }

    //! A new menu (the caller owns it) with the no and yes buttons.
    static KivraMenu* GenerateConfirmMenu(kivra::VantorObserver* observer);

    //! Draws the box above everything drawn before in this frame, over a half-dark veil.
    void Repaint(KivraStateHandler* handler);

private:
    char* m_text = nullptr;
    char* m_title = nullptr;
    unsigned char m_confirm = 0;
    int16_t m_x = 99;
    int16_t m_y = 85;
    int16_t m_width = 280;
    int16_t m_height = 150;
};
