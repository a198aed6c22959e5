/*
 * Each exit hands the next logo movie to Transition or, when none is left or movies are skipped,
 * resets the leaf transition and signals the profile change, with mMovieIndex carrying the
 * position from one exit to the next.
 */
#include "Tarvo/Mode/ClGameModeBoot.h"

#include "QzMachine/Dev/ClDevConfiguration.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::TRANSITION};
const char* const scpaMovies[ClGameModeBoot::scMovieCount] = {"bexa", "brusca", "lumora", "qzs"};

bool skipIntroMovies()
{
    const int* skip = static_cast<const int*>(ClDevConfiguration::get("SKIP_INTRO_MOVIES"));
    return skip && *skip != 0;
}
} // namespace

void ClGameModeBoot::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

const char* ClGameModeBoot::getMovieName(uint32_t index)
{
    return index < scMovieCount ? scpaMovies[index] : nullptr;
}

void ClGameModeBoot::enter()
{
    QzLeafTransition::setState(QzLeafTransition::INACTIVE);
}

void ClGameModeBoot::exit()
{
    // With four movies, the exits at index 0 to 3 play one each; the fifth finds index 4 and ends
    // the sequence, as a skip does at once.
    if (!skipIntroMovies() && mMovieIndex < scMovieCount)
    {
        ClGameModeTransition::setMovie(scpaMovies[mMovieIndex], true);
        ClGameModeTransition::signalBootRequest();
        ++mMovieIndex;
    }
    else
    {
        mMovieIndex = 0;
        QzLeafTransition::setState(QzLeafTransition::INIT);
        QzLeafTransition::resetTransition();
        ClGameModeTransition::signalProfileChange();
    }
    setNextMode(TRANSITION);
}
