#pragma once

// The sound interface's script machine, as far as others ask it: the current
// audio language.
class ClAudioVirtualMachine
{
public:
    // Two letters ("us", "de", ...): the one set, else the console's language
    // ("us" for English and any language without its own sound).
    static const char* getLanguage();
    // Null goes back to the console's language.
    static void setLanguage(const char* code);
};
