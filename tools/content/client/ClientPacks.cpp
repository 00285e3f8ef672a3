#include "ClientPacks.h"

namespace content
{

std::string ClientAdPack(const std::string& scratchPath)
{
    // A banner the size the menu screen shows the advertisement at.
    Picture banner(320, 50);
    banner.numberedBox(0, 0, banner.width(), banner.height(), Rgba{40, 90, 160, 255}, 17);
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
