#pragma once
#include <cstdint>

struct ClShaderTex;

// The level's texture ids and the entries resident for them: the world's
// static pool, registered at load, and the textures of resident chunks.
class ClShaderTextureManager
{
public:
    // `nonStreaming` pool entries, `streamedIds` further ids, `concurrent`
    // slots for streamed textures. False (with a log line) when the tables
    // cannot be allocated or a pool entry's id is outside the level's ids.
    static bool SetTexturePool(int nonStreaming, int streamedIds, int concurrent, ClShaderTex* pool);
    // Nothing when the id is registered already or no slot is free; an id
    // outside the level's ids is refused with a log line.
    static void RegisterTexture(ClShaderTex* texture, int sectorMask);
    static void UnRegisterTexture(ClShaderTex* texture);
    static ClShaderTex* GetTexture(int id);
    // Advances the animation of every resident image.
    static void tick(float seconds);
    static int getLevelTextureCount();
    // Forgets the tables: they live in the world's memory, which goes with it.
    static void reset();
};
