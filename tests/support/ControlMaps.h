#pragma once

// A full remote-and-Nunchuk control map of 31 controls over two sections, using
// every filter: the largest map the controllers are given.
extern const char* const scLargestControlMap;

// The HUD's own controls on a remote: A selects, B goes back, the d-pad steps
// between widgets.
extern const char* const scHudControlMap;
