// A group of menu items: hit-tests the frame's input event, shows the pressed item and reports a
// click to the item's observer, at the earliest six frames after the press.
#pragma once

#include "KivraTypes.h"

class KivraMenuItem;
class KivraStateHandler;
namespace kivra
{
class VantorObserver;
}

class KivraMenu
{
public:
    static constexpr int kSlots = 10;
    //! Items beyond this count are not added.
    static constexpr int kMaxItems = 9;
    //! Frames an item shows pressed before it may click.
    static constexpr int kPressFrames = 5;

    KivraMenu(int x, int y);
    ~KivraMenu();
    KivraMenu(const KivraMenu&) = delete;
    KivraMenu& operator=(const KivraMenu&) = delete;

    //! Adds an item over rect shifted by the menu's offset; nothing when 9 items are present.
    void AddMenuItem(kivra::VantorObserver* observer, int id, const char* title, const kivra::_TouchRect& rect);
    KivraMenuItem* GetItem(int index) const;
    KivraMenuItem* GetItemById(int id) const;
    int GetItemCount() const { return m_count; }
    int GetSelected() const { return m_selected; }
    void RemoveAll();

    //! A press or held event selects the enabled item under the finger; a release inside the
    //! selected item clicks it at once when it was held long enough, else leaves it to Update.
    bool HandleEvent(const kivra::_event& event);
    //! Counts frames of the selection; 1 when it reported a click.
    int Update();
    void Repaint(KivraStateHandler* handler);

private:
    //! Clears the selection and the counter and reports the click of the selected item.
    void click();

    int m_counter = -1;
    int m_x;
    int m_y;
    KivraMenuItem* m_items[kSlots] = {};
    int m_count = 0;
    int m_selected = -1;
    unsigned char m_pressed = 0;
};
