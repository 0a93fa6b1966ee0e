// The reply judge used by the whole-program tests: it must pass what the player sends and
// catch every kind of malformed reply.
#include "tools/replycheck.h"

#include <gtest/gtest.h>

#include <string>

#include "motion/action.h"

namespace {

using testing_tools::CheckReply;

std::string AllStop() {
  return Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0);
}

TEST(ReplyCheckTest, WellFormedReplies) {
  const std::string joints = Action::TranslateAngleToMsg(1, -2, 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, -7.25);
  const std::string good[] = {
      "",
      AllStop(),
      joints + "(say #T|3-3.45y2.25)",
      "(beam -1.8 2.0 -60)(say #T|90y0)",
      "(beam 1e-05 -0 3)",
  };
  for (const std::string& reply : good) {
    EXPECT_EQ(CheckReply(reply), "") << reply;
  }
  EXPECT_EQ(CheckReply("(init (unum 7)(teamname Tolvane3D))", true), "");
}

TEST(ReplyCheckTest, MalformedReplies) {
  const std::string joints = AllStop();
  const std::string bad[] = {
      "(init (unum 7)(teamname Tolvane3D))",  // not the first reply
      "(beam 1 2)",
      "(beam 1 nan 3)",
      "(beam 1 2 inf)",
      "(beam 1 2 3) ",
      "x(beam 1 2 3)",
      "(say)",
      "(say a b)",
      "(say 123456789012345678901)",
      "(say ab(c)",
      "(say a\x01)",
      "(he1 0)",                               // 1 of 22
      joints.substr(0, joints.size() - 1),     // unclosed
      "(he2 0)" + joints.substr(7),            // wrong order
      joints + "(he1 0)",                      // 23 items
      "(lle1 -nan)",
      "(foo 1)",
  };
  for (const std::string& reply : bad) {
    EXPECT_NE(CheckReply(reply), "") << reply;
  }
}

}  // namespace
