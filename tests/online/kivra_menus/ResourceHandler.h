// A root for drawing tests: hands out the drawing layer, sprites and fonts a test made; everything
// else does nothing.
#pragma once

#include "KivraStateHandler.h"

namespace kivra_test
{

class ResourceHandler : public KivraStateHandler
{
public:
    int PushKivraState(KivraState*) override { return 0; }
    int PopKivraState(bool) override { return 0; }
    KivraState* GetCurState() override { return nullptr; }
    void TerminateGame() override {}
    void ClearScreen() override {}
    CKivraFont* GetFont(int index) override { return fonts[index]; }
    kivra::CKivraGraphics* GetGraphics() override { return graphics; }
    CKivraASprite* GetASprite(int index) override { return sprites[index]; }
    void DrawButton(kivra::_TouchRect) override {}
    void DrawImage(kivra::CKivraImage*, int, int, int) override {}

    kivra::CKivraGraphics* graphics = nullptr;
    CKivraASprite* sprites[2] = {};
    CKivraFont* fonts[14] = {};
};

} // namespace kivra_test
