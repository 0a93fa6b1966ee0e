// Replays recorded games through the parser, the analysis and the decision driver of the
// build that the including test links, and collects the decision states it passes through.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "decision/behavior.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "tools/fixtures.h"
#include "tools/processstate.h"
#include "tools/replycheck.h"

namespace replay {

// Every state of the decision driver.
inline const std::set<int> kAllStates = {0,  1,  6,  8,  9,  12, 27, 28, 29, 30, 33,
                                         34, 35, 36, 41, 43, 44, 45, 46, 47, 49, 50};

inline std::set<int> Without(std::set<int> states, const std::set<int>& removed) {
  for (const int state : removed) {
    states.erase(state);
  }
  return states;
}

// The states after each cycle of one recorded game, as a player of the given number that
// was started afresh; every reply is also checked as the server would read it.
inline std::set<int> StatesReached(const std::string& file, const std::string& unum) {
  const std::vector<std::string> traffic = testing_tools::ReadTraffic(file);
  EXPECT_GT(traffic.size(), 500u) << file;
  testing_tools::FreshProcess(unum);
  Behavior behavior(unum);
  Player player(unum);
  WorldModel world;
  MsgParse parse;
  std::set<int> reached{Behavior::mState};
  bool first = true;
  for (const std::string& message : traffic) {
    parse.PareseMsg(message, player, world);
    player.DataAnalyse(world);
    const std::string reply = behavior.Think(message, player, world);
    EXPECT_EQ(testing_tools::CheckReply(reply, first), "") << file << ": " << reply;
    first = false;
    reached.insert(Behavior::mState);
  }
  return reached;
}

// Over all three recordings, the states stay within allowed and include the start-up road.
inline void ExpectOnlyAllowedStates(const std::set<int>& allowed) {
  struct Recording {
    const char* file;
    const char* unum;
  };
  const Recording recordings[] = {{"left1.log", "1"}, {"left2.log", "2"}, {"right1.log", "1"},
                                  {"left2.log", "7"}};
  for (const Recording& recording : recordings) {
    SCOPED_TRACE(std::string(recording.file) + " as number " + recording.unum);
    const std::set<int> reached = StatesReached(recording.file, recording.unum);
    for (const int state : reached) {
      EXPECT_TRUE(allowed.count(state) == 1) << "state " << state;
    }
    for (const int startUp : {12, 0, 1, 8}) {
      EXPECT_EQ(reached.count(startUp), 1u) << "never reached state " << startUp;
    }
  }
}

}  // namespace replay
