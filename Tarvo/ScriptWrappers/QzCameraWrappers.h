#pragma once

// Takes the shared camera shake off the game camera (refused while the
// two-player camera runs or the stack is locked); game objects call it too.
void sauDisableAllShakeEffects();
