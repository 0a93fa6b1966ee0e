// World model record: construction of the landmark tables and the fixed formations.
#include "model/worldmodel.h"

#include "foundation/basic.h"

// Builds the landmark tables before the formations; neither step reads the other's result.
WorldModel::WorldModel() {
  SetmFlagOriginMap();
  SetPlayerLocation();
}

void WorldModel::SetmFlagOriginMap() {
  const float halfLength = BASIC::FieldLength / 2;
  const float halfWidth = BASIC::FieldWidth / 2;
  const float halfGoal = BASIC::GoalWidth / 2;
  const float goalHeight = BASIC::GoalHeight;
  // Landmark pairs a table key with its position as seen from the left side.
  struct Landmark {
    const char* name;
    FlagLocation left;
  };
  const Landmark landmarks[] = {
      {"F1L", {-halfLength, halfWidth, 0.0f}},     {"F2L", {-halfLength, -halfWidth, 0.0f}},
      {"F1R", {halfLength, halfWidth, 0.0f}},      {"F2R", {halfLength, -halfWidth, 0.0f}},
      {"G1L", {-halfLength, halfGoal, goalHeight}}, {"G2L", {-halfLength, -halfGoal, goalHeight}},
      {"G1R", {halfLength, halfGoal, goalHeight}},  {"G2R", {halfLength, -halfGoal, goalHeight}}};
  // The right side sees the field turned half round, so its own goal line is at x = -15 too.
  for (const Landmark& landmark : landmarks) {
    const FlagLocation& l = landmark.left;
    mFlagOriginLeftMap[landmark.name] = l;
    // The right table mirrors through the centre: x and y are negated and the height is kept, so
    // G1L at (-halfLength, halfGoal, goalHeight) is stored as (halfLength, -halfGoal, goalHeight).
    mFlagOriginRightMap[landmark.name] = FlagLocation{-l.mX, -l.mY, l.mZ};
  }
}

void WorldModel::SetPlayerLocation() {
  // Each entry carries the uniform number in mNum and a ground-level point (z = 0).
  auto entry = [](int num, float x, float y) {
    PlayerFlagLocation e;
    SetFlagLocation(e.mLocation, x, y, 0.0f);
    e.mNum = num;
    return e;
  };
  mFormationFront = {entry(1, -1.0f, 1.0f), entry(2, -1.0f, -1.0f)};
  mFormationBack = {entry(3, -4.0f, 0.0f), entry(4, -6.0f, 2.5f), entry(5, -6.0f, -2.5f),
                    entry(6, -8.6f, 0.0f)};
  // Numbers 3 and 6 match mFormationBack; 1 and 2 spread to 2 m, and 4 and 5 narrow from 2.5 m to
  // 2 m.
  mFormationAll = {entry(1, -2.0f, 2.0f),  entry(2, -2.0f, -2.0f), entry(3, -4.0f, 0.0f),
                   entry(4, -6.0f, 2.0f),  entry(5, -6.0f, -2.0f), entry(6, -8.6f, 0.0f)};
}
