// The texts a screen drew in its last frame, in order, with font and place: the screens that
// compose their texts from numbers and strings keep them so that what was shown can be read back.
#pragma once

#include "CoreString.h"

#include <vector>

struct DrawnText
{
    int font;
    int x;
    int y;
    irr::core::stringw text;
};

using DrawnTexts = std::vector<DrawnText>;
