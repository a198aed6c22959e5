#pragma once

class ClInputController;

// Brackets a controller's translation and prompt building: the port's player's
// profile is the active profile of the profile adapters meanwhile.
void QzBeginControllerContext(const ClInputController& controller);
void QzEndControllerContext();
