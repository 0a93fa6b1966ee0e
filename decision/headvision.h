// Where the neck points: the yaw while walking or turning, the head search sweep that
// looks for a lost ball, and whether the ball counts as seen at all.
#pragma once

#include "model/player.h"
#include "model/worldmodel.h"

class HeadVision {
 public:
  HeadVision();
  // A stepped scan of the given range with steps of at most maxStep (and never above 7).
  HeadVision(float maxStep, float range);
  ~HeadVision();

  void SetInit();
  void SetInitAngle(float maxStep, float range);

  // The last ball sighting is at most 0.08 s (four cycles) from the server clock.
  bool IsFindBall(const WorldModel& world) const;
  // Neck yaw (degrees) that keeps the ball in view while walking; true when the ball is
  // nearly straight ahead. The world model is not consulted.
  bool GetNeckToOrigin(Player& player, const WorldModel& world, float& yaw) const;
  // One step of the head search: a 20-degree sweep while the ball is lost (the step is also
  // written into player's neck yaw), otherwise where to hold the neck. True when the search
  // may stop.
  bool GetNeckAngle(Player& player, const WorldModel& world, float& yaw) const;

  // The stepped scan and head patterns; no decision uses them.
  float GetRotateAngleNow() const;
  float FindBall(const Player& player, const WorldModel& world) const;
  float GetStepHeadAngle(int a, int b);
  float GetStepHeadAngle(float step);

  float mMaxStepAngle = 0.0f;  // degrees, largest scan step
  float mStepAngle = 0.0f;     // degrees, even scan step
  float mRangeAngle = 0.0f;    // degrees, scan range
  int mStepNum = 0;            // scan steps across the range

  static inline float headRotateCount = 1.0f;  // scan position
  static inline bool IsStep = false;
  static inline int stepRotateCount = 0;       // position in the stepped head patterns
};
