// The walking engine: a linear-inverted-pendulum gait. All gait state is class-wide, so
// every Walk object, wherever it is embedded, drives and reads the one gait of the process.
#pragma once

#include "foundation/flaglocation.h"

class Walk {
 public:
  Walk();
  ~Walk();

  // Pendulum time constant from zc, then C and S from the current Tsup.
  static void SetTc();
  static void ChangeTsup(float t);
  // Restart the gait; the first step swings the left foot when leftFirst.
  static void SetFootFirst(bool leftFirst, float t);
  // Restart with a given step count; the flag does not matter.
  static void SetFootFirst(bool flag, float t, int startCount);

  // The pendulum's closed-form path and velocity: start offset p, start velocity v.
  static float CentroidEquation(float t, float p, float v);
  static float GetCentroidVelocity(float t, float p, float v);
  // Foot placement at a step start, from Scurrent and Slatter.
  static void FootLocation();
  // The pendulum half-amplitudes and start velocities of this cycle.
  static void FootCalPara();

  // One cycle of a step driver; true in the cycle that completes a gait unit (for
  // WalkStepAIEnd: the stop).
  static bool WalkStepAI();
  static bool WalkStepAIEnd();
  static bool WalkStepRotate();
  static bool WalkBeamCircle();
  static bool WalkKickBeamStep();
  // One cycle of the fixed test gait.
  static void WalkStep();

  // The tactics' step command as the gait takes it. A value that is not finite (a lost ball
  // or guide point upstream) counts as no step, so no joint speed is ever sent as nan.
  struct Command {
    float x;     // metres, forward
    float y;     // metres, sideways
    float turn;  // degrees, counter-clockwise
  };
  static Command ReadCommand();

  // Step planners: each writes Slatter for the step that starts.
  static void SetWalkStepSlatter(float x, float y, float a);
  static void SetWalkStepEndSlatter(float x, float y, float a);
  static void SetWalkRotateSlatter(float x, float y, float a);
  static void SetWalkBeamCircleSlatter(float x, float y, float a);
  static void SetWalkKickBeamStepSlatter(float x, float y, float a);

  // This cycle's ankle targets and torso point in the support foot's frame; also records
  // which foot is lifted.
  void GetTorseAndAnkle(FootLocationAndAngle& left, FootLocationAndAngle& right,
                        FlagLocation& torso) const;

  // Cycles of one step and the mid-step cycle for the current Tsup.
  static int CyclesPerStep();
  static int MidStepCycle();

  FlagLocation mSpareLocation1;
  FlagLocation mSpareLocation2;
  FlagLocation mSpareLocation3;
  float mFootLiftHeight = 0.0087f;  // metres, swing ankle lift

  static float zc;                  // metres, pendulum height
  static float Tc;                  // seconds, sqrt(zc / 9.8) once the first Walk exists
  static float Tsup;                // seconds, single-support time of one step
  static float C;                   // cosh(Tsup / Tc)
  static float S;                   // sinh(Tsup / Tc)
  static int oneStepCount;          // k: cycle within the current step
  static int stepCount;             // n: steps begun since the last restart
  static int initStepCount;         // n at the last restart or stop request
  static FlagLocation Scurrent;     // step record of the previous step
  static FlagLocation Slatter;      // step record of the current step
  static FlagLocation Stemp;
  static FlagLocation Sformer;
  static float pxn;
  static float pyn;
  static float pxn_1;
  static float pyn_1;
  static float xUnit;
  static float yUnit;
  static float xUnitVelocity;
  static float yUnitVelocity;
  static float centroidLocationx;   // metres, support foot frame
  static float centroidLocationy;   // metres, support foot frame
  static bool Isleftfootup;
  static bool init;                 // the step records still need their first values
  static float stepXRange;          // metres, longest step
  static float stepYRange;          // metres, nominal step width
  static float X_Distance;          // metres, commanded forward distance
  static float Y_Distance;          // metres, commanded sideways distance
  static float rotateAngle;         // degrees, commanded turn per step
};

// Gait state kept outside the class.
extern float StepPreAngle;   // degrees, the planner's last turn
extern float preX_Distance;  // metres, the planner's last length
extern float preY_Distance;  // metres, the planner's last width
extern float torseHeight;    // metres
extern float TorseToZmp;     // metres, torso lead
extern float ankleHeight;    // metres
extern int NT;               // cycles of one step at start-up
