#pragma once

struct ClShaderPassItem;

// Screen effect. Until it is built its render callback records its calls and
// draws nothing.
class ClLava
{
public:
    static int lavaCB(ClShaderPassItem* item);
    // Its tables are read by nothing on this console, so none are made.
    static void initialize();
};
