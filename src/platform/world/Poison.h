#pragma once
// Marks memory that a world's stores hold but nothing may read (a freed slot, a chunk's unused end), so
// that the sanitizer build stops a stale read through a kept pointer; costs nothing in other builds.
#if defined(__SANITIZE_ADDRESS__)
#define RG_SLAB_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_SLAB_POISON 1
#endif
#endif

#ifdef RG_SLAB_POISON
#include <sanitizer/asan_interface.h>
#define RG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define RG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RG_POISON(p, n) ((void)(p), (void)(n))
#define RG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
