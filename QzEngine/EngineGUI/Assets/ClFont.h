#pragma once

class InMemoryAllocator;

// A font of the interface built over a font asset's header. Building it belongs
// to the text layer; until it lands, a font keeps its header only.
class ClFont
{
public:
    bool initialize(InMemoryAllocator* allocator, const void* header);
    const void* getHeader() const { return mpHeader; }

private:
    const void* mpHeader = nullptr;
};
