/*
 * Checks the static Printer and the console logger CLogger. Printer passes log calls in three
 * forms (plain text, text with a hint, wide text) to the installed logger and reads the level from
 * it. CLogger writes lines to standard output, filtered by its level. Each test installs its
 * logger, or none, through ScopedPrinterLogger and captures stdout to see what reached the
 * console. print writes a line whether or not a logger is installed.
 */
#include "OsServices.h"
#include "os/CLogger.h"

#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

namespace irr_test
{
namespace
{

using namespace test_support;

using irr::os::Printer;

TEST(PrinterTest, WithoutLoggerEverythingIsDroppedAndTheLevelIsNone)
{
    // With no logger, the three log forms and setLogLevel all have nowhere to go.
    ScopedPrinterLogger none(nullptr);
    testing::internal::CaptureStdout();
    Printer::log("text", irr::ELL_ERROR);
    Printer::log("text", "file.irr", irr::ELL_ERROR);
    Printer::log(L"wide", irr::ELL_ERROR);
    Printer::setLogLevel(irr::ELL_INFORMATION);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // With nothing installed, the level reads as ELL_NONE.
    EXPECT_EQ(Printer::getLogLevel(), irr::ELL_NONE);
}

TEST(PrinterTest, HandsEachFormToTheInstalledLogger)
{
    RecordingLogger logger;
    ScopedPrinterLogger installed(&logger);

    Printer::log("plain", irr::ELL_WARNING);
    Printer::log("missing texture", "rock.png", irr::ELL_ERROR);
    Printer::log(L"wide \u00e9", irr::ELL_INFORMATION);

    ASSERT_EQ(logger.calls.size(), 3u);
    // The recording logger tags each call by the overload it came through: "text", "hint" or
    // "wide".
    EXPECT_EQ(logger.calls[0].form, "text");
    EXPECT_EQ(logger.calls[0].text, L"plain");
    EXPECT_EQ(logger.calls[0].level, irr::ELL_WARNING);
    EXPECT_EQ(logger.calls[1].form, "hint");
    EXPECT_EQ(logger.calls[1].text, L"missing texture");
    EXPECT_EQ(logger.calls[1].hint, L"rock.png");
    EXPECT_EQ(logger.calls[1].level, irr::ELL_ERROR);
    EXPECT_EQ(logger.calls[2].form, "wide");
    EXPECT_EQ(logger.calls[2].text, L"wide \u00e9");
    EXPECT_EQ(logger.calls[2].level, irr::ELL_INFORMATION);
}

TEST(PrinterTest, LevelIsTheLoggers)
{
    RecordingLogger logger;
    ScopedPrinterLogger installed(&logger);
    Printer::setLogLevel(irr::ELL_ERROR);
    // The level set through Printer is stored on the logger and read back from there.
    EXPECT_EQ(logger.getLogLevel(), irr::ELL_ERROR);
    EXPECT_EQ(Printer::getLogLevel(), irr::ELL_ERROR);
}

TEST(PrinterTest, PrintWritesALineWithOrWithoutLogger)
{
    ScopedPrinterLogger none(nullptr);
    testing::internal::CaptureStdout();
    Printer::print("first");
    // A null text prints an empty line, which is the middle "\n\n".
    Printer::print(nullptr);
    Printer::print("third");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\n\nthird\n");
}

// The logger drops lines below its level and everything at level none.
TEST(LoggerTest, WritesLinesAtOrAboveItsLevel)
{
    struct Case
    {
        irr::ELOG_LEVEL loggerLevel;
        const char* expected;
    };
    // At information level every line passes, and each higher level drops the lines below it. A
    // hint is written after its text as ": scene.irr".
    const Case cases[] = {
        {irr::ELL_INFORMATION, "info\nwarn\nerror: scene.irr\nwide error\n"},
        {irr::ELL_WARNING, "warn\nerror: scene.irr\nwide error\n"},
        {irr::ELL_ERROR, "error: scene.irr\nwide error\n"},
        {irr::ELL_NONE, ""},
    };
    for (const Case& c : cases)
    {
        // A fresh logger for each case, so each case's level starts clean.
        irr::CLogger logger;
        ScopedPrinterLogger installed(&logger);
        Printer::setLogLevel(c.loggerLevel);

        testing::internal::CaptureStdout();
        Printer::log("info", irr::ELL_INFORMATION);
        Printer::log("warn", irr::ELL_WARNING);
        Printer::log("error", "scene.irr", irr::ELL_ERROR);
        Printer::log(L"wide error", irr::ELL_ERROR);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << "level " << c.loggerLevel;
    }
}

TEST(LoggerTest, StartsAtInformationAndIgnoresNullTexts)
{
    irr::CLogger logger;
    EXPECT_EQ(logger.getLogLevel(), irr::ELL_INFORMATION);

    testing::internal::CaptureStdout();
    // A null text is ignored in every overload; a real text with a null hint prints the text
    // alone.
    logger.log(static_cast<const char*>(nullptr), irr::ELL_ERROR);
    logger.log(static_cast<const char*>(nullptr), "hint", irr::ELL_ERROR);
    logger.log(static_cast<const wchar_t*>(nullptr), irr::ELL_ERROR);
    logger.log(L"text", static_cast<const wchar_t*>(nullptr), irr::ELL_ERROR);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "text\n");
}

} // namespace
} // namespace irr_test
