// A memory warning from an input script reaches every catalogue page while the pages live, each
// logging its line once, and none once the catalogue is released.
#include "PagesFixture.h"

#include "host/FrameTimer.h"
#include "host/InputScript.h"
#include "support/CapturedOutput.h"

using vur_pages::PagesTest;

namespace
{

// How many times text occurs in s.
int count(const std::string& s, const std::string& text)
{
    int n = 0;
    for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size()))
        ++n;
    return n;
}

} // namespace

TEST_F(PagesTest, AMemoryWarningReachesEveryLivePage)
{
    browse();
    std::string error;
    std::unique_ptr<host::InputScript> script = host::InputScript::parse("100 memory\n", "warning", &error);
    ASSERT_TRUE(script) << error;
    host::FrameTimer timer;
    timer.addSource(script.get());
    timer.setTick([this] { m_root->PaintVur(); });

    const std::string log = m_folder.path("out.txt");
    {
        test_support::CapturedOutput captured(log);
        timer.run(10);
    }
    const std::string out = test_support::readBytes(log);
    const char* lines[] = {"[Debug 8]CatalogViewController threw memory warning!\n",
                           "[Debug 8]CatalogIconsViewController threw memory warning!\n",
                           "[Debug 8]GameInformationViewController threw memory warning!\n"};
    size_t previous = 0;
    for (const char* line : lines)
    {
        EXPECT_EQ(1, count(out, line)) << line << out;
        // The pages hear it in the order they were made: the catalogue page, then its two children.
        const size_t at = out.find(line);
        EXPECT_TRUE(at != std::string::npos && at >= previous) << line;
        previous = at == std::string::npos ? previous : at;
    }

    // Released pages are no longer told.
    {
        test_support::CapturedOutput captured(log);
        m_root.reset();
        std::unique_ptr<host::InputScript> again = host::InputScript::parse("0 memory\n", "again");
        ASSERT_TRUE(again);
        timer.removeSource(script.get());
        timer.addSource(again.get());
        timer.setTick({});
        timer.run(2);
    }
    const std::string after = test_support::readBytes(log);
    EXPECT_EQ(1, count(after, "Releasing GameInformationViewController\n")) << after;
    EXPECT_EQ(0, count(after, "threw memory warning")) << after;
}
