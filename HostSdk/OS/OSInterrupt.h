#pragma once

// Interrupt masking. On the host, library completions (flash, controllers) run on
// the main thread at the frame's fixed point, never between two instructions of
// the code that masks them, so masking only keeps the state for callers that
// restore it. Each returns whether interrupts were enabled before.
bool OSDisableInterrupts();
bool OSEnableInterrupts();
bool OSRestoreInterrupts(bool enabled);
