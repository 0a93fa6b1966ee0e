// Scanning rules of the perception parser (group splitting, prefix matching, values after
// a name, three-number values, decimal numbers) and the dispatch of message items.
#include "link/msgparse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "tests/link/parser_state.h"
#include "tools/fixtures.h"

namespace {

// Parse returns the contents of each top-level group without its outer parentheses, and a group
// left open gives nothing. For example, in "(a))(b (c))" the group "(a)" closes as item "a". The
// extra ")" then drops the depth below zero, so "(b" only climbs back to the top level and "(c)"
// becomes the item "c".
TEST(MsgParseScan, ParseSplitsTopLevelGroups) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // An empty text gives no items, while "()" gives one empty item, so a closed empty group still
  // counts.
  const Case cases[] = {
      {"(a (b c))(d)", {"a (b c)", "d"}},
      {"x(a)y", {"a"}},
      {"(a", {}},
      {"", {}},
      {"()", {""}},
      {"((a)(b))", {"(a)(b)"}},
      {"(a (b)", {}},
      // A stray ")" puts the rest one level deeper: children become items.
      {")(a (b))(c (d))", {"b", "d"}},
      {"(a))(b (c))", {"a", "c"}},
      {"(time (now 1.5))(GS (t 0))", {"time (now 1.5)", "GS (t 0)"}},
  };
  // One parser serves every case, so any state a Parse call kept would make the later cases fail.
  MsgParse parse;
  for (const Case& c : cases) {
    EXPECT_EQ(parse.Parse(c.text), c.items) << c.text;
  }
}

// GetValue checks the top-level items in order and takes the first whose text starts with the
// name. The value starts one character past the name's length. For example, with "GS (teammate 3)
// (team left)" and "team", "teammate 3" matches first, and skipping 4+1 characters leaves "ate 3".
TEST(MsgParseScan, GetValueMatchesByPrefixFirstItemWins) {
  struct Case {
    const char* text;
    const char* name;
    bool found;
    const char* value;  // "unchanged" when not found
  };
  const Case cases[] = {
      {"GS (unum 1) (team left) (t 0.00)", "team", true, "left"},
      {"GS (unum 1) (team left) (t 0.00)", "unum", true, "1"},
      // "t" also matches "team", and the value starts after name plus one character.
      {"GS (team left) (t 0.00)", "t", true, "am left"},
      {"GS (t 0.00) (team left)", "t", true, "0.00"},
      {"GS (teammate 3) (team left)", "team", true, "ate 3"},
      {"GS (unum)", "unum", true, ""},
      {"GS (un 1)", "unum", false, "unchanged"},
      {"unum 1", "unum", false, "unchanged"},  // no groups: nothing to search
      {"", "t", false, "unchanged"},
  };
  MsgParse parse;
  for (const Case& c : cases) {
    // The sentinel shows that a failed search leaves the output alone.
    std::string value = "unchanged";
    EXPECT_EQ(parse.GetValue(c.text, c.name, value), c.found) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Three facts about the float form: a missing name keeps the earlier value (12.34), and a name
// followed by text that is not a number still succeeds, writing 0.
TEST(MsgParseScan, GetValueNumberForm) {
  MsgParse parse;
  float value = -7.0f;
  EXPECT_TRUE(parse.GetValue("time (now 12.34)", "now", value));
  EXPECT_EQ(value, 12.34f);
  EXPECT_FALSE(parse.GetValue("time (then 3)", "now", value));
  EXPECT_EQ(value, 12.34f);
  EXPECT_TRUE(parse.GetValue("time (now abc)", "now", value));
  EXPECT_EQ(value, 0.0f);
}

// GetValue_A never compares the name. It skips the name's length plus one character and returns
// true in every case here. For example, "ax  7" with "ax" skips 3 characters to leave " 7", and
// the number reader passes the leading blank to give 7.
TEST(MsgParseScan, GetValueATakesTextAfterNameAndSeparator) {
  struct Case {
    const char* item;
    const char* name;
    const char* text;
    float number;
  };
  const Case cases[] = {
      {"now 12.34", "now", "12.34", 12.34f},
      {"now", "now", "", 0.0f},
      {"now ", "now", "", 0.0f},
      {"n", "now", "", 0.0f},
      {"", "now", "", 0.0f},
      {"now_-2.5", "now", "-2.5", -2.5f},  // the separator is skipped whatever it is
      {"ax  7", "ax", " 7", 7.0f},
      {"xyz 4", "now", "4", 4.0f},  // no comparison: position only
  };
  MsgParse parse;
  for (const Case& c : cases) {
    // These sentinels show that both outputs are overwritten even when the text after the name is
    // empty.
    std::string text = "before";
    float number = -1.0f;
    EXPECT_TRUE(parse.GetValue_A(c.item, c.name, text)) << c.item;
    EXPECT_TRUE(parse.GetValue_A(c.item, c.name, number)) << c.item;
    EXPECT_EQ(text, c.text) << c.item;
    EXPECT_EQ(number, c.number) << c.item;
  }
}

// The number form of GetFlag looks for the first item starting with the name and reads up to three
// numbers split at single spaces, and missing numbers become 0. When the text has no groups, the
// whole text is the item and also the head. For example, "L (pol 1 2 3) (pol 4 5 6)" gives head
// "L" and 1, 2, 3, because only the first match is read.
TEST(MsgParseScan, GetFlagReadsThreeNumbers) {
  struct Case {
    const char* text;
    const char* name;
    bool found;
    const char* head;
    float a, b, c;  // expected, or the untouched 9, 9, 9
  };
  const Case cases[] = {
      {"F1L (pol 5.5 -30 2)", "pol", true, "F1L", 5.5f, -30.0f, 2.0f},
      {"pol 1 2", "pol", true, "pol", 1.0f, 2.0f, 0.0f},  // the text is its own item
      {"pol 1", "pol", true, "pol", 1.0f, 0.0f, 0.0f},
      {"pol", "pol", true, "pol", 0.0f, 0.0f, 0.0f},
      {"B", "pol", false, "B", 9.0f, 9.0f, 9.0f},
      {"", "pol", false, "", 9.0f, 9.0f, 9.0f},
      {"pol 1 2 3 4", "pol", true, "pol", 1.0f, 2.0f, 3.0f},
      // Two spaces make an empty number and shift the rest.
      {"pol 1  2 3", "pol", true, "pol", 1.0f, 0.0f, 2.0f},
      {"pol  1 2 3", "pol", true, "pol", 0.0f, 1.0f, 2.0f},
      // Blanks before the third number are skipped.
      {"pol 1 2  3", "pol", true, "pol", 1.0f, 2.0f, 3.0f},
      {"GYR (n torso) (rt 0.01 -0.00 -0.36)", "rt", true, "GYR", 0.01f, -0.0f, -0.36f},
      {"L (pol 1 2 3) (pol 4 5 6)", "pol", true, "L", 1.0f, 2.0f, 3.0f},
      {"f 0.01 -0.06 106.84", "f", true, "f", 0.01f, -0.06f, 106.84f},
      {"X (po 1 2 3)", "pol", false, "X", 9.0f, 9.0f, 9.0f},
  };
  MsgParse parse;
  for (const Case& c : cases) {
    // The 9s and "untouched" show what a failed search writes: the head is set even then (to "B",
    // "X" or ""), while the three numbers stay as they were.
    float a = 9.0f;
    float b = 9.0f;
    float cc = 9.0f;
    std::string head = "untouched";
    EXPECT_EQ(parse.GetFlag(c.text, c.name, a, b, cc, head), c.found) << c.text;
    EXPECT_EQ(head, c.head) << c.text;
    EXPECT_EQ(a, c.a) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
    EXPECT_EQ(cc, c.c) << c.text;
  }
}

// The text form returns the three parts as strings and leaves a missing part empty, as "P (pol 7)"
// shows with "7", "", "".
TEST(MsgParseScan, GetFlagTextForm) {
  MsgParse parse;
  std::string a = "-";
  std::string b = "-";
  std::string c = "-";
  std::string head;
  EXPECT_TRUE(parse.GetFlag("F1L (pol 5.5 -30 2)", "pol", a, b, c, head));
  EXPECT_EQ(head, "F1L");
  EXPECT_EQ(a, "5.5");
  EXPECT_EQ(b, "-30");
  EXPECT_EQ(c, "2");
  // Unlike the number form, a text without groups is not its own item.
  a = b = c = "-";
  // Even on failure the head is written ("pol"), while a, b and c keep their "-".
  EXPECT_FALSE(parse.GetFlag("pol 1 2 3", "pol", a, b, c, head));
  EXPECT_EQ(head, "pol");
  EXPECT_EQ(a + b + c, "---");
  EXPECT_TRUE(parse.GetFlag("P (pol 7)", "pol", a, b, c, head));
  EXPECT_EQ(a, "7");
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "");
}

// ReadDecimalNumber reads an optional sign, digits with an optional point, and an exponent only
// when a digit follows it. It stops at the first character outside that form, and with no leading
// number the result is 0. For example, "1e+" has no digit after the sign, so the exponent is
// dropped and the result is 1. "-.e5" has no mantissa digit and gives 0. Out-of-range exponents
// clamp to ±DBL_MAX or fall to 0, and nan, inf and hex forms are refused.
TEST(MsgParseScan, DecimalNumbersOnly) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"12.34", 12.34},
      {"  -3.5 rest", -3.5},
      {"\t+2", 2.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.25y1", -0.25},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"7ex", 7.0},
      {"1.5abc", 1.5},
      {"", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"-.e5", 0.0},
      {"abc", 0.0},
      {"nan", 0.0},
      {"NAN(1)", 0.0},
      {"-nan", 0.0},
      {"inf", 0.0},
      {"-infinity", 0.0},
      {"0x1p3", 0.0},  // its decimal prefix "0"
      {"0x10", 0.0},
      {"12x5", 12.0},
      {"1e999", DBL_MAX},
      {"-1e999", -DBL_MAX},
      {"1e-999", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDecimalNumber(c.text), c.value) << c.text;
  }
  // The float form keeps atof's double rounded once to float, and saturates.
  EXPECT_EQ(ReadDecimalFloat("0.1"), static_cast<float>(0.1));
  EXPECT_EQ(ReadDecimalNumber("0.1"), 0.1);
  EXPECT_EQ(ReadDecimalFloat("1e39"), FLT_MAX);
  EXPECT_EQ(ReadDecimalFloat("-1e39"), -FLT_MAX);
  EXPECT_EQ(ReadDecimalFloat("inf"), 0.0f);
}

// The polar triple is distance, horizontal angle and vertical angle in degrees. The expected
// values follow x = d·cos(v)·cos(h), y = d·cos(v)·sin(h), z = d·sin(v). For example, {5, 30, 10}
// gives 5·0.98481·0.86603 = 4.2643, 5·0.98481·0.5 = 2.4620, and 5·0.17365 = 0.86824.
TEST(MsgParseScan, Pol2RAngleMatchesTheSphericalFormula) {
  struct Case {
    FlagLocation polar;
    FlagLocation expected;
  };
  const Case cases[] = {
      {{2, 90, 0}, {0, 2, 0}},
      {{3, 30, 90}, {0, 0, 3}},
      {{3, 30, -90}, {0, 0, -3}},
      {{1, 180, 0}, {-1, 0, 0}},
      {{1, -180, 0}, {-1, 0, 0}},
      {{1, 540, 0}, {-1, 0, 0}},
      {{4, 0, 0}, {4, 0, 0}},
      {{5, 30, 10}, {4.264343f, 2.462019f, 0.8682409f}},
      {{16.93f, -42.48f, -1.54f}, {12.48159f, -11.42925f, -0.4549909f}},
      {{0, 45, 45}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FlagLocation p = Pol2RAngle(c.polar);
    // Tolerance well below float resolution of double-computed values at this size.
    EXPECT_NEAR(p.mX, c.expected.mX, 2e-5) << c.polar.mX << " " << c.polar.mY;
    EXPECT_NEAR(p.mY, c.expected.mY, 2e-5) << c.polar.mX << " " << c.polar.mY;
    EXPECT_NEAR(p.mZ, c.expected.mZ, 2e-5) << c.polar.mX << " " << c.polar.mY;
  }
  // The straight-ahead and straight-up cases give exact zeros.
  EXPECT_EQ(Pol2RAngle({3, 0, 0}).mY, 0.0f);
  EXPECT_EQ(Pol2RAngle({3, 30, 90}).mX, 0.0f);
  EXPECT_EQ(Pol2RAngle({3, -180, 0}).mY, 0.0f);
}

// Angles fold into [-180, 180], and both ends stay as given: 180 stays 180 and -180 stays -180.
// For example, 181 becomes -179 and 540 becomes 180. A huge input is only checked to land inside
// the range.
TEST(MsgParseScan, GetNormalizedAngle) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {{540, 180}, {-540, -180}, {181, -179}, {-180, -180}, {180, 180}, {45, 45}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetNormalizedAngle(c.in), c.out) << c.in;
  }
  const double huge = GetNormalizedAngle(1e300);
  EXPECT_GE(huge, -180.0);
  EXPECT_LE(huge, 180.0);
}

// The class-wide state that parsing reads and writes, restored for every test.
class MsgParseDispatch : public ::testing::Test {
 protected:
  // Resetting before and after each test keeps the clock, team and behaviour state from leaking
  // between tests.
  void SetUp() override { ResetParserState(); }
  void TearDown() override { ResetParserState(); }

  Player player{"1"};
  WorldModel world;
  MsgParse parse;
};

// Each message should change exactly one of seven outputs, chosen by its leading letters: "t" for
// the clock, "GS" for the mode, "GY" for the gyro, "H" for the joints, "F" for the feet, "S" for
// sight and "h" for heard messages. "Time" and "gs" change nothing, so the match is
// case-sensitive.
TEST_F(MsgParseDispatch, EachItemReachesItsHandler) {
  const std::string& key = BASIC::hearMsgKey;
  struct Case {
    std::string message;
    bool changesClock;
    bool changesMode;
    bool changesGyro;
    bool changesJoint;
    bool changesFoot;
    bool changesSight;
    bool changesHeard;
  };
  const Case cases[] = {
      {"(time (now 5))", true, false, false, false, false, false, false},
      {"(GS (pm PlayOn))", false, true, false, false, false, false, false},
      {"(GYR (n torso) (rt 50 0 0))", false, false, true, false, false, false, false},
      {"(HJ (n hj1) (ax 3))", false, false, false, true, false, false, false},
      {"(FRP (n lf) (f 1 2 3))", false, false, false, false, true, false, false},
      {"(See (F1L (pol 1 2 3)))", false, false, false, false, false, true, false},
      {"(hear Tolvane3D 0 self " + key + "5-1y2)", false, false, false, false, false, false,
       true},
      // Only the first letter counts (the first two for "G"), not the rest of the name.
      {"(tx (now 5))", true, false, false, false, false, false, false},
      {"(GSx (pm PlayOn))", false, true, false, false, false, false, false},
      {"(GYx (rt 50 0 0))", false, false, true, false, false, false, false},
      {"(Hx (n hj1) (ax 3))", false, false, false, true, false, false, false},
      {"(Fx (n lf) (f 1 2 3))", false, false, false, false, true, false, false},
      {"(Sx (F1L (pol 1 2 3)))", false, false, false, false, false, true, false},
      {"(hx 0 self " + key + "5-1y2)", false, false, false, false, false, false, true},
      // Touch, unknown and too-short items write nothing; the accelerometer item writes
      // only its own reading, none of these.
      {"(ACC (n torso) (a 1 2 3))(TCH (n bumper) (val 1))", false, false, false, false, false,
       false, false},
      {"(G)(GX (pm PlayOn) (rt 50 0 0))(Time (now 5))(gs (pm PlayOn))()", false, false, false,
       false, false, false, false},
      {"", false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The fixture's SetUp runs once per test, so each case resets the shared state and rebuilds
    // the player and world itself.
    SetUp();
    player = Player("1");
    world = WorldModel();
    parse.PareseMsg(c.message, player, world);
    // Each check compares against the start value: a clock of -1, a mode of "BeforeKickOff", and
    // zero or empty fields elsewhere.
    EXPECT_EQ(MyTime::totalTime != -1.0f, c.changesClock) << c.message;
    EXPECT_EQ(world.mPlayMode != "BeforeKickOff", c.changesMode) << c.message;
    EXPECT_EQ(player.mGYRRate.mX != 0.0f, c.changesGyro) << c.message;
    EXPECT_EQ(!player.mHingeJointMap.empty(), c.changesJoint) << c.message;
    EXPECT_EQ(player.mLFootFRP.mForce.mX != 0.0f, c.changesFoot) << c.message;
    EXPECT_EQ(!world.mSeeFlagMap.empty(), c.changesSight) << c.message;
    EXPECT_EQ(!world.mFriendGlobalMap.empty(), c.changesHeard) << c.message;
  }
}

// Items are handled in message order, each stamped with the clock at that point. The left foot
// comes before the time item and keeps 3, while the right foot comes after it and gets 5.5.
TEST_F(MsgParseDispatch, StampsCarryTheClockOfTheirPositionInTheMessage) {
  MyTime::totalTime = 3.0f;
  parse.PareseMsg(
      "(FRP (n lf) (f 1 2 3))(See (F1L (pol 1 2 3)))(time (now 5.5))(FRP (n rf) (f 1 2 3))"
      "(See (B (pol 1 2 3)))",
      player, world);
  EXPECT_EQ(player.mLFootFRP.mTime, 3.0f);
  EXPECT_EQ(player.mRFootFRP.mTime, 5.5f);
  // The second vision item replaced the landmark table (it held the ball only).
  EXPECT_TRUE(world.mSeeFlagMap.empty());
  EXPECT_EQ(world.mBall.mSeeTime, 5.5f);
  EXPECT_EQ(MyTime::totalTime, 5.5f);
}

TEST_F(MsgParseDispatch, BadInputNeverThrowsOrReadsOutsideTheText) {
  using namespace std::string_literals;
  const std::string& key = BASIC::hearMsgKey;
  const std::string messages[] = {
      "(", ")", "((((((", "))))))(", "()()()", "(HJ", "(HJ (n", "(HJ (n hj1) (ax",
      "(HJ (ax 1)(n hj1))", "(See (", "(See (P", "(See (P (team", "(See (P (team Tolvane3D) (id",
      "(See (B (pol", "(See (B (pol 1e999 -1e999 nan)))", "(See (F1L (pol inf 1e39 -1e39)))",
      "(See ()(P)(P ())(P (team Tolvane3D) (id 1) (head (pol 1 2 3))(lfoot)(r)(l)(h)(t)(i)))",
      "(See (F1L) (B) (L))", "(FRP (n", "(FRP (f 1 2 3) (c) (n) ())",
      "(GS (unum) (team) (t) (pm) ())", "(GS (t 1e999))", "(GYR (rt))", "(GYR (rt 1e999 -1e999 1e999))", "(time (now))",
      "(time (now 1e400))", "(time ())", "(hear)", "(hear " + key + ")", "(hear xx" + key + "10)",
      "(hear xx" + key + "10.)", "(hear xx" + key + "5y)", "(hear xx" + key + "5yy)",
      "(time (now 1\0 2))(HJ (n hj\0) (ax 1))"s, "\xff\xfe(\x80)(\x80\x81)",
  };
  // Each bad message is tried under three values of Behavior::mState, which parsing reads. Stderr
  // is captured and thrown away to keep the output quiet.
  for (const int state : {12, 36, 46}) {
    for (const std::string& message : messages) {
      SetUp();
      Behavior::mState = state;
      player = Player("1");
      world = WorldModel();
      ::testing::internal::CaptureStderr();
      EXPECT_NO_THROW(parse.PareseMsg(message, player, world)) << message;
      ::testing::internal::GetCapturedStderr();
    }
  }
}

// A message cut anywhere keeps the items that closed before the cut and loses the rest.
TEST_F(MsgParseDispatch, CutMessageKeepsOnlyItsClosedItems) {
  // This picks the first recorded message that holds vision of a player and a foot-force item. A
  // hear item is then appended so that the message ends with a heard item.
  const std::vector<std::string> traffic = testing_tools::ReadTraffic("left1.log");
  std::string message;
  for (const std::string& candidate : traffic) {
    if (candidate.find("(See") != std::string::npos &&
        candidate.find("(P (team") != std::string::npos &&
        candidate.find("(FRP") != std::string::npos) {
      message = candidate;
      break;
    }
  }
  ASSERT_FALSE(message.empty());
  message += "(hear Tolvane3D 0.00 -30.00 " + BASIC::hearMsgKey + "5-3.25y1.5)";
  // The message must begin with "(time (now ", whose 11 characters are what substr(11) skips to
  // reach the clock. The first "))" closes that time item.
  ASSERT_EQ(message.rfind("(time (now ", 0), 0u);
  const std::size_t timeEnd = message.find("))") + 2;
  const float clock = ReadDecimalFloat(message.substr(11));
  std::vector<std::size_t> jointEnds;
  for (std::size_t at = message.find("(HJ "); at != std::string::npos;
       at = message.find("(HJ ", at + 1)) {
    // Each joint item ends at the first "))" after its start, and a cut keeps it only if that end
    // fits.
    jointEnds.push_back(message.find("))", at) + 2);
  }
  ASSERT_GT(jointEnds.size(), 10u);

  // Every prefix is tried, from empty to the whole message. The clock appears only once the time
  // item has closed, and the joint count equals the joint items that closed within the cut.
  for (std::size_t length = 0; length <= message.size(); ++length) {
    SetUp();
    Behavior::mState = 36;
    player = Player("1");
    world = WorldModel();
    const std::string cut = message.substr(0, length);
    ASSERT_NO_THROW(parse.PareseMsg(cut, player, world)) << length;
    EXPECT_EQ(MyTime::totalTime, length >= timeEnd ? clock : -1.0f) << length;
    std::size_t joints = 0;
    for (const std::size_t end : jointEnds) {
      joints += end <= length ? 1 : 0;
    }
    EXPECT_EQ(player.mHingeJointMap.size(), joints) << length;
    // The appended hear item closes on the very last character, so only the uncut message records
    // one friend.
    EXPECT_EQ(world.mFriendGlobalMap.size(), length == message.size() ? 1u : 0u) << length;
  }
}

}  // namespace
