// Where the loading screen writes its hint, shared with the content generator, which frosts the
// loading pictures behind exactly that band.
#pragma once

namespace GameData
{
//! The hint's font, and the hints: the string ids kFirstLoadingHint ... kLastLoadingHint.
constexpr int kLoadingHintFont = 2;
constexpr int kFirstLoadingHint = 343;
constexpr int kLastLoadingHint = 357;
//! The hint: a page kLoadingHintWidth wide, each line centred on kLoadingHintX and the block of
//! lines centred on the band's middle.
constexpr int kLoadingHintX = 240;
constexpr int kLoadingHintWidth = 330;
//! The frosted band behind the hint (screen rows, top included, bottom excluded): it holds the
//! longest hint of every language, two lines of the hint font.
constexpr int kLoadingBandTop = 46;
constexpr int kLoadingBandBottom = 94;
//! The hint's middle row.
constexpr int kLoadingHintY = (kLoadingBandTop + kLoadingBandBottom) / 2;
} // namespace GameData
