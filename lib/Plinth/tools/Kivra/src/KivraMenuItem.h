// A touchable element of a client screen: a rectangle of the landscape screen with an id, an
// optional title and a normal and a pressed picture. A click goes to the item's observer.
#pragma once

#include "KivraTypes.h"

namespace kivra
{
class VantorObserver;
}
class KivraStateHandler;

class KivraMenuItem
{
public:
    //! A picture: frame of the root's sprite at (x, y); a negative sprite or frame counts as none.
    struct Picture
    {
        int sprite;
        int frame;
        int x;
        int y;
    };

    //! The root's sprites and fonts.
    static constexpr int kSprites = 2;
    static constexpr int kFonts = 14;
    //! The menu sprite's check box frames.
    static constexpr int kTickedFrame = 16;
    static constexpr int kUntickedFrame = 17;

    KivraMenuItem(kivra::VantorObserver* observer, int id, const kivra::_TouchRect& rect, const char* title);
    ~KivraMenuItem();
    KivraMenuItem(const KivraMenuItem&) = delete;
    KivraMenuItem& operator=(const KivraMenuItem&) = delete;

    void OnClicked();
    const kivra::_TouchRect& GetRect() const { return m_rect; }
    int GetId() const { return m_id; }
    bool IsEnable() const { return m_enabled != 0; }
    bool IsVisible() const { return m_visible != 0; }
    bool IsHighlighted() const { return m_highlighted != 0; }
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted ? 1 : 0; }
    //! Changes the enabled flag only while the item is visible.
    void SetEnable(bool enable);
    //! Sets visible and enabled together.
    void SetVisible(bool visible);
    //! spacing -1 keeps the font's own line spacing; a negative font is ignored.
    void SetFont(int font, int spacing);
    //! The page width changes only for a width above 0.
    void SetTitlePos(int x, int y, int anchor, int width);
    //! Null is ignored.
    void SetTitle(const char* title);
    const char* GetTitle() const { return m_title; }
    void SetPic(int sprite, int frame, int x, int y);
    void SetSelPic(int sprite, int frame, int x, int y);
    //! A check box's picture: frame 16 ticked, 17 unticked, at the item's own corner.
    void SetCheckBox(bool ticked);
    //! The picture drawn while not pressed; null without one.
    const Picture* GetPic() const { return m_picture; }

    //! Draws the picture (the pressed one while highlighted, when there is one) and the title.
    void Repaint(KivraStateHandler* handler);

private:
    static void setPicture(Picture*& picture, int sprite, int frame, int x, int y);
    static bool present(const Picture* picture) { return picture && picture->sprite >= 0 && picture->frame >= 0; }

    kivra::_TouchRect m_rect;
    kivra::VantorObserver* m_observer;
    char* m_title = nullptr;
    int m_titleX;
    int m_titleY;
    int m_titleAnchor = 3;
    int m_titleWidth;
    unsigned char m_highlighted = 0;
    unsigned char m_enabled = 1;
    unsigned char m_visible = 1;
    int m_id;
    int m_font = 2;
    int m_lineSpacing = -1;
    Picture* m_picture = nullptr;
    Picture* m_selPicture = nullptr;
};
