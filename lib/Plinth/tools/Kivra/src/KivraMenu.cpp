/*
 * Manages one menu's items: the menu creates and owns them, places them relative to its offset and
 * selects them by touch events. HandleEvent sets the selection and whether a finger holds it,
 * Update counts frames for the selection each frame, and whichever of them runs once the finger is
 * up and more than kPressFrames frames are counted reports the click through click.
 */
#include "KivraMenu.h"

#include "KivraMenuItem.h"

KivraMenu::KivraMenu(int x, int y) : m_x(x), m_y(y) {}

KivraMenu::~KivraMenu()
{
    RemoveAll();
}

void KivraMenu::AddMenuItem(kivra::VantorObserver* observer, int id, const char* title, const kivra::_TouchRect& rect)
{
    if (m_count >= kMaxItems)
        return;
    kivra::_TouchRect shifted = rect;
    // The offset sum is narrowed to int16_t like the rectangle's fields.
    shifted.x = static_cast<int16_t>(rect.x + m_x);
    shifted.y = static_cast<int16_t>(rect.y + m_y);
    m_items[m_count++] = new KivraMenuItem(observer, id, shifted, title);
}

KivraMenuItem* KivraMenu::GetItem(int index) const
{
    // Checked against the slot array, not the count, so indices from the count up to 9 give null.
    return index >= 0 && index < kSlots ? m_items[index] : nullptr;
}

KivraMenuItem* KivraMenu::GetItemById(int id) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i]->GetId() == id)
            return m_items[i];
    return nullptr;
}

void KivraMenu::RemoveAll()
{
    for (auto& item : m_items)
    {
        delete item;
        item = nullptr;
    }
    m_count = 0;
    m_selected = -1;
    m_pressed = 0;
}

void KivraMenu::click()
{
    // Highlight, selection and counter are cleared before the observer is told, so a later Update
    // finds no selection to count; m_counter back at -1 makes a later selection's first Update
    // count 0.
    KivraMenuItem* item = m_items[m_selected];
    item->SetHighlighted(false);
    m_selected = -1;
    m_counter = -1;
    item->OnClicked();
}

bool KivraMenu::HandleEvent(const kivra::_event& event)
{
    const kivra::_TouchPoint point = {event.x, event.y};
    if (event.type == kivra::EVENT_PRESS || event.type == kivra::EVENT_HELD)
    {
        m_selected = -1;
        bool hit = false;
        // Every item is unhighlighted and tested; when enabled items overlap the point, the last
        // one in order stays selected.
        for (int i = 0; i < m_count; ++i)
        {
            KivraMenuItem* item = m_items[i];
            item->SetHighlighted(false);
            if (item->IsEnable() && item->GetRect().Contain(point))
            {
                item->SetHighlighted(true);
                m_selected = i;
                m_pressed = 1;
                hit = true;
            }
        }
        return hit;
    }
    if (event.type == kivra::EVENT_RELEASE)
    {
        m_pressed = 0;
        if (m_selected < 0 || !m_items[m_selected]->GetRect().Contain(point))
            return false;
        // Example: released after six Updates (counter 5) the click waits; the next Update raises
        // the counter to 6 and clicks.
        if (m_counter > kPressFrames)
            click();
        return true;
    }
    return false;
}

int KivraMenu::Update()
{
    if (m_selected < 0)
        return 0;
    ++m_counter;
    // While a finger holds the item, or until the count passes kPressFrames, no click is reported.
    if (m_pressed || m_counter <= kPressFrames)
        return 0;
    click();
    return 1;
}

void KivraMenu::Repaint(KivraStateHandler* handler)
{
    for (int i = 0; i < m_count; ++i)
        m_items[i]->Repaint(handler);
}
