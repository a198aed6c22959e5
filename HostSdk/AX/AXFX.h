#pragma once
#include <cstdint>

// Effects on the auxiliary buses. Their memory comes from the hooks the
// program sets (a bump allocator of its own). The high-quality reverb here is
// a pre-delay, four damped feedback combs and two all-passes per side: the
// six settings shape it (docs/audio.md).
typedef void* (*AXFXAlloc)(uint32_t size);
typedef void (*AXFXFree)(void* block);
void AXFXSetHooks(AXFXAlloc alloc, AXFXFree free);
void AXFXGetHooks(AXFXAlloc* alloc, AXFXFree* free);

struct AXFXReverbHiState;

struct AXFX_REVERBHI
{
    float preDelay;   // seconds, 0 to 0.1
    float time;       // seconds of decay to -60 dB, 0.01 to 10
    float coloration; // 0 to 1: the all-passes' diffusion
    float damping;    // 0 to 1: high frequencies lost each pass
    float crosstalk;  // 0 to 1: how much each side feeds the other
    float mix;        // 0 to 1: the reverb's level on the bus output
    AXFXReverbHiState* mpState;
};

// Takes the reverb's memory through the hooks; false when refused.
bool AXFXReverbHiInit(AXFX_REVERBHI* reverb);
bool AXFXReverbHiSettings(AXFX_REVERBHI* reverb);
bool AXFXReverbHiShutdown(AXFX_REVERBHI* reverb);
// The aux callback (AXRegisterAuxACallback with the reverb as context).
void AXFXReverbHiCallback(void* data, void* context);
