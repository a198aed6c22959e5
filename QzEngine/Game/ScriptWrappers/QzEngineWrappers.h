#pragma once

// The registration functions of the engine's script families: each binds the
// natives of its family by their script names. The families join with the
// script library's own work; until then each records its call.
void QzRegWorldWrappers();
void QzRegSoundWrappers();
