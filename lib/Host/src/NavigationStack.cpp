/*
 * Keeps a stack of page controllers and shows only the top page's view, sending each page its
 * appear and disappear calls in will-then-did order around the switch.
 */
#include "host/NavigationStack.h"

namespace host
{

NavigationStack::NavigationStack()
{
    view()->setFrame({0.0f, 0.0f, 320.0f, 480.0f});
}

void NavigationStack::show(ViewController* page)
{
    // Iterates over a copy because removeFromSuperview changes the list of subviews.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(view()->subviews()))
        sub->removeFromSuperview();
    if (page)
        view()->addSubview(page->view());
}

void NavigationStack::push(const std::shared_ptr<ViewController>& page, bool animated)
{
    if (!page)
        return;
    ViewController* old = top();
    if (old)
        old->viewWillDisappear(animated);
    page->viewWillAppear(animated);
    m_pages.push_back(page);
    page->setNavigationStack(this);
    show(page.get());
    if (old)
        old->viewDidDisappear(animated);
    page->viewDidAppear(animated);
}

std::shared_ptr<ViewController> NavigationStack::pop(bool animated)
{
    // The root page is never popped; with one page or none, this returns null.
    if (m_pages.size() < 2)
        return nullptr;
    std::shared_ptr<ViewController> popped = m_pages.back();
    ViewController* below = m_pages[m_pages.size() - 2].get();
    popped->viewWillDisappear(animated);
    below->viewWillAppear(animated);
    m_pages.pop_back();
    // The popped page goes back to the caller and is no longer tied to this stack.
    popped->setNavigationStack(nullptr);
    show(below);
    popped->viewDidDisappear(animated);
    below->viewDidAppear(animated);
    return popped;
}

void NavigationStack::popToRoot(bool animated)
{
    while (m_pages.size() > 1)
        pop(animated);
}

} // namespace host
