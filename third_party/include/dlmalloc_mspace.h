// The mspace subset of dlmalloc 2.8.6 that the general heaps use. The source is
// compiled with ONLY_MSPACES, so these are the only entry points.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* mspace;

struct mallinfo;

mspace create_mspace_with_base(void* base, size_t capacity, int locked);
size_t destroy_mspace(mspace msp);
void* mspace_malloc(mspace msp, size_t bytes);
void mspace_free(mspace msp, void* mem);
void* mspace_realloc(mspace msp, void* mem, size_t newsize);
void* mspace_memalign(mspace msp, size_t alignment, size_t bytes);
size_t mspace_footprint(mspace msp);
size_t mspace_usable_size(const void* mem);

#ifdef __cplusplus
}
#endif
