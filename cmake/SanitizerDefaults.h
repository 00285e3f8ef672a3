// The address sanitizer's options every sanitized program of this project starts with
// (SanitizerDefaults.cpp returns them; a test program that needs more appends its own to them).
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
// allocator_release_to_os_interval_ms=-1: the allocator keeps the pages of freed blocks for the
// next allocations instead of handing them back to the system every few seconds. A game test
// frees and takes again the same hundreds of megabytes all the time (textures, meshes, the
// software renderer's buffers); handing those pages back made the kernel's page faults and TLB
// flushes the largest part of its time. The quarantine and every check stay as they are.
#pragma once

#define ANGLECREST_ASAN_DEFAULT_OPTIONS "intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1"
