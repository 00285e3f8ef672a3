/*
 * Checks the geometry helpers of the null video driver. One group maps points, rectangles and view
 * and projection matrices between internal and screen coordinates under the four quarter-turn
 * orientations. Another clips 2D rectangles together with their texture coordinates and corner
 * colours. The rest check how polygons, boxes, triangles and rows of image parts are broken into
 * the draws that RecordingDriver keeps in lines2D, lines3D and images. Orientation cases use
 * RecordingDriver, whose setOrientation3D takes effect, whereas the plain CNullDriver ignores it.
 */
#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace irr;
using video::SColor;
using video_test::RecordingDriver;

namespace
{
struct Point
{
    s32 x, y;
};
} // namespace

TEST(Orientation, MapsPointsBetweenInternalAndScreenOnThePortraitView)
{
    // 320 x 480 view port: W = 320, H = 480.
    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        Point internal, screen;
    } cases[] = {
        {video::EOO_0, {10, 20}, {10, 20}},     {video::EOO_90, {0, 0}, {480, 0}},
        {video::EOO_90, {10, 20}, {460, 10}},   {video::EOO_90, {320, 480}, {0, 320}},
        {video::EOO_180, {0, 0}, {320, 480}},   {video::EOO_180, {10, 20}, {310, 460}},
        {video::EOO_270, {0, 0}, {0, 320}},     {video::EOO_270, {10, 20}, {20, 310}},
        {video::EOO_270, {320, 480}, {480, 0}},
    };
    // From the table, with W = 320 and H = 480: EOO_90 maps (x, y) to (H - y, x), EOO_180 maps it
    // to (W - x, H - y) and EOO_270 maps it to (y, W - x). For example, (10, 20) under EOO_90
    // gives (460, 10).
    for (const Case& c : cases)
    {
        // A fresh driver per case, so the orientation set here cannot carry over into the next
        // case.
        RecordingDriver d;
        d.setOrientation3D(c.orientation);
        s32 x = c.internal.x, y = c.internal.y;
        d.Orientation3D_Internal2ScreenPos(x, y);
        EXPECT_EQ(x, c.screen.x) << "orientation " << c.orientation;
        EXPECT_EQ(y, c.screen.y) << "orientation " << c.orientation;
        // Mapping the screen result back in place must give the starting point, so the two
        // functions are each other's inverse.
        d.Orientation3D_ScreenPos2Internal(x, y);
        EXPECT_EQ(x, c.internal.x) << "back, orientation " << c.orientation;
        EXPECT_EQ(y, c.internal.y) << "back, orientation " << c.orientation;
    }
}

TEST(Orientation, MapsRectanglesCornerByCorner)
{
    // A 100 x 50 rectangle at (10, 20): quarter turns swap its width and height.
    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        core::rect<s32> screen;
    } cases[] = {
        {video::EOO_0, core::rect<s32>(10, 20, 110, 70)},
        {video::EOO_90, core::rect<s32>(410, 10, 460, 110)},
        {video::EOO_180, core::rect<s32>(210, 410, 310, 460)},
        {video::EOO_270, core::rect<s32>(20, 210, 70, 310)},
    };
    for (const Case& c : cases)
    {
        RecordingDriver d;
        d.setOrientation3D(c.orientation);
        core::rect<s32> r(10, 20, 110, 70);
        d.Orientation3D_Internal2ScreenPos(r.UpperLeftCorner.X, r.UpperLeftCorner.Y);
        d.Orientation3D_Internal2ScreenPos(r.LowerRightCorner.X, r.LowerRightCorner.Y);
        // Each corner is mapped on its own, and a turn can make the old upper-left corner the
        // larger one, so repair puts the smaller coordinates back into UpperLeftCorner. Under
        // EOO_90, (10, 20) goes to (460, 10) and (110, 70) to (410, 110), which gives (410, 10,
        // 460, 110).
        r.repair();
        EXPECT_EQ(r, c.screen) << "orientation " << c.orientation;

        d.Orientation3D_ScreenPos2Internal(r.UpperLeftCorner.X, r.UpperLeftCorner.Y);
        d.Orientation3D_ScreenPos2Internal(r.LowerRightCorner.X, r.LowerRightCorner.Y);
        r.repair();
        EXPECT_EQ(r, core::rect<s32>(10, 20, 110, 70)) << "back, orientation " << c.orientation;
    }
}

TEST(Orientation, NullDriverKeepsNoOrientation)
{
    // Unlike RecordingDriver, this CNullDriver ignores both setters, so its getters stay at EOO_0
    // and points pass through unchanged.
    video::CNullDriver d(nullptr, core::dimension2d<s32>(320, 480));
    d.setOrientation3D(video::EOO_90);
    d.setOrthoOrientation(video::EOO_270);
    EXPECT_EQ(d.getOrientation3D(), video::EOO_0);
    EXPECT_EQ(d.getOrthoOrientation(), video::EOO_0);
    s32 x = 10, y = 20;
    d.Orientation3D_Internal2ScreenPos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST(Orientation, ViewTransformRotatesViewSpace)
{
    core::matrix4 view;
    view.setRotationDegrees(core::vector3df(10.f, 20.f, 30.f));
    view.setTranslation(core::vector3df(1.f, 2.f, 3.f));
    const core::vector3df p(4.f, 5.f, 6.f);
    core::vector3df original;
    // The result of the view alone; each case states its expected X and Y in terms of it.
    view.transformVect(original, p);

    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        f32 x, y;
    } cases[] = {
        {video::EOO_0, original.X, original.Y},
        {video::EOO_90, -original.Y, original.X},
        {video::EOO_180, -original.X, -original.Y},
        {video::EOO_270, original.Y, -original.X},
    };
    for (const Case& c : cases)
    {
        RecordingDriver d;
        core::matrix4 m(view);
        // The orientation is applied to the matrix in place. The expected results turn the
        // view-space X, Y plane by a quarter turn per step and keep Z; EOO_90, for example, sends
        // (x, y) to (-y, x).
        d.Orientation3DViewTransform(m.pointer(), c.orientation);
        core::vector3df q;
        m.transformVect(q, p);
        EXPECT_FLOAT_EQ(q.X, c.x) << "orientation " << c.orientation;
        EXPECT_FLOAT_EQ(q.Y, c.y) << "orientation " << c.orientation;
        EXPECT_FLOAT_EQ(q.Z, original.Z) << "orientation " << c.orientation;
    }
}

TEST(Orientation, ProjectionTransformSwapsTheScalesOnQuarterTurns)
{
    core::matrix4 projection;
    projection.buildProjectionMatrixPerspectiveFovLH(core::PI / 3.f, 480.f / 320.f, 1.f, 100.f);
    // Elements 0 and 5 are the horizontal and vertical scales. The 480/320 aspect makes them
    // differ, so a swap is visible.
    const f32 t = projection[0];
    const f32 s = projection[5];
    for (video::E_ORTHO_ORIENTATION o : {video::EOO_0, video::EOO_90, video::EOO_180, video::EOO_270})
    {
        RecordingDriver d;
        core::matrix4 m(projection);
        d.Orientation3DProjectionTransform(m.pointer(), o);
        const bool quarter = o == video::EOO_90 || o == video::EOO_270;
        // On a quarter turn the horizontal scale takes the old vertical value s and the vertical
        // one becomes s*s/t, so the ratio m[5]/m[0] stays s/t as before. EOO_0 and EOO_180 leave
        // both unchanged.
        EXPECT_NEAR(m[0], quarter ? s : t, 1e-5f) << "orientation " << o;
        EXPECT_NEAR(m[5], quarter ? s * s / t : s, 1e-5f) << "orientation " << o;
        // Every other element must equal the input; element 0 is checked above.
        for (u32 i = 1; i < 16; ++i)
        {
            if (i == 5)
                continue;
            EXPECT_EQ(m[i], projection[i]) << "element " << i << ", orientation " << o;
        }
    }
}

TEST(Clip2D, CutsRectangleTextureCoordinatesAndCornerColours)
{
    const core::rect<s32> clip(0, 0, 100, 100);
    // Corner colours (left-top, left-bottom, right-bottom, right-top): green runs from 0 on the
    // left to 200 on the right, blue from 0 at the top to 200 at the bottom.
    const SColor corners[4] = {SColor(255, 0, 0, 0), SColor(255, 0, 0, 200), SColor(255, 0, 200, 200),
                               SColor(255, 0, 200, 0)};
    // Cut edges get interpolated colours. In "right half" the span 50..150 loses its right 50, so
    // the texture's right edge becomes 0.5 and the right corners' green falls from 200 to 100. In
    // "top three quarters" 300 of 400 rows go, so the texture's top becomes 0.75 and the top
    // corners' blue rises from 0 to 150.
    struct Case
    {
        const char* what;
        core::rect<s32> dest;
        bool visible;
        core::rect<s32> clippedDest;
        core::rect<f32> clippedTex;
        SColor colours[4];
    } cases[] = {
        {"inside",
         {10, 10, 50, 50},
         true,
         {10, 10, 50, 50},
         {0.f, 0.f, 1.f, 1.f},
         {corners[0], corners[1], corners[2], corners[3]}},
        {"entirely right",
         {150, 10, 200, 50},
         false,
         {150, 10, 200, 50},
         {0.f, 0.f, 1.f, 1.f},
         {corners[0], corners[1], corners[2], corners[3]}},
        {"entirely below",
         {10, 101, 50, 150},
         false,
         {10, 101, 50, 150},
         {0.f, 0.f, 1.f, 1.f},
         {corners[0], corners[1], corners[2], corners[3]}},
        {"right half",
         {50, 0, 150, 100},
         true,
         {50, 0, 100, 100},
         {0.f, 0.f, 0.5f, 1.f},
         {corners[0], corners[1], SColor(255, 0, 100, 200), SColor(255, 0, 100, 0)}},
        {"bottom half",
         {0, 50, 100, 150},
         true,
         {0, 50, 100, 100},
         {0.f, 0.f, 1.f, 0.5f},
         {corners[0], SColor(255, 0, 0, 100), SColor(255, 0, 200, 100), corners[3]}},
        {"left half",
         {-100, 0, 100, 100},
         true,
         {0, 0, 100, 100},
         {0.5f, 0.f, 1.f, 1.f},
         {SColor(255, 0, 100, 0), SColor(255, 0, 100, 200), corners[2], corners[3]}},
        {"top three quarters",
         {0, -300, 100, 100},
         true,
         {0, 0, 100, 100},
         {0.f, 0.75f, 1.f, 1.f},
         {SColor(255, 0, 0, 150), corners[1], corners[2], SColor(255, 0, 200, 150)}},
    };
    // Each case starts from the full texture range and the unclipped corner colours, because clip
    // edits dest, tex and colours in place.
    for (const Case& c : cases)
    {
        core::rect<s32> dest = c.dest;
        core::rect<f32> tex(0.f, 0.f, 1.f, 1.f);
        SColor colours[4] = {corners[0], corners[1], corners[2], corners[3]};
        // clip returns false for a rectangle wholly outside the clip area, and the invisible cases
        // expect all three inputs left untouched.
        EXPECT_EQ(video::CNullDriver::clip(dest, tex, clip, colours), c.visible) << c.what;
        EXPECT_EQ(dest, c.clippedDest) << c.what;
        EXPECT_FLOAT_EQ(tex.UpperLeftCorner.X, c.clippedTex.UpperLeftCorner.X) << c.what;
        EXPECT_FLOAT_EQ(tex.UpperLeftCorner.Y, c.clippedTex.UpperLeftCorner.Y) << c.what;
        EXPECT_FLOAT_EQ(tex.LowerRightCorner.X, c.clippedTex.LowerRightCorner.X) << c.what;
        EXPECT_FLOAT_EQ(tex.LowerRightCorner.Y, c.clippedTex.LowerRightCorner.Y) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colours[i].toARGB(), c.colours[i].toARGB()) << c.what << ", corner " << i;
    }
}

TEST(Clip2D, EachEdgeWorksOnWhatThePreviousLeft)
{
    // 200 x 200 over a 100 x 100 clip: right and bottom cut a quarter each, then left and top
    // cut a third of what is left.
    core::rect<s32> dest(-50, -50, 150, 150);
    core::rect<f32> tex(0.f, 0.f, 1.f, 1.f);
    // A null colour array is accepted when only positions and texture coordinates are clipped. The
    // left cut removes a third of the 0..0.75 left by the right cut, so the texture then starts at
    // 0.25.
    EXPECT_TRUE(video::CNullDriver::clip(dest, tex, core::rect<s32>(0, 0, 100, 100), nullptr));
    EXPECT_EQ(dest, core::rect<s32>(0, 0, 100, 100));
    EXPECT_FLOAT_EQ(tex.LowerRightCorner.X, 0.75f);
    EXPECT_FLOAT_EQ(tex.LowerRightCorner.Y, 0.75f);
    EXPECT_FLOAT_EQ(tex.UpperLeftCorner.X, 0.25f);
    EXPECT_FLOAT_EQ(tex.UpperLeftCorner.Y, 0.25f);
}

TEST(Draw2DPolygon, DrawsTheClosedOutlineFromTruncatedVertices)
{
    typedef RecordingDriver::Line2D L;
    struct Case
    {
        s32 count;
        std::vector<L> lines;
    } cases[] = {
        {1, {}},
        {0, {}},
        {-3, {}},
        {2, {{100, 90, 100, 110}, {100, 90, 100, 110}}},
        {4, {{110, 100, 100, 110}, {100, 90, 110, 100}, {90, 100, 100, 90}, {90, 100, 100, 110}}},
    };
    for (const Case& c : cases)
    {
        RecordingDriver d;
        // Centre (100, 100) and radius 10. Counts below 2 give no lines, while count 2 joins (100,
        // 90) and (100, 110) twice. Comparing the vectors also checks the order of the lines.
        d.draw2DPolygon(core::position2d<s32>(100, 100), 10.f, SColor(255, 255, 255, 255), c.count);
        EXPECT_EQ(d.lines2D, c.lines) << "count " << c.count;
    }
}

TEST(Draw3D, BoxAndTriangleAreDrawnAsLines)
{
    RecordingDriver d;
    const core::aabbox3df box(-1.f, 0.f, 2.f, 3.f, 5.f, 4.f);
    d.draw3DBox(box, SColor(255, 255, 0, 0));
    // A box has 12 edges; each recorded line must join two corners and run along exactly one axis.
    ASSERT_EQ(d.lines3D.size(), 12u);
    std::set<std::pair<std::vector<f32>, std::vector<f32>>> edges;
    for (const auto& l : d.lines3D)
    {
        const core::vector3df* ends[2] = {&l.start, &l.end};
        for (const core::vector3df* e : ends)
        {
            EXPECT_TRUE(e->X == box.MinEdge.X || e->X == box.MaxEdge.X);
            EXPECT_TRUE(e->Y == box.MinEdge.Y || e->Y == box.MaxEdge.Y);
            EXPECT_TRUE(e->Z == box.MinEdge.Z || e->Z == box.MaxEdge.Z);
        }
        EXPECT_EQ((l.start.X != l.end.X) + (l.start.Y != l.end.Y) + (l.start.Z != l.end.Z), 1)
            << "an edge runs along one axis";
        std::vector<f32> a = {l.start.X, l.start.Y, l.start.Z}, b = {l.end.X, l.end.Y, l.end.Z};
        // minmax orders the two ends, so an edge drawn in either direction gives the same entry,
        // and 12 distinct entries show that no edge is repeated.
        edges.insert(std::minmax(a, b));
    }
    EXPECT_EQ(edges.size(), 12u) << "twelve different edges";

    RecordingDriver t;
    const core::triangle3df tri(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0));
    t.draw3DTriangle(tri, SColor(255, 255, 0, 0));
    // The lines follow the triangle's points A, B and C and close back at A.
    ASSERT_EQ(t.lines3D.size(), 3u);
    EXPECT_EQ(t.lines3D[0].start, tri.pointA);
    EXPECT_EQ(t.lines3D[0].end, tri.pointB);
    EXPECT_EQ(t.lines3D[1].end, tri.pointC);
    EXPECT_EQ(t.lines3D[2].end, tri.pointA);
}

TEST(Draw2DImage, RowOfPartsAdvancesByWidthAndKerningAndSkipsBadIndices)
{
    RecordingDriver d;
    core::array<core::rect<s32>> rects;
    rects.push_back(core::rect<s32>(0, 0, 10, 10));
    rects.push_back(core::rect<s32>(10, 0, 30, 10));
    rects.push_back(core::rect<s32>(30, 0, 35, 10));
    core::array<s32> indices;
    for (s32 i : {2, 0, 5, -1, 1})
        indices.push_back(i);
    video_test::MemoryTexture* tex = new video_test::MemoryTexture(video::ECF_A8R8G8B8, 35, 10);
    // Kerning 2 is added after each part's width. Rect 2 (width 5) drawn at 100 moves the next
    // part to 107, and rect 0 (width 10) moves it to 119. Indices 5 and -1 lie outside rects and
    // are skipped without moving the position.
    d.draw2DImage(tex, core::position2d<s32>(100, 50), rects, indices, 2);
    ASSERT_EQ(d.images.size(), 3u);
    EXPECT_EQ(d.images[0].pos, core::position2d<s32>(100, 50));
    EXPECT_EQ(d.images[0].source, rects[2]);
    EXPECT_EQ(d.images[1].pos, core::position2d<s32>(107, 50));
    EXPECT_EQ(d.images[1].source, rects[0]);
    EXPECT_EQ(d.images[2].pos, core::position2d<s32>(119, 50));
    EXPECT_EQ(d.images[2].source, rects[1]);

    // The whole texture: its original size as the source.
    d.images.clear();
    d.draw2DImage(tex, core::position2d<s32>(3, 4));
    // A null texture draws nothing, so only the first call is recorded.
    d.draw2DImage(nullptr, core::position2d<s32>(3, 4));
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].source, core::rect<s32>(0, 0, 35, 10));
    // The texture came from new, so the test drops its own reference.
    tex->drop();
}
