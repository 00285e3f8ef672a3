// The drawing tests' headless fixture, built into this program as well.
#include "online/kivra_draw/DrawFixture.cpp"
