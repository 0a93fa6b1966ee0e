// Position records, their operators and the angle and zero-snapping helpers.
#include "foundation/flaglocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <numbers>
#include <string>
#include <type_traits>

namespace {

// Every field of every record must start at zero, including the ones a map creates for a
// new key; checking the bytes covers every field, whatever the record holds.
template <typename Record>
bool AllBytesZero(const Record& record) {
  // memcpy below is meaningful only for a trivially copyable record, so any other record fails to
  // compile here instead of giving a false pass.
  static_assert(std::is_trivially_copyable_v<Record>);
  unsigned char bytes[sizeof(Record)];
  // The object's bytes are copied out and compared, so padding between fields must be zero too.
  std::memcpy(bytes, &record, sizeof(Record));
  for (unsigned char b : bytes) {
    if (b != 0) {
      return false;
    }
  }
  return true;
}

// Checks the two ways a record comes into being: default-initialised by placement new on dirty
// storage, and value-initialised as a new map element.
template <typename Record>
void ExpectZeroOnConstructionAndInMaps(const char* name) {
  // Dirty the storage first so that a field the record leaves uninitialised shows up.
  alignas(Record) unsigned char storage[sizeof(Record)];
  // Any nonzero fill works. A byte the record does not set stays nonzero and fails AllBytesZero.
  std::memset(storage, 0xAB, sizeof(storage));
  // No parentheses after Record, so this is default-initialisation. Only the record's own
  // initialisers can zero it, whereas Record() would zero every field and hide a missing one.
  const Record* record = new (storage) Record;
  EXPECT_TRUE(AllBytesZero(*record)) << name;
  std::map<std::string, Record> table;
  // operator[] on a missing key inserts a value-initialised record and returns it.
  EXPECT_TRUE(AllBytesZero(table["new key"])) << name;
}

TEST(PositionRecords, EveryRecordStartsAllZero) {
  ExpectZeroOnConstructionAndInMaps<FlagLocation>("FlagLocation");
  ExpectZeroOnConstructionAndInMaps<FootLocationAndAngle>("FootLocationAndAngle");
  ExpectZeroOnConstructionAndInMaps<LegWalkAngle>("LegWalkAngle");
  ExpectZeroOnConstructionAndInMaps<PlayerFlagLocation>("PlayerFlagLocation");
  ExpectZeroOnConstructionAndInMaps<PlayerSeeInfoFlagLocation>("PlayerSeeInfoFlagLocation");
  ExpectZeroOnConstructionAndInMaps<FRPFlagLocation>("FRPFlagLocation");
  ExpectZeroOnConstructionAndInMaps<GYRCalFlagLocation>("GYRCalFlagLocation");
  ExpectZeroOnConstructionAndInMaps<headFlagLocation>("headFlagLocation");
}

TEST(PositionRecords, OperatorsWorkComponentWiseAndLeaveOperandsAlone) {
  const FlagLocation a{1.0f, 2.0f, 3.0f};
  const FlagLocation b{0.5f, 0.5f, 0.5f};
  struct Case {
    const char* name;
    FlagLocation result;
    FlagLocation expected;
  } cases[] = {
      {"a - b", a - b, {0.5f, 1.5f, 2.5f}},
      {"b - a", b - a, {-0.5f, -1.5f, -2.5f}},
      {"a + b", a + b, {1.5f, 2.5f, 3.5f}},
      {"a * 2", a * 2.0f, {2.0f, 4.0f, 6.0f}},
      {"a * -0.5", a * -0.5f, {-0.5f, -1.0f, -1.5f}},
      {"a / 4", a / 4.0f, {0.25f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.result.mX, c.expected.mX) << c.name;
    EXPECT_FLOAT_EQ(c.result.mY, c.expected.mY) << c.name;
    EXPECT_FLOAT_EQ(c.result.mZ, c.expected.mZ) << c.name;
  }
  EXPECT_EQ(a.mX, 1.0f);
  EXPECT_EQ(a.mY, 2.0f);
  EXPECT_EQ(a.mZ, 3.0f);
  EXPECT_EQ(b.mX, 0.5f);
}

// Exact equality, not EXPECT_FLOAT_EQ, so the quotient must be the float one, not a nearby value.
TEST(PositionRecords, DivisionIsInSinglePrecision) {
  // 1/3 in float differs from 1/3 in double; the record keeps floats.
  const FlagLocation third = FlagLocation{1.0f, 0.0f, 0.0f} / 3.0f;
  EXPECT_EQ(third.mX, 1.0f / 3.0f);
}

TEST(PositionRecords, SetFlagLocationStoresInOrder) {
  FlagLocation l{9.0f, 9.0f, 9.0f};
  SetFlagLocation(l, -0.01f, 0.055f, -0.115f);
  EXPECT_EQ(l.mX, -0.01f);
  EXPECT_EQ(l.mY, 0.055f);
  EXPECT_EQ(l.mZ, -0.115f);
}

// Both ends are kept: 540 stops at 180 and -540 at -180, while 181 becomes -179. Example: -1000
// goes to -640, then -280, then 80.
TEST(AngleHelpers, NormalizeAngleBringsIntoRange) {
  struct Case {
    double in;
    double out;
  } cases[] = {
      {540, 180},   {-540, -180}, {181, -179},  {-180, -180}, {180, 180},
      {0, 0},       {360, 0},     {-181, 179},  {725.5, 5.5}, {-1000, 80},
      {179.9, 179.9},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(c.in), c.out) << c.in;
  }
}

TEST(AngleHelpers, NormalizeAngleEndsOnExtremeInput) {
  // Subtracting 360 from 1e20 leaves it unchanged; the helper must still end and land in range.
  for (double in : {1.0e20, -1.0e20, 1.0e7 + 90.0}) {
    const double out = NormalizeAngle(in);
    EXPECT_GE(out, -180.0) << in;
    EXPECT_LE(out, 180.0) << in;
  }
  EXPECT_DOUBLE_EQ(NormalizeAngle(1.0e7 + 90.0), 10.0);  // 1e7 = 27777 turns + 280; 280 + 90 = 370
  // NaN and infinity come back as NaN and infinity instead of looping, since infinity minus 360 is
  // still infinity.
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isinf(NormalizeAngle(std::numeric_limits<double>::infinity())));
}

TEST(AngleHelpers, ArcConversionsUseTheSystemsPi) {
  const float pi = static_cast<float>(3.1415926);
  EXPECT_EQ(AngleToArc(180.0f), pi);
  // The float of 3.1415926 is a different float from that of std::numbers::pi, so results built on
  // the standard constant do not match.
  EXPECT_NE(AngleToArc(180.0f), static_cast<float>(std::numbers::pi));
  EXPECT_EQ(ArcToAngle(pi), static_cast<float>(static_cast<double>(180.0f * pi) / 3.1415926));
  struct Case {
    float degrees;
    float radians;
  } cases[] = {
      {90.0f, static_cast<float>(90.0 * 3.1415926 / 180)},
      {-45.0f, static_cast<float>(-45.0 * 3.1415926 / 180)},
      {0.0f, 0.0f},
      {1.0f, static_cast<float>(3.1415926 / 180)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AngleToArc(c.degrees), c.radians) << c.degrees;
    // Only closeness is asked on the way back, because the radians are already rounded to float.
    EXPECT_NEAR(ArcToAngle(c.radians), c.degrees, 1e-4) << c.degrees;
  }
  // 180 * r is formed in float before the division in double.
  const float r = 0.1f;
  EXPECT_EQ(ArcToAngle(r), static_cast<float>(static_cast<double>(180.0f * r) / 3.1415926));
}

// Negative inputs move up toward zero: -1.26 to 1 digit is -12.6 + 0.5 = -12.1, truncated to -12,
// giving -1.2. A negative digit count gives the same result as 0 (7.6 gives 8.0 both ways).
TEST(AngleHelpers, RoundTruncatesTowardZeroAfterAddingAHalf) {
  struct Case {
    double x;
    int n;
    double out;
  } cases[] = {
      {2.345, 2, 2.35}, {7.6, 0, 8.0},   {7.6, -1, 8.0},   {-1.26, 1, -1.2},
      {-0.4, 0, 0.0},   {1.2345678, 3, 1.235}, {-7.6, 0, -7.0}, {0.0, 2, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Round(c.x, c.n), c.out) << c.x << " to " << c.n;
  }
}

// 1e10, and 1.5 scaled by 1e12, lie beyond the range of int, yet both come back unchanged.
TEST(AngleHelpers, RoundStaysDefinedOutsideTheIntRange) {
  EXPECT_DOUBLE_EQ(Round(1.0e10, 0), 1.0e10);
  EXPECT_DOUBLE_EQ(Round(1.5, 12), 1.5);
  EXPECT_TRUE(std::isnan(Round(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// Magnitudes below 0.01 become 0.0f and others pass through unchanged. Both signs are snapped
// alike.
TEST(ZeroHelpers, IsZeroSnapsSmallMagnitudes) {
  struct Case {
    float in;
    float out;
  } cases[] = {
      {0.0099f, 0.0f}, {-0.0099f, 0.0f}, {0.0f, 0.0f},     {0.0101f, 0.0101f},
      {-0.0101f, -0.0101f}, {3.5f, 3.5f}, {-200.0f, -200.0f},
      // The float nearest 0.01 lies just below the double 0.01, and the comparison is in double.
      {0.01f, 0.0f}, {0.010000001f, 0.010000001f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsZero(c.in), c.out) << c.in;
  }
}

// Only zero of either sign becomes 0.0001. A value as small as 1e-5 is left alone.
TEST(ZeroHelpers, IsZeroTo1ReplacesOnlyExactZero) {
  struct Case {
    float in;
    float out;
  } cases[] = {
      {0.0f, 0.0001f}, {-0.0f, 0.0001f}, {0.00001f, 0.00001f}, {-0.00001f, -0.00001f},
      {12.0f, 12.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsZeroTo1(c.in), c.out) << c.in;
  }
}

}  // namespace
