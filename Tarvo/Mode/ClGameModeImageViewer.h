#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The image viewer (viewer name "image"): a grey screen with the file layer
// running. It never finishes.
class ClGameModeImageViewer : public ClGameMode
{
public:
    void enter() override;
    bool tick() override;
};
