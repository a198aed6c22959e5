#pragma once

// A cinematic instruction stream. Its checks and relocation belong to the
// cinematic player; until it lands, a stream is taken as it is and not read.
class ClBrx
{
public:
    explicit ClBrx(void* data) : mpData(data) {}
    bool verify() const;
    void correctOffsets();

private:
    void* mpData;
};
