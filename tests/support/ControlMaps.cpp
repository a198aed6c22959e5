/*
 * Holds two control maps as raw string literals, the text a control map parser reads. The header
 * has to be included here: a const pointer at namespace scope is local to its source file unless
 * an earlier extern declaration says otherwise.
 */
#include "support/ControlMaps.h"

// Everything between the brackets is part of the text, so a C++ comment placed there would end up
// in the map. Several buttons appear both raw and through DEBOUNCE, as in JumpHeld and Jump.
const char* const scLargestControlMap = R"(
Game [ "Wii Remote" ] = {
  Name = "Remote with Nunchuk"
  Signals [ "Remote" ] = {
    Jump = DEBOUNCE("B:a")
    JumpHeld = "B:a"
    Attack = DEBOUNCE("B:b")
    AttackHeld = "B:b"
    Pause = DEBOUNCE("B:plus")
    Menu = DEBOUNCE("B:minus")
    Map = DEBOUNCE("B:one")
    Inventory = DEBOUNCE("B:two")
    Up = "B:up"
    Down = "B:down"
    Left = "B:left"
    Right = "B:right"
    Home = DEBOUNCE("B:home")
    Shake = NOT(COMPARE(MAGNITUDE(MAGNITUDE("F:accel_x", "F:accel_y"), "F:accel_z"), 2.5, 0))
    Swing = AND(COMPARE(1.8, ABS(DERIVATIVE("F:accel_x")), 0), NOT("B:b"))
    PointerX = "F:pointer_x"
    PointerY = SWITCH("RB:InvertYAxis", "F:pointer_y", MULTIPLY("F:pointer_y", -1))
    Tilt = CACHE(NORMALIZE("F:accel_x", 0.1, 1.0), "B:a")
    Cheat = SEQUENCE(1, SET("B:up", "B:down", "B:left", "B:right", "B:a", "B:b"),
                     STEPS("B:up", "B:up", "B:down", "B:down", "B:left", "B:right", "B:left", "B:right", "B:b", "B:a"))
  }
  Signals [ "Nunchuk" ] = {
    MoveX = NORMALIZE("F:fs_x", 0.2, 1.0)
    MoveY = NORMALIZE("F:fs_y", 0.2, 1.0)
    MoveAmount = NORMALIZE(MAGNITUDE("F:fs_x", "F:fs_y"), 0.2, 1.0)
    MoveHeading = HEADING("F:fs_x", "F:fs_y")
    Turn = DERIVATIVE(HEADING("F:fs_x", "F:fs_y"))
    Lock = "B:z"
    LockPress = DEBOUNCE("B:z")
    Crouch = "B:c"
    Shield = LATCH(DEBOUNCE("B:c"), OR(DEBOUNCE("B:z"), "B:shake"))
    Charge = SWITCH("B:c", 0, INTEGRAL("E:CLOCK_DELTA"))
    Dash = RESET(XOR("B:c", "B:z"), DEBOUNCE("B:z"))
    Look = POW(ADD("F:fs_x", MULTIPLY("F:accel_x", 0.25)), 2)
  }
}
)";

// Here each of the four signals goes through DEBOUNCE, with no raw counterpart.
const char* const scHudControlMap = R"(
Device [ "1-1-1-0" ] = {
  Name = "Remote"
  Signals [ "hud" ] = {
    HUD_SELECT = DEBOUNCE("B:a")
    HUD_BACK = DEBOUNCE("B:b")
    HUD_NEXT_WIDGET = DEBOUNCE("B:down")
    HUD_PREV_WIDGET = DEBOUNCE("B:up")
  }
}
)";
