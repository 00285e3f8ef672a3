// The framework's test game, built into this program as well.
#include "framework/device/TestGame.cpp"
