#pragma once

// The answer of a navigation query.
enum NavResult
{
    RESULT_SUCCESS = 0,
    RESULT_SUCCESS_LINK = 1,
    RESULT_NOT_LOADED = 2,
    RESULT_SOURCE_OUTSIDE = 3,
    RESULT_PATH_NOT_FOUND = 4,
    RESULT_REACHED_DISABLED_LINK = 5,
    RESULT_REACHED_EDGE = 6,
    RESULT_REACHED_LADDER = 7,
};
