// The mspace subset of dlmalloc 2.8.6 that the general heaps use. The source is
// compiled with ONLY_MSPACES, so these are the only entry points.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void* mspace;

    // dlmalloc's own `struct mallinfo` (size_t fields, in this order). It is given
    // another name here so that it never meets the C library's `struct mallinfo`
    // (int fields) from <malloc.h>; the layout is what the library returns.
    struct dlmalloc_mallinfo
    {
        size_t arena;    // space taken from the block
        size_t ordblks;  // number of free chunks
        size_t smblks;   // always 0
        size_t hblks;    // always 0
        size_t hblkhd;   // space in mapped regions (none here)
        size_t usmblks;  // largest footprint so far
        size_t fsmblks;  // always 0
        size_t uordblks; // bytes in use
        size_t fordblks; // bytes free
        size_t keepcost; // releasable space at the top
    };

    mspace create_mspace_with_base(void* base, size_t capacity, int locked);
    size_t destroy_mspace(mspace msp);
    void* mspace_malloc(mspace msp, size_t bytes);
    void mspace_free(mspace msp, void* mem);
    void* mspace_realloc(mspace msp, void* mem, size_t newsize);
    // Resizes without moving; null when the block cannot grow where it is.
    void* mspace_realloc_in_place(mspace msp, void* mem, size_t newsize);
    void* mspace_memalign(mspace msp, size_t alignment, size_t bytes);
    size_t mspace_footprint(mspace msp);
    size_t mspace_usable_size(const void* mem);
    struct dlmalloc_mallinfo mspace_mallinfo(mspace msp);

#ifdef __cplusplus
}
#endif
