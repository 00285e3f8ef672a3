// Catalogue textures: the square they are made into, the upload formats read back through GL,
// painting, the touch corners and the hit test; the easing and geometry helpers.
#include "VurEasing.h"
#include "VurTexture.h"

#include "host/Display.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Colour channels are kept as int so EXPECT_NEAR can take differences below zero.
struct Rgba
{
    int r, g, b, a;
};

TEST(VurEasing, FunctionsFollowTheirCurves)
{
    struct Case
    {
        float got, want;
    };
    // The cases fit lineal as a clamped straight line, with a zero duration giving the end value;
    // parabolic as from + (to - from)(1 - (1 - t/d)²) with t clamped, so 5 of 10 gives 75; and
    // blendDif as (a - b) / 3 held within -100 ... 100.
    const Case cases[] = {
        {lineal(-1, 10, 0, 100), 0},
        {lineal(5, 10, 0, 100), 50},
        {lineal(20, 10, 0, 100), 100},
        {lineal(2, 4, 100, 0), 50},
        {lineal(3, 0, 7, 9), 9},
        {parabolic(-3, 10, 0, 100), 0},
        {parabolic(5, 10, 0, 100), 75},
        {parabolic(10, 10, 0, 100), 100},
        {parabolic(12, 10, 0, 100), 100},
        {parabolic(1, 2, 10, -10), -5},
        {blendDif(30, 0), 10},
        {blendDif(0, 30), -10},
        {blendDif(600, 0), 100},
        {blendDif(-600, 0), -100},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_FLOAT_EQ(cases[i].want, cases[i].got) << "case " << i;
}

// Points on the edges count as inside: a corner, (5, 5) on the long side and (5, 0) on the base;
// (5.05, 5.05) lies just past the long side.
TEST(VurEasing, PointInTriangle)
{
    struct Case
    {
        float x, y;
        bool inside;
    };
    // Triangle (0, 0), (10, 0), (0, 10).
    const Case cases[] = {{2, 2, true},   {0, 0, true},   {5, 5, true}, {5.05f, 5.05f, false},
                          {-1, 5, false}, {11, 0, false}, {5, 0, true}, {6, 6, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, pointInTriangle(c.x, c.y, 0, 0, 10, 0, 0, 10)) << c.x << ", " << c.y;
}

// Each test gets a headless GL display with a 320 x 480 view; the catalogue-closing flag is set
// through a static call and one test turns it on, so SetUp clears it first.
class VurTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
        glViewport(0, 0, 320, 480);
        VurTexture::SetCatalogueClosing(false);
    }
    void TearDown() override { m_display.reset(); }

    //! PNG bytes of a width x height picture; colour(x, y) gives each pixel.
    template <typename F> std::string png(int width, int height, F colour)
    {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Rgba c = colour(x, y);
                pixels.insert(pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
            }
        // Each call rewrites the same picture.png and returns its bytes, so earlier results stay
        // usable.
        const std::string path = m_folder.path("picture.png");
        EXPECT_TRUE(test_support::WritePng(path, width, height, pixels));
        return test_support::readBytes(path);
    }
    std::string solid(int width, int height)
    {
        return png(width, height, [](int, int) { return Rgba{200, 100, 50, 255}; });
    }

    std::unique_ptr<VurTexture> make(std::string bytes, bool shapeFlag = false, int format = 0)
    {
        // bytes is a by-value copy, giving &bytes[0] a writable buffer that lives through
        // construction.
        return std::make_unique<VurTexture>(&bytes[0], int(bytes.size()), shapeFlag, format);
    }

    //! Draws the texture over the whole view, its first row at the top, as stored.
    void drawWhole(const VurTexture& texture)
    {
        // Transparent black, so any pixel the quad misses reads 0 in every channel.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        // REPLACE shows texel colours unchanged by the current colour; MODULATE, GL's default, is
        // put back at the end.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        const GLfloat quad[8] = {0, 1, 1, 1, 0, 0, 1, 0};
        // Vertex (0, 1), the top left, takes texel (0, 0), so the texture's first row lands at the
        // top of the window.
        const GLfloat uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.textureName());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, quad);
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    //! The view's colour at (x, y) counted from the top left.
    Rgba pixel(int x, int y)
    {
        uint8_t p[4] = {};
        // GL counts rows from the bottom; 479 - y turns a top-down row of the 480-row view into
        // GL's.
        glReadPixels(x, 479 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    //! Projection and model-view mapping object (x, y) to window (160 + x, 240 + y).
    void centredOrtho()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Same size as the viewport, so one unit is one pixel and object (0, 0) sits at window
        // (160, 240).
        glOrthof(-160, 160, -240, 240, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    test_support::TempFolder m_folder;
    std::unique_ptr<host::Display> m_display;
};

// Side is max(width, height) raised to a power of two, at least 64: 65 gives 128 and 129 gives
// 256; each texture adds side² x 4 bytes to the static totalUsedMemory, which falls back when the
// texture is destroyed at the inner scope's end.
TEST_F(VurTextureTest, SideIsTheSmallestPowerOfTwoFromSixtyFour)
{
    struct Case
    {
        int width, height, side;
    };
    const Case cases[] = {{1, 1, 64}, {64, 64, 64}, {65, 10, 128}, {10, 65, 128}, {129, 3, 256}};
    for (const Case& c : cases)
    {
        const int before = VurTexture::totalUsedMemory;
        {
            std::unique_ptr<VurTexture> texture = make(solid(c.width, c.height));
            ASSERT_TRUE(texture->exists()) << c.width << " x " << c.height;
            EXPECT_EQ(c.side, texture->side());
            EXPECT_FLOAT_EQ(float(c.width), texture->width);
            EXPECT_FLOAT_EQ(float(c.height), texture->height);
            EXPECT_EQ(c.side * c.side * 4, texture->sizeInBytes());
            EXPECT_EQ(before + texture->sizeInBytes(), VurTexture::totalUsedMemory);
        }
        EXPECT_EQ(before, VurTexture::totalUsedMemory);
    }
}

// Empty bytes, plain text, half a PNG and a picture 2049 pixels wide all give a texture that does
// not exist, adds no memory and hits nothing.
TEST_F(VurTextureTest, BadBytesAndOversizedPicturesGiveNoTexture)
{
    const int before = VurTexture::totalUsedMemory;
    std::string png = solid(8, 8);
    const std::string inputs[] = {"", "not a picture", png.substr(0, png.size() / 2),
                                  this->png(2049, 1,
                                            [](int, int) {
                                                return Rgba{0, 0, 0, 255};
                                            })};
    for (const std::string& bytes : inputs)
    {
        std::unique_ptr<VurTexture> texture = make(bytes);
        EXPECT_FALSE(texture->exists()) << bytes.size() << " bytes";
        EXPECT_EQ(before, VurTexture::totalUsedMemory);
        EXPECT_FALSE(texture->pointInRect(0, 0));
    }
    // Format 1 refuses even the good picture; the temporary texture dies at the statement's end,
    // so the count is checked again after it.
    EXPECT_FALSE(make(png, false, 1)->exists());
    EXPECT_EQ(before, VurTexture::totalUsedMemory);
}

TEST_F(VurTextureTest, FormatsKeepBlockColoursAtTheirCentres)
{
    // Four blocks of 16 x 16 in a 32 x 32 picture, scaled over the 64 square; the last block is
    // half transparent, so premultiplying and each format's alpha show.
    const Rgba blocks[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    // Block index is row * 2 + column of 16-pixel cells, so blocks 0 and 1 are the top pair.
    const std::string bytes = png(32, 32, [&](int x, int y) { return blocks[(y / 16) * 2 + x / 16]; });
    struct Case
    {
        int format, bytesPerTexel;
        Rgba lastBlock;
    };
    // Format 0 keeps four bytes per texel and the half-transparent white premultiplied to 128 with
    // alpha 128; format 2 has three bytes, so alpha reads 255 while the colour stays 128; format 3
    // has two bytes and reads back 132.
    const Case cases[] = {{0, 4, {128, 128, 128, 128}}, {2, 3, {128, 128, 128, 255}}, {3, 2, {132, 132, 132, 255}}};
    for (const Case& c : cases)
    {
        std::unique_ptr<VurTexture> texture = make(bytes, false, c.format);
        ASSERT_TRUE(texture->exists()) << "format " << c.format;
        EXPECT_EQ(64 * 64 * c.bytesPerTexel, texture->sizeInBytes());
        drawWhole(*texture);
        for (int i = 0; i < 4; ++i)
        {
            const Rgba want = i == 3 ? c.lastBlock : blocks[i];
            // Even blocks are read at x 80 and odd ones at 240, the first two at y 120 and the
            // rest at 360: the centre of each quarter of the 320 x 480 view.
            const Rgba got = pixel(i % 2 == 0 ? 80 : 240, i < 2 ? 120 : 360);
            EXPECT_NEAR(want.r, got.r, 2) << "format " << c.format << " block " << i;
            EXPECT_NEAR(want.g, got.g, 2) << "format " << c.format << " block " << i;
            EXPECT_NEAR(want.b, got.b, 2) << "format " << c.format << " block " << i;
            EXPECT_NEAR(want.a, got.a, 2) << "format " << c.format << " block " << i;
        }
    }
}

TEST_F(VurTextureTest, TouchCornersAndHitTest)
{
    struct Case
    {
        int width;
        bool shapeFlag;
        float halfX, halfY, offset;
    };
    // Each case gives a picture 10 high of the given width, the shape flag, the half sizes of the
    // touch box and how far its centre moves along y; setting the flag swaps the half sizes.
    const Case cases[] = {
        {255, false, 80, 127, 0}, {161, false, 80, 127, -47}, {161, true, 127, 80, 0}, {255, true, 127, 80, 47}};
    for (const Case& c : cases)
    {
        std::unique_ptr<VurTexture> texture = make(solid(c.width, 10), c.shapeFlag);
        centredOrtho();
        texture->calcCollisionBox();
        for (int i = 0; i < 4; ++i)
        {
            // Corners are built in upward window coordinates, even ones on the left and 0 and 1 on
            // the smaller y; cornerY reports them from the top as 480 - y.
            const float x = 160 + (i % 2 == 0 ? -c.halfX : c.halfX);
            const float y = 240 + c.offset + (i < 2 ? -c.halfY : c.halfY);
            EXPECT_NEAR(x, texture->cornerX(i), 1e-3) << c.width << " corner " << i;
            EXPECT_NEAR(480 - y, texture->cornerY(i), 1e-3) << c.width << " corner " << i;
        }
        // pointInRect takes top-down coordinates, so the box centre at upward y 240 + offset is
        // 240 - offset here.
        const float middle = 240 - c.offset;
        EXPECT_TRUE(texture->pointInRect(160, middle));
        EXPECT_TRUE(texture->pointInRect(160 - c.halfX + 1, middle - c.halfY + 1));
        EXPECT_FALSE(texture->pointInRect(160 + c.halfX + 2, middle));
        EXPECT_FALSE(texture->pointInRect(160, middle + c.halfY + 2));
        // While the catalogue closes, no point hits; the flag is cleared again for the next case.
        VurTexture::SetCatalogueClosing(true);
        EXPECT_FALSE(texture->pointInRect(160, middle));
        VurTexture::SetCatalogueClosing(false);
    }
}

TEST_F(VurTextureTest, PaintDrawsShadedQuadReflectionAndKeepsCorners)
{
    std::unique_ptr<VurTexture> texture = make(solid(64, 64));
    for (bool reflection : {false, true})
    {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        centredOrtho();
        texture->paint(0, 0, 0, 1, 0, 1, 0.5f, reflection);
        // The picture covers window (128 ... 192, 208 ... 272), shaded to half.
        const Rgba middle = pixel(160, 240);
        // Shaded by half, the colour 200, 100, 50 reads 100, 50, 25; x 120 lies left of the
        // picture.
        EXPECT_NEAR(100, middle.r, 2);
        EXPECT_NEAR(50, middle.g, 2);
        EXPECT_NEAR(25, middle.b, 2);
        EXPECT_EQ(0, pixel(120, 240).r);
        // The mirror quad spans object y 30 ... 64, dark at its far edge.
        EXPECT_EQ(reflection, pixel(160, 240 - 40).r > 10) << reflection;
        EXPECT_EQ(0, pixel(160, 240 - 70).r);
        // The model-view matrix is as it was.
        GLfloat modelview[16];
        // paint leaves the model-view as centredOrtho set it, identity: a unit scale and no z
        // shift.
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        EXPECT_FLOAT_EQ(1, modelview[0]);
        EXPECT_FLOAT_EQ(0, modelview[14]);
        // o = trunc((64 - 255) / 2) = -95: corners at object y -222 and 32.
        EXPECT_NEAR(80, texture->cornerX(0), 1e-3);
        EXPECT_NEAR(480 - 18, texture->cornerY(0), 1e-3);
        EXPECT_NEAR(240, texture->cornerX(3), 1e-3);
        EXPECT_NEAR(480 - 272, texture->cornerY(3), 1e-3);
    }
    // Stretched fully, the picture is 1.583851 times as wide.
    glClear(GL_COLOR_BUFFER_BIT);
    centredOrtho();
    // 64 x 1.583851 is about 101, reaching about 51 on each side of the centre: 45 is inside, 55
    // outside.
    texture->paint(0, 0, 0, 1, 0, 1, 1, false, 1);
    EXPECT_GT(pixel(160 + 45, 240).r, 100);
    EXPECT_EQ(0, pixel(160 + 55, 240).r);
}

// 40 random sets of matrices, viewport and point are written to in.txt and run through
// glu_project.py, and each answer is compared with VurTexture::gluProject; seed 98 makes the
// inputs the same on every run.
TEST(VurTextureProjection, GluProjectAgreesWithTheGluLibrary)
{
    test_support::TempFolder folder;
    std::mt19937 random(98);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    struct Input
    {
        float modelview[16], projection[16];
        GLint viewport[4];
        float point[3];
    };
    std::vector<Input> inputs(40);
    for (Input& in : inputs)
    {
        for (float& v : in.modelview)
            v = value(random);
        for (float& v : in.projection)
            v = value(random);
        for (float& v : in.point)
            v = value(random) * 50;
        in.viewport[0] = int(value(random) * 10);
        in.viewport[1] = int(value(random) * 10);
        in.viewport[2] = 320;
        in.viewport[3] = 480;
    }
    // A projection whose w row is all zero: w is 0 for every point.
    for (int column = 0; column < 4; ++column)
        inputs.back().projection[column * 4 + 3] = 0;
    std::ostringstream lines;
    // Nine significant digits give back each float exactly when the script parses them.
    lines.precision(9);
    for (const Input& in : inputs)
    {
        for (float v : in.modelview)
            lines << v << ' ';
        for (float v : in.projection)
            lines << v << ' ';
        for (GLint v : in.viewport)
            lines << v << ' ';
        for (float v : in.point)
            lines << v << ' ';
        lines << '\n';
    }
    test_support::writeBytes(folder.path("in.txt"), lines.str());

    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_textures/glu_project.py";
    // The script answers a status for each case, then three window coordinates only after ok.
    std::istringstream answers(test_support::commandOutput("python3 '" + script + "' '" + folder.path("in.txt") + "'"));
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        std::string status;
        ASSERT_TRUE(answers >> status) << "no answer for " << i;
        float wx = 0, wy = 0, wz = 0;
        const bool ok =
            VurTexture::gluProject(inputs[i].point[0], inputs[i].point[1], inputs[i].point[2], inputs[i].modelview,
                                   inputs[i].projection, inputs[i].viewport, &wx, &wy, &wz);
        ASSERT_EQ(status == "ok", ok) << "case " << i;
        // A failed case has no numbers to read, so the stream moves straight to the next status.
        if (!ok)
            continue;
        double gx = 0, gy = 0, gz = 0;
        answers >> gx >> gy >> gz;
        // The tolerance is 1e-3 of the expected value and never under 1e-3, so large coordinates
        // are judged relatively.
        EXPECT_NEAR(gx, wx, 1e-3 * std::max(1.0, std::abs(gx))) << "case " << i;
        EXPECT_NEAR(gy, wy, 1e-3 * std::max(1.0, std::abs(gy))) << "case " << i;
        EXPECT_NEAR(gz, wz, 1e-3 * std::max(1.0, std::abs(gz))) << "case " << i;
    }
    // Nothing but white space may follow the last answer, so the script gave no extra cases.
    EXPECT_TRUE(answers >> std::ws && answers.eof());
}

} // namespace
