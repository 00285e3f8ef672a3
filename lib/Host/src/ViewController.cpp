#include "host/ViewController.h"

#include <algorithm>
#include <vector>

namespace host
{

namespace
{
// The live pages, oldest first.
std::vector<ViewController*>& livePages()
{
    static std::vector<ViewController*> pages;
    return pages;
}
} // namespace

ViewController::ViewController() : m_view(std::make_shared<View>())
{
    livePages().push_back(this);
}

ViewController::~ViewController()
{
    std::vector<ViewController*>& pages = livePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void ViewController::sendMemoryWarning()
{
    // A page may release others while it handles the warning: walk a copy and skip the gone ones.
    const std::vector<ViewController*> pages = livePages();
    for (ViewController* page : pages)
    {
        const std::vector<ViewController*>& live = livePages();
        if (std::find(live.begin(), live.end(), page) != live.end())
            page->didReceiveMemoryWarning();
    }
}

} // namespace host
