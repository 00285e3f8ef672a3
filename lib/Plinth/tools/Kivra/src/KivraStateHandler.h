// The client's root as its screens see it: the screen stack, closing the client, and what the
// screens draw with (fonts, the drawing layer, the two sprites).
#pragma once

#include "KivraTypes.h"

class CKivraASprite;
class CKivraFont;
class KivraState;
namespace kivra
{
class CKivraGraphics;
class CKivraImage;
} // namespace kivra

class KivraStateHandler
{
public:
    //! 1 when the screen went on top; 0 (the caller keeps it) when the stack is full.
    virtual int PushKivraState(KivraState* state) = 0;
    //! 1 when a screen was popped (deleted at the next frame); 0 on an empty stack.
    virtual int PopKivraState(bool switchState) = 0;
    //! The top screen, or null.
    virtual KivraState* GetCurState() = 0;
    //! The frame in progress (or the next) asks the framework to close the client.
    virtual void TerminateGame() = 0;
    //! The whole screen opaque black.
    virtual void ClearScreen() = 0;
    //! Font index (0 … 13); not range-checked.
    virtual CKivraFont* GetFont(int index) = 0;
    virtual kivra::CKivraGraphics* GetGraphics() = 0;
    //! Sprite index 0 ("menu") or 1 ("flag"); not range-checked.
    virtual CKivraASprite* GetASprite(int index) = 0;
    //! Fills the rectangle blue.
    virtual void DrawButton(kivra::_TouchRect rect) = 0;
    virtual void DrawImage(kivra::CKivraImage* image, int x, int y, int anchor) = 0;

protected:
    ~KivraStateHandler() = default;
};
