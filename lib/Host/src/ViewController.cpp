#include "host/ViewController.h"

#include "host/LiveList.h"

namespace host
{

namespace
{
LiveList<ViewController>& livePages()
{
    static LiveList<ViewController> pages;
    return pages;
}
} // namespace

ViewController::ViewController() : m_view(std::make_shared<View>())
{
    livePages().add(this);
}

ViewController::~ViewController()
{
    livePages().remove(this);
}

void ViewController::sendMemoryWarning()
{
    // A page may release others while it handles the warning.
    livePages().forEach([](ViewController& page) { page.didReceiveMemoryWarning(); });
}

} // namespace host
