// The catalogue's list page drawn over the GL view, on the headless Mesa context: a whole frame
// of the page (pictures and texts) against drawing only its pictures at the same places. Texts
// are rasterised when they change, not at every frame, so the two stay close; the "rasters"
// counter shows the texts rasterised per frame (0 expected).
#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "Vur.h"

#include "CatalogueContent.h"

#include "host/Button.h"
#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/Font.h"
#include "host/ImageView.h"
#include "host/Record.h"
#include "host/ViewRenderer.h"
#include "host/ViewRoot.h"
#include "support/TempFolder.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace
{

struct Catalogue
{
    test_support::TempFolder folder;
    Catalogue()
    {
        std::filesystem::create_directories(folder.path("bundle"));
        content::catalogue::WriteCatalogueBundle(folder.path("bundle"));
        test_support::writeBytes(folder.path("docs/dateI"), "2026-01-02_03:04:05");
        host::Folders::setBundle(folder.path("bundle"));
        host::Folders::setDocuments(folder.path("docs"));
        // Both sample games are shipped for the United States.
        host::DeviceFacts::setCountry("US");
    }
};

// A root browsing the sample catalogue with the list page shown; null without a context.
std::unique_ptr<Vur> listPage(benchmark::State& state, std::unique_ptr<host::Display>& display)
{
    display = host::Display::createHeadless();
    if (!display)
    {
        state.SkipWithError("no headless display");
        return nullptr;
    }
    static Catalogue catalogue;
    auto root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
    for (int i = 0; i < 200 && root->GetState() != VUR_STATE_BROWSING; ++i)
        root->PaintVur();
    root->SelectTab(4);
    root->PaintVur();
    if (root->GetCataloguePage()->listPage()->tableView().numberOfRows() == 0)
        state.SkipWithError("no rows");
    return root;
}

// The pictures of the tree at their places in the window, nothing else.
void collectPictures(const host::View& view, float x, float y, host::View& out)
{
    if (view.isHidden())
        return;
    x += view.frame().x;
    y += view.frame().y;
    host::PicturePtr picture;
    if (auto* image = dynamic_cast<const host::ImageView*>(&view))
        picture = image->image();
    else if (auto* button = dynamic_cast<const host::Button*>(&view))
        picture = button->image();
    if (picture)
    {
        auto copy = std::make_shared<host::ImageView>(host::Rect{x, y, view.frame().width, view.frame().height});
        copy->setImage(picture);
        out.addSubview(copy);
    }
    for (const auto& sub : view.subviews())
        collectPictures(*sub, x - view.boundsX(), y - view.boundsY(), out);
}

void BM_ListPageFrame(benchmark::State& state)
{
    std::unique_ptr<host::Display> display;
    std::unique_ptr<Vur> root = listPage(state, display);
    if (!root)
        return;
    host::ViewRoot::draw();
    const uint64_t rasters = host::Font::rasterCount();
    for (auto _ : state)
    {
        host::ViewRoot::window()->setNeedsDisplay();
        host::ViewRoot::draw();
        glFinish();
    }
    state.counters["rasters"] =
        benchmark::Counter(double(host::Font::rasterCount() - rasters), benchmark::Counter::kAvgIterations);
    root.reset();
    host::ViewRoot::reset();
    host::Record::clear();
}
BENCHMARK(BM_ListPageFrame)->Unit(benchmark::kMicrosecond);

void BM_ListPagePicturesOnly(benchmark::State& state)
{
    std::unique_ptr<host::Display> display;
    std::unique_ptr<Vur> root = listPage(state, display);
    if (!root)
        return;
    host::View pictures(host::Rect{0, 0, 320, 480});
    collectPictures(*host::ViewRoot::window(), 0, 0, pictures);
    host::ViewRenderer renderer;
    renderer.draw(pictures);
    for (auto _ : state)
    {
        renderer.draw(pictures);
        glFinish();
    }
    state.counters["pictures"] = renderer.picturesDrawn();
    root.reset();
    host::ViewRoot::reset();
    host::Record::clear();
}
BENCHMARK(BM_ListPagePicturesOnly)->Unit(benchmark::kMicrosecond);

} // namespace
