// The built player program through its first decisions, cycle by cycle against the fake
// server: the zero pose and the beam for as long as the game has not started, then the
// stand hold and the first decision, with the say command in the player's time slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "foundation/basic.h"
#include "tests/decision/replies.h"
#include "tools/childprocess.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"

namespace {

using testing_tools::ChildProcess;
using testing_tools::FakeServer;
using std::chrono::milliseconds;

const std::string kAgent = std::string(AGENT_BINARY_DIR) + "/agent";

// A recorded message as the server would send it to number 3 in the given play mode: the
// recording was made by number 1, and its game state tells that number once.
std::string AsNumber3In(std::string message, const std::string& mode) {
  const std::string unumOfRecording = "(unum 1)";
  const std::size_t unum = message.find(unumOfRecording);
  if (unum != std::string::npos) {
    message.replace(unum, unumOfRecording.size(), "(unum 3)");
  }
  const std::size_t pm = message.find("(pm ");
  const std::size_t end = message.find(')', pm);
  if (pm != std::string::npos && end != std::string::npos) {
    message.replace(pm + 4, end - pm - 4, mode);
  }
  return message;
}

// Whether the message's server time falls in number 3's say slot. The recorded times
// have two decimals; each 0.4 s holds ten slots of 0.04 s, number 3 having the third.
bool InSlotOfNumber3(const std::string& message) {
  const std::string head = "(time (now ";
  const std::size_t at = message.find(head);
  const std::size_t point = message.find('.', at);
  const long whole = std::strtol(message.c_str() + at + head.size(), nullptr, 10);
  const long hundredths = whole * 100 + std::strtol(message.substr(point + 1, 2).c_str(), nullptr, 10);
  return (hundredths / 4) % 10 == 2;
}

// A say command of number 3 with two finite coordinates.
bool IsSayOfNumber3(const std::string& text) {
  const std::string head = "(say " + BASIC::hearMsgKey + "3";
  if (text.rfind(head, 0) != 0 || text.back() != ')' || text.size() - 6 > 20) {
    return false;
  }
  const std::string position = text.substr(head.size(), text.size() - head.size() - 1);
  const std::size_t y = position.find('y');
  if (y == std::string::npos) {
    return false;
  }
  for (const std::string& number : {position.substr(0, y), position.substr(y + 1)}) {
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value)) {
      return false;
    }
  }
  return true;
}

class AgentDecisions : public ::testing::Test {
 protected:
  void SetUp() override {
    traffic_ = testing_tools::ReadTraffic("left1.log");
    ASSERT_GE(traffic_.size(), 200u);
    agent_.emplace(kAgent, std::vector<std::string>{"--unum=3",
                                                    "--port=" + std::to_string(server_.Port())});
    ASSERT_TRUE(server_.Accept());
    ASSERT_EQ(server_.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
  }

  // Sends the next recorded message in the given mode and returns what the decision state
  // wrote. The say command must end the reply exactly in the player's slot; it is checked
  // and cut off. A state that writes nothing outside the slot sends no message at all.
  std::string Exchange(const std::string& mode, bool stateWrites) {
    const std::string message = AsNumber3In(traffic_.at(next_++), mode);
    EXPECT_TRUE(server_.SendFrame(message));
    const bool slot = InSlotOfNumber3(message);
    if (!stateWrites && !slot) {
      EXPECT_TRUE(server_.StaysQuiet(milliseconds(30))) << "cycle " << next_;
      return "";
    }
    const std::optional<std::string> reply = server_.ReadFrame();
    if (!reply) {
      ADD_FAILURE() << "no reply in cycle " << next_;
      return "";
    }
    const std::size_t say = reply->find("(say ");
    EXPECT_EQ(say != std::string::npos, slot) << "cycle " << next_ << ": " << *reply;
    if (say == std::string::npos) {
      return *reply;
    }
    EXPECT_TRUE(IsSayOfNumber3(reply->substr(say))) << *reply;
    return reply->substr(0, say);
  }

  // One keyframe of the given number of cycles: the same joint speeds in every cycle.
  void ExpectKeyframe(const std::string& mode, int cycles, const char* name) {
    const std::string first = Exchange(mode, true);
    EXPECT_EQ(KindOf(first), Reply::kJoints) << name << ": " << first;
    for (int cycle = 1; cycle < cycles; ++cycle) {
      EXPECT_EQ(Exchange(mode, true), first) << name << ", cycle " << cycle;
    }
  }

  void ExpectBeams(const std::string& mode) {
    for (int cycle = 0; cycle < 2; ++cycle) {
      EXPECT_EQ(Exchange(mode, true), "(beam -9 0.5 0)");
    }
  }

  FakeServer server_;
  std::optional<ChildProcess> agent_;
  std::vector<std::string> traffic_;
  std::size_t next_ = 0;
};

TEST_F(AgentDecisions, ZeroPoseAndBeamBeforeKickOffThenStandHoldAndDecisionInPlay) {
  EXPECT_EQ(Exchange("BeforeKickOff", true), "(init (unum 3)(teamname Tolvane3D))");
  // The zero pose's 20-cycle keyframe starts at counter 0 right after the init, and its
  // last call resends its message: 21 replies.
  ExpectKeyframe("BeforeKickOff", 21, "first zero pose");
  ExpectBeams("BeforeKickOff");
  // Before kick-off the stand hold gives way to the zero pose at once, from counter 1.
  ExpectKeyframe("BeforeKickOff", 20, "second zero pose");
  ExpectBeams("BeforeKickOff");

  // In play the stand hold runs its 40 cycles. The recorded left shoulder stays at 0,
  // while the pose asks it for 120 degrees at 3 a cycle: at the 40th cycle 40 more cycles
  // are due, less 2, so the hold lasts to its 78th cycle and sends nothing after the 40th.
  ExpectKeyframe("PlayOn", 40, "stand hold");
  for (int counter = 41; counter <= 78; ++counter) {
    EXPECT_EQ(Exchange("PlayOn", false), "") << counter;
  }
  // The stop state: all joints still, and the decision in its second cycle.
  EXPECT_EQ(Exchange("PlayOn", true), AllStop());
  EXPECT_EQ(Exchange("PlayOn", true), AllStop());

  server_.CloseClient();
  EXPECT_TRUE(agent_->Wait().finished);
}

}  // namespace
