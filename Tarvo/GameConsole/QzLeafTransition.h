#pragma once
#include <cstdint>

class ClLeaf;
class ClTextureAsset;

// The loading screen's falling leaves: 200 leaves and one drifting leaf,
// ticked and drawn by the console thread (QzRenderLeafTransition) while the
// main thread loads. The main thread changes the state at mode changes, which
// can fall while the console thread draws (Boot's enter and exit do): every
// operation takes the transition's lock, so the two never touch it at once.
class QzLeafTransition
{
public:
    enum TRANSITION_STATE
    {
        INIT = 0,
        TRANSITION = 1,
        LINGER = 2,
        DONE = 3,
        INACTIVE = 4,
        NUM_STATES = 5,
    };
    static constexpr int scLeafCount = 200;
    static constexpr const char* scTextureName = "LeafComp";

    // Main thread: seeds the leaves' own random numbers from the main
    // sequence and takes the leaves' picture when it is loaded.
    static void initialize();
    static void resetTransition();
    static void setState(TRANSITION_STATE state);

    static TRANSITION_STATE getState();
    static bool isSuspended();
    static bool isInitialized();
    // The picture all leaves share; null until "LeafComp" is found.
    static ClTextureAsset* getTexture();
    // Test access to a leaf (0..200, the drifting leaf last); null beyond.
    static ClLeaf* getLeaf(int index);
    // Tests: the picture given in place of "LeafComp" (null: looked up
    // again), the leaves' seed, nothing initialized, INACTIVE.
    static void hostReset(ClTextureAsset* texture, uint32_t seed);
};

// One frame of the transition: the console's dynamic draw callback.
void QzRenderLeafTransition(float dt);
