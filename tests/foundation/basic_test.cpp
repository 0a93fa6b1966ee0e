// Team constants, formation tables, the team message marker and the server clock.
#include "foundation/basic.h"

#include <gtest/gtest.h>

#include <cctype>

#include "foundation/mytime.h"

namespace {

// The turn field is stored in, and compared against, the location's z component.
struct FormationCase {
  int num;
  float x, y, turn;
};

void ExpectEntry(const PlayerFlagLocation& entry, const FormationCase& c, const char* table) {
  EXPECT_EQ(entry.mNum, c.num) << table << " number " << c.num;
  EXPECT_FLOAT_EQ(entry.mLocation.mX, c.x) << table << " number " << c.num;
  EXPECT_FLOAT_EQ(entry.mLocation.mY, c.y) << table << " number " << c.num;
  EXPECT_FLOAT_EQ(entry.mLocation.mZ, c.turn) << table << " number " << c.num;
}

// All three tables must be zero before SetPlayerLocation, so this holds only while nothing earlier
// in the process has filled them.
TEST(Formation, TablesAreZeroUntilFilledThenHoldTheKickOffFormation) {
  for (const auto* table : {&BASIC::playerGroup, &BASIC::BeamplayerGroup}) {
    for (const PlayerFlagLocation& e : *table) {
      ExpectEntry(e, {0, 0, 0, 0}, "before filling");
    }
  }
  for (const PlayerFlagLocation& e : BASIC::defenseGroup) {
    ExpectEntry(e, {0, 0, 0, 0}, "before filling");
  }

  BASIC::SetPlayerLocation();

  const FormationCase places[] = {
      {11, -1.0f, 4.0f, 0},  {10, -1.0f, -4.0f, 0}, {9, -1.8f, 2.0f, -60}, {8, -3.5f, 3.0f, 0},
      {7, -3.5f, 0.5f, 0},   {6, -4.5f, -2.0f, 0},  {5, -4.5f, -5.0f, 0},  {4, -7.0f, -0.5f, 0},
      {3, -9.0f, 0.5f, 0},   {2, -11.0f, -0.5f, 0}, {1, -14.7f, 0.0f, 0}};
  for (const FormationCase& c : places) {
    // Both tables run from number 11 at index 0 down to number 1 at index 10.
    ExpectEntry(BASIC::playerGroup[11 - c.num], c, "playerGroup");
    ExpectEntry(BASIC::BeamplayerGroup[11 - c.num], c, "BeamplayerGroup");
  }
  // The defence bases hold nine entries, from number 9 at index 0 down to number 1. Only numbers 9
  // and 8 differ from their kick-off places.
  const FormationCase bases[] = {
      {9, -0.18f, 0.15f, 0}, {8, -3.5f, 3.5f, 0},   {7, -3.5f, 0.5f, 0},
      {6, -4.5f, -2.0f, 0},  {5, -4.5f, -5.0f, 0},  {4, -7.0f, -0.5f, 0},
      {3, -9.0f, 0.5f, 0},   {2, -11.0f, -0.5f, 0}, {1, -14.7f, 0.0f, 0}};
  for (const FormationCase& c : bases) {
    ExpectEntry(BASIC::defenseGroup[9 - c.num], c, "defenseGroup");
  }
}

TEST(Formation, KickOffTableIsACopyNotAnAlias) {
  BASIC::SetPlayerLocation();
  BASIC::playerGroup[2].mLocation.mX = 5.0f;  // the guide points rewrite the current formation
  // Index 2 is number 9, whose kick-off x stays at -1.8 after the current table is rewritten.
  EXPECT_FLOAT_EQ(BASIC::BeamplayerGroup[2].mLocation.mX, -1.8f);
}

// The second formation puts number u at index u - 1 and x = -u, the reverse of the kick-off order.
// It also refills the defence table from number 3, while the beam table keeps the kick-off places.
TEST(Formation, SecondFormationCountsUpAndLeavesTheKickOffPlaces) {
  BASIC::SetPlayerLocation();
  BASIC::SetPlayerLocation_TolvaneBefore();
  for (int u = 1; u <= 11; ++u) {
    ExpectEntry(BASIC::playerGroup[u - 1], {u, static_cast<float>(-u), 0, 0}, "playerGroup");
  }
  for (int i = 0; i < 9; ++i) {
    const int u = i + 3;
    ExpectEntry(BASIC::defenseGroup[i], {u, static_cast<float>(-u), 0, 0}, "defenseGroup");
  }
  ExpectEntry(BASIC::BeamplayerGroup[2], {9, -1.8f, 2.0f, -60}, "BeamplayerGroup");
}

TEST(TeamConstants, FieldAndTeamValues) {
  EXPECT_EQ(BASIC::FieldLength, 30.0f);
  EXPECT_EQ(BASIC::FieldWidth, 20.0f);
  EXPECT_EQ(BASIC::GoalHeight, 0.8f);
  EXPECT_EQ(BASIC::GoalWidth, 2.1f);
  EXPECT_EQ(BASIC::KickDistanceToBall, 1.5f);
  EXPECT_EQ(BASIC::q5Offset, 2.39f);
  EXPECT_EQ(BASIC::TeamName, "Tolvane3D");
  EXPECT_EQ(BASIC::TeamSide, "left");
  EXPECT_EQ(BASIC::Unum, "1");
}

// A three-character marker that can be said aloud, cannot break a bracketed message or the split
// at 'y', and has at least one character outside names and numbers. That last character keeps it
// from matching inside another team's text.
TEST(TeamConstants, MessageMarkerFitsASayMessageAndCannotBeMistaken) {
  const std::string& key = BASIC::hearMsgKey;
  ASSERT_EQ(key.size(), 3u);
  bool hasCharOutsideNamesAndNumbers = false;
  for (char ch : key) {
    const unsigned char u = static_cast<unsigned char>(ch);
    EXPECT_TRUE(std::isprint(u) && ch != ' ') << "not sayable: " << ch;
    EXPECT_NE(ch, '(');
    EXPECT_NE(ch, ')');
    EXPECT_NE(ch, 'y');  // the heard message is split into x and y at the first 'y'
    if (!std::isalnum(u) && ch != '.' && ch != '-' && ch != '_' && ch != '+') {
      hasCharOutsideNamesAndNumbers = true;
    }
  }
  EXPECT_TRUE(hasCharOutsideNamesAndNumbers) << key;
  // Must not be found in a heard item of another team or in the numbers before the message.
  for (const char* heard : {"(hear Opponent 0.00 -11.31 zz1x2y1)", "(hear Tolvane3D 12.34 self",
                            "(hear Tolvane3D 0.00 -116.56 tv2-5y-2)"}) {
    EXPECT_EQ(std::string(heard).find(key), std::string::npos) << heard;
  }
}

// Read without setting it, so this sees the clock as the process starts.
TEST(ServerClock, StartsAtMinusOne) { EXPECT_EQ(MyTime::totalTime, -1.0f); }

// The second wait is just over a second, so it crosses a change in tv_sec. The elapsed time adds
// whole seconds to the microsecond difference, and up to half a second of lateness is allowed.
TEST(Stopwatch, WaitLastsAtLeastItsArgumentAndEndsPastASecond) {
  MyTime watch;
  timeval before{};
  timeval after{};
  struct Case {
    int microseconds;
  } cases[] = {{2000}, {1000100}};
  for (const Case& c : cases) {
    gettimeofday(&before, nullptr);
    watch.Wait(c.microseconds);
    gettimeofday(&after, nullptr);
    const long long elapsed = (after.tv_sec - before.tv_sec) * 1000000LL +
                              (after.tv_usec - before.tv_usec);
    EXPECT_GE(elapsed, c.microseconds);
    EXPECT_LT(elapsed, c.microseconds + 500000LL);
  }
}

// The interval uses only the microsecond fields, with a million added when they wrap. For example,
// a start at 999000 and an end at 2000 give -997000 + 1000000 = 3000.
TEST(Stopwatch, IntervalIsTheMicrosecondFieldDifference) {
  MyTime watch;
  watch.SetStart();
  watch.Wait(3000);
  watch.SetEnd();
  long expected = watch.mEndTime.tv_usec - watch.mStartTime.tv_usec;
  if (expected < 0) expected += 1000000;
  EXPECT_EQ(watch.mInterval, expected);
  EXPECT_GE(watch.mInterval, 3000);
  // The seconds are ignored: a start stamp five seconds earlier changes nothing.
  watch.SetStart();
  watch.mStartTime.tv_sec -= 5;
  watch.SetEnd();
  EXPECT_GE(watch.mInterval, 0);
  EXPECT_LT(watch.mInterval, 500000);
}

}  // namespace
