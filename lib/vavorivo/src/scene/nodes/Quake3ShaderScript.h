// The words and numbers of level shader stages as the shader node reads them at every draw: wave
// functions, numbers, blend, depth and culling words. Contents are outside data: every reader stops
// at the end of its string.
#pragma once

#include "IQ3Shader.h"

namespace irr
{
namespace scene
{
namespace quake3
{
//! The working record of one stage while it is animated.
struct SModifierFunction
{
    //! Value of the wave at time dt: base + amplitude × wave((dt + phase) × frequency).
    f32 evaluate(f32 dt) const;

    //! Index in the stage keyword list, -2 for none.
    s32 masterfunc0 = -2;
    //! Index in the function keyword list, -2 for none.
    s32 masterfunc1 = 0;
    //! 0 sin, 1 cos, 2 square, 3 triangle, 4 sawtooth, 5 inverse sawtooth.
    s32 func = 0;
    //! 8 first coordinate set, 9 second coordinate set, 10 environment.
    s32 tcgen = 8;
    f32 base = 0.f;
    f32 amp = 1.f;
    f32 phase = 0.f;
    f32 freq = 1.f;
    //! Divisor of a vertex wave's position phase.
    f32 wave = 1.f;
};

//! The number at pos: optional "-", digits, and after a "." fraction digits and an optional
//! exponent. pos ends one past the character after the number.
f32 getAsFloat(const core::stringc& text, u32& pos);

//! Reads a wave word and base, amplitude, phase and frequency from pos, unless text is empty.
void getModifierFunc(SModifierFunction& fill, const core::stringc& text, u32& pos);

//! The blend a "blendfunc" or "alphafunc" content gives; solid for none.
SBlendFunc getBlendFunc(const core::stringc& text);

//! Whether the content's first word is a blend word.
bool startsWithBlendWord(const core::stringc& text);

//! Whether blend words make a stage see-through.
bool isTransparentBlend(const core::stringc& text);

//! Whether an "alphafunc" content leaves the "blendfunc" parameter in place: "gl_one" followed by
//! "gl_zero" or "gl_one", and "add".
bool keepsBlendParameter(const core::stringc& text);

//! The depth comparison of a "depthfunc" content: 1 for "lequal" and "equal", 3 otherwise.
u32 getDepthFunction(const core::stringc& text);

//! Whether a "cull" content turns culling off ("none", "disable").
bool isDisabled(const core::stringc& text);
} // namespace quake3
} // namespace scene
} // namespace irr
