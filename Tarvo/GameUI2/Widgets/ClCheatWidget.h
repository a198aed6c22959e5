#pragma once
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMath/ClUtf8Ptr.h"
#include "Tarvo/GameProfile/QzCheats.h"

// The line that tells which cheat just changed: it waits 0.1 s of game time,
// shows for 2.0 s and takes its element out again.
class ClCheatWidget : public ClTextWidget
{
public:
    static constexpr unsigned int scBufferSize = 256;
    static constexpr float scShowTime = 2.0f;
    static constexpr float scLineTime = 2.1f;
    static constexpr int scLoadoutStoryIndex = 3010;

    static ClCheatWidget* findInstance(InHudElement* element) { return QzFindElement<ClCheatWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"cheatwidget"};
    void tick(float machineDelta, float gameDelta) override;

    // Composes the line for the cheat and brings the widget's element up.
    void update(QzCheats::eValue value, bool enabled);
    float getTimeLeft() const { return mTime; }

private:
    char maBuffer[scBufferSize] = {};
    float mTime = 0.0f;
};
