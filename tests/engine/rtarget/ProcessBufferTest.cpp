// Process buffers: scratch and persistent vertex storage with their result codes.
#include "RTTestSupport.h"

#include "S3DVertexComponentArrays.h"

#include <cstring>

namespace rtarget_test
{
namespace
{

using Driver = video::CCommonGLDriver;
const u32 PositionsAndColours = video::EVA_POSITION | video::EVA_COLOR0;

//! Writes every vertex of the range through the arrays: each record must lie in the storage.
void fillRange(const video::S3DVertexComponentArrays& arrays, u32 start, u32 end)
{
    for (u32 i = start; i < end; ++i)
    {
        core::vector3df p(f32(i), 2.f * i, 3.f * i);
        std::memcpy(static_cast<u8*>(arrays.Position.Data) + i * arrays.Position.Stride, &p, sizeof(p));
        const video::SColor c(255, i % 256, 0, 0);
        std::memcpy(static_cast<u8*>(arrays.Color0.Data) + i * arrays.Color0.Stride, &c, sizeof(c));
    }
}

using ProcessBufferTest = RTTest;

TEST_F(ProcessBufferTest, TemporaryStorage)
{
    video::S3DVertexComponentArrays untouched;
    video::S3DVertexComponentArrays arrays;

    // Nothing to make: the arrays stay as they are.
    EXPECT_EQ(driver->getProcessBuffer(5, 5, PositionsAndColours, video::EPBT_TEMPORARY, arrays, nullptr, true),
              Driver::EPBR_NOTHING);
    EXPECT_EQ(driver->getProcessBuffer(5, 9, 0, video::EPBT_TEMPORARY, arrays, nullptr, true), Driver::EPBR_NOTHING);
    EXPECT_EQ(arrays.Position.Data, untouched.Position.Data);

    ASSERT_EQ(driver->getProcessBuffer(100, 164, PositionsAndColours, video::EPBT_TEMPORARY, arrays, nullptr, true),
              Driver::EPBR_STORAGE);
    EXPECT_EQ(arrays.Position.Stride, 16u);
    EXPECT_EQ(arrays.Color0.Stride, 16u);
    fillRange(arrays, 100, 164);
    // Given back from the base it was handed out with (the leak checker would tell otherwise).
    driver->releaseProcessBuffer(video::EPBT_TEMPORARY, arrays.Position.Data, 100, arrays.Position.Stride);

    // A binding that carries its own storage already needs none.
    video::IDriverBinding* binding = nullptr;
    ASSERT_EQ(driver->getProcessBuffer(0, 4, PositionsAndColours, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_STORAGE);
    EXPECT_EQ(driver->getProcessBuffer(0, 4, PositionsAndColours, video::EPBT_TEMPORARY, arrays, &binding, true),
              Driver::EPBR_HELD);
    delete binding;

    // An unknown kind makes nothing and says so.
    EXPECT_EQ(driver->getProcessBuffer(0, 4, PositionsAndColours, static_cast<video::E_PROCESS_BUFFER_TYPE>(7), arrays,
                                       nullptr, true),
              Driver::EPBR_FAILED);
}

TEST_F(ProcessBufferTest, PersistentStorageKeptInTheBinding)
{
    video::IDriverBinding* binding = nullptr;
    video::S3DVertexComponentArrays arrays;

    // Nothing held and nothing may be made.
    EXPECT_EQ(driver->getProcessBuffer(10, 20, PositionsAndColours, video::EPBT_PERSISTENT, arrays, &binding, false),
              Driver::EPBR_HELD);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->getDriverType(), video::EDT_COMMON_GL);

    ASSERT_EQ(driver->getProcessBuffer(10, 20, PositionsAndColours, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_STORAGE);
    void* first = arrays.Position.Data;
    fillRange(arrays, 10, 20);

    // The same range and components: the same storage, with what was written in it.
    video::S3DVertexComponentArrays again;
    EXPECT_EQ(driver->getProcessBuffer(10, 20, PositionsAndColours, video::EPBT_PERSISTENT, again, &binding, false),
              Driver::EPBR_STORAGE);
    EXPECT_EQ(again.Position.Data, first);
    core::vector3df p;
    std::memcpy(&p, static_cast<u8*>(again.Position.Data) + 15 * again.Position.Stride, sizeof(p));
    EXPECT_EQ(p, core::vector3df(15.f, 30.f, 45.f));

    // Another range: refused while creating is not allowed, replaced when it is.
    EXPECT_EQ(driver->getProcessBuffer(0, 40, PositionsAndColours, video::EPBT_PERSISTENT, arrays, &binding, false),
              Driver::EPBR_OTHER_STORAGE);
    EXPECT_EQ(driver->getProcessBuffer(0, 40, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_STORAGE);
    EXPECT_EQ(arrays.Position.Stride, 12u);
    for (u32 i = 0; i < 40; ++i)
        std::memset(static_cast<u8*>(arrays.Position.Data) + i * 12, 0x5A, 12);
    EXPECT_EQ(driver->getProcessBuffer(3, 3, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_NOTHING);

    // Released, the binding holds nothing again; deleting a binding that holds storage frees it
    // (the leak checker would tell).
    ASSERT_EQ(driver->getProcessBuffer(0, 8, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_STORAGE);
    driver->releaseProcessBuffer(video::EPBT_PERSISTENT, binding, 0, 12);
    EXPECT_EQ(driver->getProcessBuffer(0, 8, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays, &binding, false),
              Driver::EPBR_HELD);
    ASSERT_EQ(driver->getProcessBuffer(0, 8, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays, &binding, true),
              Driver::EPBR_STORAGE);
    delete binding;
}

} // namespace
} // namespace rtarget_test
