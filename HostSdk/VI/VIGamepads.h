#pragma once
#include <cstdint>

union SDL_Event;

// SDL game controllers as the console's controllers: each one plugged in
// takes the next free port from 1 (port 0 is the keyboard and mouse) and plays
// as a Classic controller, or as a remote with a Nunchuk (the input map says
// which). Plugging and unplugging reach the game as the console's connect and
// disconnect; the port's rumble reaches the controller's motors. Main thread
// only, called by the window once a frame.
void VIHostOpenGamepads();
void VIHostCloseGamepads();
// A controller added or removed; other events are ignored.
void VIHostGamepadEvent(const SDL_Event& event);
// Hands each controller's state to its port when it changed, and the ports'
// rumble to the controllers.
void VIHostUpdateGamepads();
// The port a controller plays on (its SDL instance id), -1 for none.
int32_t VIHostGetGamepadPort(int32_t instance);
// Whether rumble is being sent to the controller on the port.
bool VIHostIsGamepadRumbling(int32_t port);
