// A stack of pages that shows its top page's view; pushing and popping finish at once (there is
// no animation), and the pages hear that they appear and disappear. The stack shares ownership
// of the pages it shows.
#pragma once

#include "host/ViewController.h"

#include <vector>

namespace host
{

class NavigationStack : public ViewController
{
public:
    NavigationStack();

    void setNavigationBarHidden(bool hidden) { m_barHidden = hidden; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void push(const std::shared_ptr<ViewController>& page, bool animated);
    //! Pops the top page unless it is the root; returns it (null when nothing was popped).
    std::shared_ptr<ViewController> pop(bool animated);
    void popToRoot(bool animated);
    ViewController* top() const { return m_pages.empty() ? nullptr : m_pages.back().get(); }
    size_t depth() const { return m_pages.size(); }
    ViewController* page(size_t i) const { return i < m_pages.size() ? m_pages[i].get() : nullptr; }

private:
    void show(ViewController* page);

    std::vector<std::shared_ptr<ViewController>> m_pages;
    bool m_barHidden = false;
};

} // namespace host
