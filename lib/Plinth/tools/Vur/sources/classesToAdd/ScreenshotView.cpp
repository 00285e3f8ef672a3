#include "ScreenshotView.h"

#include "Vur.h"
#include "VurUtils.h"
#include "WhatsNewViewController.h"

ScreenshotView::ScreenshotView(const host::Rect& frame) : host::ImageView(frame)
{
    m_interaction = true;
}

ScreenshotView::~ScreenshotView()
{
    trace(VUR_TRACE_RELEASE_LINKS, "Releasing ScreenshotView\n");
}

void ScreenshotView::touchBegan(float, float)
{
    // Before the first lay-out there is no page to open a game on.
    if (Vur::s_vurInstance)
        if (WhatsNewViewController* page = Vur::s_vurInstance->GetLaidOutPage())
            page->openGameInformation();
}
