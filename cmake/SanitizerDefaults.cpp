// The options every sanitized program of this project starts with; ASAN_OPTIONS adds to them and
// wins where it names the same option.
//
// intercept_tls_get_addr=0: the runtime keeps a record of the thread-local blocks that libraries
// loaded at run time (the GL driver, the sound server's client) hand out, so that the exit-time
// leak check scans them too. It takes a block's bounds from a header it expects just before any
// block that starts 16 bytes into a page; this C library puts no such header there, so whenever a
// block happens to start at that offset (which moves with the size of the environment and the
// length of the build's paths) the record holds a range like 0xd0a..0x1800001e0c, and the check's
// tracer crashes scanning it ("Tracer caught signal 11") after every test has passed. Without the
// record those blocks go unscanned; every stack and every thread's static thread-local block still
// is, and no allocation of ours is held only by a run-time loaded library's thread-local data.
//
// Weak: a test program that needs other options defines its own.
extern "C" const char* __asan_default_options();

extern "C" __attribute__((weak, visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
