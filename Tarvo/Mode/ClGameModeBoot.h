#pragma once
#include <cstdint>

#include "Tarvo/Mode/ClGameMode.h"

// The logo movies, each played through Transition; after the last one (or at
// once when the development variable "SKIP_INTRO_MOVIES" is set) one more
// Transition without a movie leads to ProfileCheck.
class ClGameModeBoot : public ClGameMode
{
public:
    static constexpr uint32_t scMovieCount = 4;

    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void initialize() override { mMovieIndex = 0; }
    // No leaves during the logo sequence.
    void enter() override;
    void exit() override;

    static const char* getMovieName(uint32_t index);

private:
    uint32_t mMovieIndex = 0;
};
