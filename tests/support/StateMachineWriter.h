#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes state-machine blobs as the console stores them: the string, rule and
// state tables with their offset arrays, each rule followed by its expression
// nodes, then the state records, the rule index lists, the target arrays and
// the aux bytes. Offsets count from the blob's first byte.
class StateMachineWriter
{
public:
    struct Target
    {
        int mState = -1; // -1: no state
        float mWeight = 1.0f;
        uint32_t mFlags = 0;
    };

    struct Node
    {
        unsigned int mOpcode = 0; // ClBoolExpData::eOpcode
        unsigned int mValue = 0;  // input id of an input test
        uint8_t mChild1 = 0;
        uint8_t mChild2 = 0;
        bool mNot1 = false;
        bool mNot2 = false;
    };

    // Where the writer put each record.
    struct Layout
    {
        std::vector<uint32_t> maRule;
        std::vector<uint32_t> maState;
        std::vector<uint32_t> maAux;
    };

    // Aux data items, each 4-byte aligned.
    struct Aux
    {
        std::vector<uint8_t> mBytes;
        Aux& integer(int32_t value);
        Aux& real(float value);
        Aux& boolean(bool value);
        Aux& text(const std::string& value);
    };

    // The rule's index; `start` is the expression's root node.
    int addRule(const std::string& text, std::vector<Target> targets, std::vector<Node> nodes, int start = 0,
                int branchType = 0);
    // The state's index (also its stored number).
    int addState(const std::string& name, int type, std::vector<int> rules, const Aux& aux = {}, float minTime = 0.0f,
                 float maxTime = 0.0f);

    // A mutex state holds off behavior decisions (its flag word is non-zero).
    void setMutex(int state, bool mutex = true);

    // Expressions of one or two nodes.
    static std::vector<Node> always() { return {Node{1}}; }
    static std::vector<Node> never() { return {Node{0}}; }
    static std::vector<Node> on(unsigned int input) { return {Node{2, input}}; }
    // Node 0 negates node 1, an input test.
    static std::vector<Node> notOn(unsigned int input) { return {Node{7, 0, 1, 0, true}, Node{2, input}}; }

    std::vector<uint8_t> write(Layout* layout = nullptr) const;

    // Two states over three rules: "Idle" (type 1) goes to "Run" (type 2) on
    // input 4 and not input 5, or nowhere on input 6; "Run" goes back always.
    static StateMachineWriter sample();

private:
    struct Rule
    {
        std::string mText;
        std::vector<Target> maTarget;
        std::vector<Node> maNode;
        int mStart;
        int mBranchType;
    };
    struct State
    {
        std::string mName;
        int mType;
        std::vector<int> maRule;
        std::vector<uint8_t> mAux;
        float mMinTime;
        float mMaxTime;
        bool mbMutex = false;
    };
    std::vector<Rule> maRule;
    std::vector<State> maState;
};
