// The tab bar along the bottom of the screen: one item per page (its picture, title and badge; the
// titles share one size and keep a margin from their neighbours), the selected one marked; a tap on
// an enabled item selects it and tells the owner.
#pragma once

#include "host/View.h"
#include "host/ViewController.h"

#include <functional>
#include <vector>

namespace host
{

class TabBar : public View
{
public:
    static constexpr float kHeight = 49.0f;
    TabBar();

    const char* kind() const override { return "tabbar"; }
    //! The pages whose items are shown (not owned); an empty list empties the bar.
    void setViewControllers(const std::vector<ViewController*>& pages);
    const std::vector<ViewController*>& viewControllers() const { return m_pages; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    //! Called when a tap selects an item.
    void setOnSelect(std::function<void(int)> onSelect) { m_onSelect = std::move(onSelect); }

    bool handlesTouches() const override { return true; }
    void touchEnded(float x, float y, bool cancelled) override;
    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

private:
    std::vector<ViewController*> m_pages;
    int m_selected = 0;
    std::function<void(int)> m_onSelect;
};

} // namespace host
