// A page: a view, a title, a tab bar item and the calls a page hears when it is shown and hidden,
// and when the system is low on memory (every live page hears that, in the order they were made).
#pragma once

#include "host/View.h"

#include <memory>
#include <string>

namespace host
{

class NavigationStack;

//! A page's item in a tab bar: title, picture, badge text (empty: none) and whether it can be
//! chosen.
struct TabBarItem
{
    std::string title;
    PicturePtr image;
    std::string badge;
    bool enabled = true;
};

class ViewController
{
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const std::shared_ptr<View>& view() const { return m_view; }
    void setView(const std::shared_ptr<View>& view) { m_view = view; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    TabBarItem& tabBarItem() { return m_tabBarItem; }
    //! The stack that shows the page, or null.
    NavigationStack* navigationStack() const { return m_stack; }
    void setNavigationStack(NavigationStack* stack) { m_stack = stack; }

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    //! The system is low on memory. The base behaviour does nothing.
    virtual void didReceiveMemoryWarning() {}

    //! Tells every live page of a memory warning; a page released meanwhile is skipped.
    static void sendMemoryWarning();

private:
    std::shared_ptr<View> m_view;
    std::string m_title;
    TabBarItem m_tabBarItem;
    NavigationStack* m_stack = nullptr;
};

} // namespace host
