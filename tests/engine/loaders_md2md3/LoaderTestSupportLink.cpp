// The loader tests' shared fixture, built into this test program too.
#include "../loaders/LoaderTestSupport.cpp"
