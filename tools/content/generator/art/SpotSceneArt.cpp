// The spots' pictures: the location maps' spot cards and the loading pictures, both the engine's
// render of the spot from its own generated scene (its shore and trees, its sky and its water);
// and the places' colours and the drawing helpers the maps share.
#include "MapArt.h"
#include "Painters.h"

#include "RenderedArt.h"
#include "render/RenderedPictures.h"
#include "render/SpotPictures.h"

#include "LoadingLayout.h"

#include <cairo.h>

namespace content
{
namespace art
{

void Gradient(Canvas& c, const Box& b, Colour top, Colour bottom)
{
    cairo_t* cr = c.context();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void ConeTree(Canvas& c, double x, double foot, double height, Colour leaves)
{
    c.rect({x - height * 0.04, foot - height * 0.3, height * 0.08, height * 0.3}, Rgb(100, 70, 40));
    c.polygon({{x - height * 0.22, foot - height * 0.2}, {x, foot - height}, {x + height * 0.22, foot - height * 0.2}},
              leaves);
    c.polygon({{x, foot - height}, {x + height * 0.22, foot - height * 0.2}, {x + height * 0.05, foot - height * 0.2}},
              Shade(leaves, 0.8));
}

PlaceColours PlaceOf(int location)
{
    // The grass and leaves are the level banks' swatches (their green warms by location).
    const int tint = 20 * location;
    const Colour waters[] = {Rgb(52, 120, 150), Rgb(30, 160, 176), Rgb(70, 110, 80), Rgb(40, 80, 110),
                             Rgb(36, 96, 140)};
    const PlaceColours p{Rgb(60 + tint, 130, 50), Rgb(35, 80 + tint, 40), waters[location % 5],
                         Shade(waters[location % 5], 0.55)};
    return p;
}

template <int Location> void PaintSpotCard(Canvas& c, const Box& b, int index)
{
    // A photo card: white border, soft shadow, the spot's picture inside.
    c.roundRect({b.x + 3, b.y + 4, b.w - 4, b.h - 5}, kRadiusSmall, kShadow);
    c.roundRect({b.x + 1, b.y + 1, b.w - 4, b.h - 5}, kRadiusSmall, kWhite);
    const Box inner{b.x + render::kSpotCardInset, b.y + render::kSpotCardInset, render::SpotCardPictureWidth(b.w),
                    render::SpotCardPictureHeight(b.h)};
    // The spot as its loading picture shows it, a little closer, bobbing gently over the four
    // steps as the boat rocks (the steps run 0 to 3 and round again: down and back up).
    PaintRenderedCovering(c, inner, render::LoadingPicture(render::SpotIndex(Location, index / 4)), "spot card",
                          render::kSpotCardZoom, render::kSpotCardBobs[index % 4]);
}

template <int Picture> void PaintLoadingPicture(Canvas& c, const Box& b, int)
{
    // The spot as the engine draws it, covering the whole screen.
    PaintRendered(c, b, render::LoadingPicture(render::SpotOfLoadingSprite(render::kFirstLoadingSprite + Picture)),
                  "loading picture");
    // The band the loading screen writes its hint on (one or two lines centred on the band):
    // frosted only there, so that the shore and the horizon below stay clear, fading out over a
    // few rows above and below; and the darker strip the progress bar fills.
    const double s = b.h / 320.0;
    const double top = GameData::kLoadingBandTop * s;
    const double bottom = GameData::kLoadingBandBottom * s;
    const double fade = 6 * s;
    const Colour frost = Rgb(255, 255, 255, kHintBandFrost);
    Gradient(c, {b.x, b.y + top - fade, b.w, fade}, Rgb(255, 255, 255, 0), frost);
    c.rect({b.x, b.y + top, b.w, bottom - top}, frost);
    Gradient(c, {b.x, b.y + bottom, b.w, fade}, frost, Rgb(255, 255, 255, 0));
    c.rect({b.x, b.y + 280 * s, b.w, 17 * s}, Rgb(0, 20, 40, 0.45));
}

template void PaintSpotCard<0>(Canvas&, const Box&, int);
template void PaintSpotCard<1>(Canvas&, const Box&, int);
template void PaintSpotCard<2>(Canvas&, const Box&, int);
template void PaintSpotCard<3>(Canvas&, const Box&, int);
template void PaintSpotCard<4>(Canvas&, const Box&, int);
template void PaintLoadingPicture<0>(Canvas&, const Box&, int);
template void PaintLoadingPicture<1>(Canvas&, const Box&, int);
template void PaintLoadingPicture<2>(Canvas&, const Box&, int);
template void PaintLoadingPicture<3>(Canvas&, const Box&, int);
template void PaintLoadingPicture<4>(Canvas&, const Box&, int);
template void PaintLoadingPicture<5>(Canvas&, const Box&, int);
template void PaintLoadingPicture<6>(Canvas&, const Box&, int);
template void PaintLoadingPicture<7>(Canvas&, const Box&, int);
template void PaintLoadingPicture<8>(Canvas&, const Box&, int);
template void PaintLoadingPicture<9>(Canvas&, const Box&, int);
template void PaintLoadingPicture<10>(Canvas&, const Box&, int);
template void PaintLoadingPicture<11>(Canvas&, const Box&, int);
template void PaintLoadingPicture<12>(Canvas&, const Box&, int);
template void PaintLoadingPicture<13>(Canvas&, const Box&, int);
template void PaintLoadingPicture<14>(Canvas&, const Box&, int);

} // namespace art
} // namespace content
