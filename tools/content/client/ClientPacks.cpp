#include "ClientPacks.h"
#include "ClientShapes.h"

#include "art/Canvas.h"

namespace content
{

std::string ClientAdPack(const std::string& scratchPath)
{
    // The news picture at the size the menu screen shows it (200 x 146): a tournament on a lake at
    // dusk, a boat under a pennant and a trophy on the jetty.
    using namespace art;
    Canvas c(200, 146);
    c.roundGradient({0, 0, 200, 80}, 0, Rgb(250, 170, 90), Rgb(252, 220, 160));
    c.circle(150, 70, 18, Rgb(255, 240, 200));
    c.ellipse(40, 82, 70, 16, Rgb(70, 110, 90));
    c.ellipse(170, 84, 60, 12, Rgb(90, 130, 100));
    c.roundGradient({0, 80, 200, 66}, 0, Rgb(60, 120, 160), Rgb(18, 58, 104));
    for (int i = 0; i < 5; ++i)
        c.line(20 + 36 * i, 96 + 9 * (i % 3), 44 + 36 * i, 96 + 9 * (i % 3), 1.5, Rgb(255, 220, 170, 0.5));
    // The boat and its pennant.
    c.polygon({{70, 112}, {122, 112}, {114, 124}, {78, 124}}, kWhite);
    c.rect({95, 84, 2, 28}, kInk);
    c.polygon({{97, 84}, {116, 89}, {97, 94}}, kAccent);
    // The jetty and the trophy on it.
    c.rect({140, 118, 60, 6}, Rgb(140, 96, 60));
    for (int x : {146, 170, 194})
        c.rect({x - 1.5, 124, 3, 16}, Rgb(110, 74, 46));
    client_art::Trophy(c, {160, 88, 30, 30}, Rgb(250, 196, 48));
    Picture banner(200, 146);
    c.copyInto(banner, 0, 0);
    return std::string(17, '\0') + banner.encodePng(scratchPath);
}

void WriteClientPacks(Context& context)
{
    Bundle& bundle = context.bundle;
    bundle.writePlain("kvr_font.pak", ClientFontPack());
    bundle.writePlain("kvr_res.pak", ClientArtPack());
    bundle.writePlain("kvr_str.pak", ClientTextPack());
    bundle.writePlain("kvr_ad.pak", ClientAdPack(bundle.path("kvr_ad.png.tmp")));
}

} // namespace content
