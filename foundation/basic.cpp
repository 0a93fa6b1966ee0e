// Formation tables.
#include "foundation/basic.h"

namespace {

struct FormationRow {
  int num;
  float x, y, turn;
};

// Packs one entry: x, y in metres, and the turn in degrees kept as z.
PlayerFlagLocation Entry(int num, float x, float y, float turn) {
  PlayerFlagLocation entry;
  SetFlagLocation(entry.mLocation, x, y, turn);
  entry.mNum = num;
  return entry;
}

}  // namespace

void BASIC::SetPlayerLocation() { SetPlayerLocation_Vadrin(); }

void BASIC::SetPlayerLocation_Vadrin() {
  // Kick-off places and, from number 9 down, the base positions of the guide points.
  // Number 9 kicks off just behind and left of the centre spot, turned 60 degrees clockwise.
  static constexpr FormationRow kPlaces[11] = {
      {11, -1.0f, 4.0f, 0.0f},   {10, -1.0f, -4.0f, 0.0f}, {9, -1.8f, 2.0f, -60.0f},
      {8, -3.5f, 3.0f, 0.0f},    {7, -3.5f, 0.5f, 0.0f},   {6, -4.5f, -2.0f, 0.0f},
      {5, -4.5f, -5.0f, 0.0f},   {4, -7.0f, -0.5f, 0.0f},  {3, -9.0f, 0.5f, 0.0f},
      {2, -11.0f, -0.5f, 0.0f},  {1, -14.7f, 0.0f, 0.0f}};
  static constexpr FormationRow kBases[9] = {
      {9, -0.18f, 0.15f, 0.0f}, {8, -3.5f, 3.5f, 0.0f},   {7, -3.5f, 0.5f, 0.0f},
      {6, -4.5f, -2.0f, 0.0f},  {5, -4.5f, -5.0f, 0.0f},  {4, -7.0f, -0.5f, 0.0f},
      {3, -9.0f, 0.5f, 0.0f},   {2, -11.0f, -0.5f, 0.0f}, {1, -14.7f, 0.0f, 0.0f}};
  for (const FormationRow& row : kBases) {
    // Index 9 - num: number 9 at index 0, number 1 at index 8.
    defenseGroup[9 - row.num] = Entry(row.num, row.x, row.y, row.turn);
  }
  for (const FormationRow& row : kPlaces) {
    // Index 11 - num: number 11 at index 0, number 1 at index 10.
    playerGroup[11 - row.num] = Entry(row.num, row.x, row.y, row.turn);
  }
  // Must follow the loop above, so the beam table copies the finished kick-off places.
  BeamplayerGroup = playerGroup;
}

void BASIC::SetPlayerLocation_TolvaneBefore() {
  for (int u = 1; u <= 11; ++u) {
    // Number u stands at x = -u on the line y = 0, unturned, at index u - 1; for example number 4
    // is at (-4, 0), index 3.
    playerGroup[u - 1] = Entry(u, static_cast<float>(-u), 0.0f, 0.0f);
  }
  for (int i = 0; i < 9; ++i) {
    // Numbers 3 to 11 here: index 0 is number 3 at x = -3.
    const int u = i + 3;
    defenseGroup[i] = Entry(u, static_cast<float>(-u), 0.0f, 0.0f);
  }
}
