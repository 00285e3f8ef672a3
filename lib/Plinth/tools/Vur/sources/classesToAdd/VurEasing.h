// Easing and geometry helpers shared by the cover flow and the texture painting.
#pragma once

//! a + (b - a) * c / T with c = t clamped to 0 ... T.
float lineal(float t, float T, float a, float b);

//! Ease-out from a at 0 to b at T: a + (b - a) * c * (2T - c) / T^2 with c = max(t, 0), b from T on.
float parabolic(float t, float T, float a, float b);

//! (a - b) / 3 clamped to -100 ... 100: the step that eases a value v towards b as v - blendDif(v, b).
float blendDif(float a, float b);

//! True when (px, py) lies in the triangle a, b, c (on its edges included, within a small tolerance).
bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);
