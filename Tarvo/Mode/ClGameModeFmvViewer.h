#pragma once
#include "Tarvo/Mode/ClGameMode.h"

class InFmvSource;
class InHudElement;

// The movie viewer (viewer name "fmv"): plays the movie that the development
// variable "VIEWER_FMV" names over the whole screen. It never finishes.
class ClGameModeFmvViewer : public ClGameMode
{
public:
    static constexpr unsigned int scMovieBlockSize = 4u * 1024u * 1024u;
    static constexpr float scBorderMargin = 0.01f;

    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    const InFmvSource* getSource() const { return mpSource; }
    // The bordered movie widget (its top layer).
    InHudElement* getHudElement() const { return mpHudElement; }

private:
    const char* mpFmvFilename = nullptr;
    InHudElement* mpHudElement = nullptr;
    InFmvSource* mpSource = nullptr;
    bool mUseHud = false;
};
