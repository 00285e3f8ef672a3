// The catalogue's pages over the sample catalogue: a root browsing it without a network, the
// catalogue tab chosen, touches through the view tree, and dumps compared with expected JSON.
#pragma once

#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "GameInformationViewController.h"
#include "Vur.h"
#include "VurGame.h"

#include "SampleCatalogue.h"

#include "online/vur_bundle/CatalogueHost.h"

#include "host/AlertView.h"
#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "host/ViewRoot.h"
#include "host/view/ViewTouches.h"
#include "support/ShownAlert.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace vur_pages
{

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test_support::SampleCatalogue::shared().written());
        m_host.set(test_support::SampleCatalogue::shared().path(), m_folder.path("docs"));
        host::NetSettings::setReachability(host::NetSettings::Reachability::None);
        GameInformationViewController::s_scrollIterations = 0;
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override
    {
        m_root.reset();
        host::ViewRoot::reset();
        m_display.reset();
        m_host.reset();
    }

    int frame()
    {
        const int closed = m_root->PaintVur();
        host::Clock::advanceMicros(33333);
        return closed;
    }

    //! A root browsing the catalogue with the tab chosen (the catalogue tab unless told).
    void browse(int tab = 4)
    {
        m_root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
        for (int i = 0; i < 200 && m_root->GetState() != VUR_STATE_BROWSING; ++i)
            frame();
        ASSERT_EQ(VUR_STATE_BROWSING, m_root->GetState());
        m_root->SelectTab(tab);
        frame();
    }

    CatalogViewController& catalogue() { return *m_root->GetCataloguePage(); }
    CatalogTableViewController& list() { return *catalogue().listPage(); }
    GameInformationViewController& info() { return *catalogue().infoPage(); }

    VurGame* game(const char* code)
    {
        for (int i = 0; i < m_root->GetGameCount(); ++i)
            if (std::strcmp(m_root->GetGame(i)->GetCode(), code) == 0)
                return m_root->GetGame(i);
        ADD_FAILURE() << "no game " << code;
        return nullptr;
    }

    //! A finger down and up at the point (portrait view points); whether the tree took it.
    static bool tap(float x, float y) { return test_support::tapView(x, y); }
    //! The alert on top of the window (the catalogue draws its alerts there), or null.
    static host::AlertView* shownAlert() { return test_support::shownAlert(); }
    //! The player's tap on button i of the alert shown; whether there was one to tap.
    static bool tapAlert(int i = 0)
    {
        host::AlertView* alert = shownAlert();
        if (!alert)
            return false;
        const host::Rect button = alert->buttonFrame(i);
        return tap(button.x + button.width / 2.0f, button.y + button.height / 2.0f);
    }
    //! A finger dragged from (x, y0) to (x, y1) in steps of 10 points.
    static void drag(float x, float y0, float y1) { test_support::dragView(x, y0, y1, 10); }

    //! Compares the view's dump with tests/fixtures/vur_pages/<name>.json; on a difference the dump
    //! is left in the build folder for a look.
    void expectDump(const host::View& view, const std::string& name)
    {
        const std::string actual = view.dumpJson() + "\n";
        const std::string expected =
            test_support::readBytes(std::string(ANGLECREST_FIXTURES_DIR) + "/vur_pages/" + name + ".json");
        EXPECT_EQ(expected, actual) << name;
        if (expected != actual)
            test_support::writeBytes(std::string(ANGLECREST_BINARY_DIR) + "/vur_pages_" + name + ".json", actual);
    }

    test_support::TempFolder m_folder;
    test_support::CatalogueHost m_host;
    std::unique_ptr<host::Display> m_display;
    std::unique_ptr<Vur> m_root;
};

} // namespace vur_pages
