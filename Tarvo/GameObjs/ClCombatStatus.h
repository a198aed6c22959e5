#pragma once

// The script's test of whether a fight stands in the players' favour.
struct ClCombatStatusData
{
    enum eTest
    {
        TEST_HEALTH = 0,
        TEST_COUNT = 1,
    };
    enum eComparison
    {
        CMP_LESS = 0,
        CMP_LESS_EQUAL = 1,
        CMP_EQUAL = 2,
        CMP_GREATER_EQUAL = 3,
        CMP_GREATER = 4,
    };

    // a against b by mComparison; false for any other comparison.
    bool compare(float a, float b) const;

    float mScale;
    int mTest;
    int mComparison;
    int mCount;
};

class ClCombatStatus
{
public:
    // Scale 1, the health test, less or equal, count 0.
    static void initialize();
    static void setStatusTest(float scale, int test, int comparison, int count);
    static const ClCombatStatusData& getStatusData();
    // The players' health against the engaged enemies' health, or the
    // number of engaged enemies against the count, by the test set.
    static bool getStatus();
};
