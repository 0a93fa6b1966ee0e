// Judges one reply of the player program as the server would read it: every item known,
// every number finite, every say message one the server accepts.
#pragma once

#include <string>

namespace testing_tools {

// Empty when reply is well formed, else what is wrong with it. A reply is a run of
// top-level items with nothing between them: the init command (only where initAllowed), a
// beam command of three numbers, the joint speed message (all 22 effectors once each, in
// the fixed order, one number each) and a say command whose message has 1 to 20
// printable characters and no space or parenthesis.
std::string CheckReply(const std::string& reply, bool initAllowed = false);

}  // namespace testing_tools
