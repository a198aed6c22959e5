#pragma once

class ClFloatSource;
class InMemoryAllocator;

// The game's filter sources for control maps; set up around each translation.
class QzGameFilterFactory
{
public:
    static void setAllocator(InMemoryAllocator* allocator);
    // Null without an allocator or when it is exhausted.
    static ClFloatSource* createCameraHeadingAdapter();
};
