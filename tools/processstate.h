// Puts the process-wide state (class statics and file-level variables of every subsystem)
// back to what a freshly started player program has, so that a test or benchmark that
// plays a whole run starts from start-up whatever ran before it in the same process.
#pragma once

#include <string>

namespace testing_tools {

// The gait and its step command as at start-up.
void ResetGait();
// Everything: gait, executor flags, clock, team side and number (as --unum would set it),
// formation tables, decision state and tactic memory.
void FreshProcess(const std::string& unum);

}  // namespace testing_tools
