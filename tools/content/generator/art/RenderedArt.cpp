/*
 * Paints pictures the engine has already rendered into canvas boxes. Each painter checks that the
 * picture exists, copies its RGBA bytes into a new Cairo ARGB32 surface, paints that surface and
 * then destroys it. PaintRendered centres the picture at its own size, while PaintRenderedCovering
 * scales it up until it covers the box, clips it to the box and shifts it down by dy. The template
 * painters turn a sprite id and frame index into a species picture, the any-fish picture or an
 * angler portrait. The explicit instantiations at the end fix which sprite ids get a painter.
 */
#include "RenderedArt.h"

#include "render/RenderedPictures.h"

#include "game/Actors/Fish.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace content
{
namespace art
{

namespace
{
// Every id whose frames are painted had its pictures drawn first: a missing one is an error.
void Require(const render::RgbaPicture* picture, const char* what)
{
    // A null picture means that picture was never rendered, and the message names `what`, for
    // example "no rendered picture for the angler portrait".
    if (!picture)
        throw std::runtime_error(std::string("no rendered picture for the ") + what);
}

// The picture as a Cairo image (premultiplied ARGB; the rendered pictures are opaque or carry
// premultiplied edges already). The caller destroys it.
cairo_surface_t* SurfaceOf(const render::RgbaPicture& picture)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    // Cairo requires a flush before its pixel memory is written directly, and mark_dirty after the
    // writes so that later paints read the new bytes.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses its own row pitch, which may be more than width * 4, so each row is written at
    // y * stride and not as one contiguous block.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            // ARGB32 stores each pixel as one native-endian 32-bit word with alpha in the top
            // byte, so R, G, B, A bytes are packed into a word before the copy; for example {255,
            // 0, 0, 255} becomes 0xFFFF0000.
            const uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            std::memcpy(data + static_cast<size_t>(y) * stride + x * 4, &argb, 4);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}
} // namespace

void PaintRendered(Canvas& c, const Box& b, const render::RgbaPicture* picture, const char* what)
{
    Require(picture, what);
    cairo_surface_t* surface = SurfaceOf(*picture);
    cairo_t* cr = c.context();
    cairo_save(cr);
    // The offset is half the leftover space, so a 60-wide picture in a 100-wide box starts at b.x
    // + 20; a picture larger than the box gets a negative offset and overhangs, because nothing
    // here clips.
    cairo_set_source_surface(cr, surface, b.x + (b.w - picture->width) / 2, b.y + (b.h - picture->height) / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void PaintRenderedCovering(Canvas& c, const Box& b, const render::RgbaPicture* picture, const char* what, double zoom,
                           double dy)
{
    Require(picture, what);
    cairo_surface_t* surface = SurfaceOf(*picture);
    // The larger of the two ratios makes both sides reach the box: a 100 x 100 picture in a 200 x
    // 100 box gives ratios 2 and 1, so the scale is 2 * zoom and the rows outside the box are
    // clipped.
    const double scale = zoom * std::max(b.w / picture->width, b.h / picture->height);
    cairo_t* cr = c.context();
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    // Centres the scaled picture and then adds dy, so a positive dy moves it down inside the clip.
    cairo_translate(cr, b.x + (b.w - picture->width * scale) / 2, b.y + (b.h - picture->height * scale) / 2 + dy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Asks for Cairo's highest-quality resampling, since the picture is usually enlarged.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

template <int Sprite> void PaintSpeciesPicture(Canvas& c, const Box& b, int index)
{
    // A negative result means the frame shows no species; of those frames only the any-fish frame
    // of the any-fish sprite is painted, and every other such frame is left blank.
    const int species = render::SpeciesOf(Sprite, index);
    if (species >= 0)
        PaintRendered(c, b, render::SpeciesPicture(species), "species picture");
    else if (Sprite == Fish::kAnyFishSprite && index == Fish::kAnyFishFrame)
        PaintRendered(c, b, render::AnyFishPicture(), "picture of any fish");
}

template <int Sprite> void PaintPortrait(Canvas& c, const Box& b, int)
{
    PaintRendered(c, b, render::PortraitPicture(render::AnglerOf(Sprite)), "angler portrait");
}

// Only these sprite ids get a compiled painter; any other Sprite value would fail to link.
template void PaintSpeciesPicture<90>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<91>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<92>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<93>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<94>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<95>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<96>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<97>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<98>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<99>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<100>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<101>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<102>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<103>(Canvas&, const Box&, int);
template void PaintSpeciesPicture<104>(Canvas&, const Box&, int);
template void PaintPortrait<85>(Canvas&, const Box&, int);
template void PaintPortrait<86>(Canvas&, const Box&, int);
template void PaintPortrait<87>(Canvas&, const Box&, int);

} // namespace art
} // namespace content
