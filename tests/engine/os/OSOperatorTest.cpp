/*
 * Checks the OS operator built from a version text: the text widened to wide characters, a
 * clipboard that stays empty, memory figures that are refused, and a positive processor rate. It
 * also checks that the video mode list is empty. Each object is made with placement new and
 * released with drop.
 */
#include "os/COSOperator.h"
#include "os/CVideoModeList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace irr;

TEST(OSOperatorTest, VersionTextIsWidenedByteByByte)
{
    struct Case
    {
        const c8* given;
        std::wstring expected;
    };
    const Case cases[] = {
        {"Darwin Kernel Version 10.0.0d3", L"Darwin Kernel Version 10.0.0d3"},
        {"", L""},
        {nullptr, L""},
        {"caf\xe9 \xff", L"caf\u00e9 \u00ff"}, // high bytes stay positive
    };
    // Both nullptr and the empty string give an empty text.
    for (const Case& c : cases)
    {
        COSOperator* op = new (MemHint(0)) COSOperator(c.given);
        EXPECT_EQ(std::wstring(op->getOperationSystemVersion()), c.expected);
        op->drop();
    }
}

TEST(OSOperatorTest, HasNoClipboardAndNoMemoryFigures)
{
    COSOperator* op = new (MemHint(0)) COSOperator("6.1.0");
    // Copying has no visible effect: reading the clipboard still gives null.
    op->copyToClipboard("text");
    EXPECT_EQ(op->getTextFromClipboard(), nullptr);

    u32 total = 11, avail = 22;
    EXPECT_FALSE(op->getSystemMemory(&total, &avail));
    // The failed call leaves both outputs as they were.
    EXPECT_EQ(total, 11u);
    EXPECT_EQ(avail, 22u);
    op->drop();
}

TEST(OSOperatorTest, ProcessorSpeedIsTheKernelTickRate)
{
    COSOperator* op = new (MemHint(0)) COSOperator("6.1.0");
    u32 rate = 0;
    ASSERT_TRUE(op->getProcessorSpeedMHz(&rate));
    EXPECT_GT(rate, 0u);
    // A null output is accepted, and the call still returns true.
    EXPECT_TRUE(op->getProcessorSpeedMHz(nullptr));
    op->drop();
}

TEST(VideoModeListTest, IsEmptyAndAnswersZeroForAnyMode)
{
    video::CVideoModeList* list = new (MemHint(0)) video::CVideoModeList();
    EXPECT_EQ(list->getVideoModeCount(), 0);
    // -1, 0 and 1 all lie outside an empty list, and each gives a zero resolution and depth.
    for (s32 i : {-1, 0, 1})
    {
        EXPECT_EQ(list->getVideoModeResolution(i), core::dimension2d<s32>(0, 0)) << i;
        EXPECT_EQ(list->getVideoModeDepth(i), 0) << i;
    }
    EXPECT_EQ(list->getDesktopResolution(), core::dimension2d<s32>(0, 0));
    EXPECT_EQ(list->getDesktopDepth(), 0);
    list->drop();
}

} // namespace
