#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The logo movies, each played through Transition; the movies join with the
// start-up work, and until then Boot goes straight on to ProfileCheck.
class ClGameModeBoot : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void exit() override;
};
