// Reads the input as a client sprite description and draws every frame and module of it, plain
// and with each transform, into a recording drawing layer.
#include "CKivraASprite.h"
#include "CKivraImageCache.h"

#include "../tests/online/kivra_sprites/RecordingGraphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No bundle and no picture: the sprite is built over a missing record, then reads the input.
    CKivraASprite sprite(nullptr, nullptr, 1, false);
    sprite.LoadDescription(data, static_cast<int>(size > 1 << 24 ? 1 << 24 : size));
    kivra_test::RecordingGraphics g;
    for (int f = -1; f <= sprite.GetFrameCount(); ++f)
    {
        for (int flags = 0; flags < 8; ++flags)
            sprite.PaintFrame(&g, f, 10, 20, flags, 0, 0);
        sprite.GetFrameWidth(f);
        sprite.GetFrameHeight(f);
        for (int i = -1; i < 3; ++i)
        {
            sprite.GetFrameModuleX(f, i);
            sprite.GetFrameModuleY(f, i);
            sprite.GetFrameModuleWidth(f, i);
            sprite.GetFrameModuleHeight(f, i);
        }
    }
    for (int m = -1; m <= sprite.GetModuleCount(); ++m)
        sprite.PaintModule(&g, m, 0, 0, 0);
    return 0;
}
