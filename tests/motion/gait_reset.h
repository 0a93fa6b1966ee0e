// Puts the process-wide gait back to its start-up state, so that each test case starts from
// a known gait whatever ran before it.
#pragma once

#include "tools/processstate.h"

inline void ResetGaitForTesting() { testing_tools::ResetGait(); }
