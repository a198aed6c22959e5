#pragma once

// The explode attributes.
// They join with the object work; until then the class records its calls.
class ClExplodeAttribManager
{
public:
    static void reset();
};
