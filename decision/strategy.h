// The decision object of one cycle, and the tactic memory that outlives it: which state
// the player goes to next, and the step command that the walking states carry out.
#pragma once

#include "decision/headvision.h"
#include "foundation/flaglocation.h"
#include "model/player.h"
#include "model/worldmodel.h"

// How a build lines a toe up behind the ball before a fly-ball kick.
struct ToeKickTuning {
  int turnMode;    // chooseTargetAngle while lining up
  double reach;    // metres: a toe this near behind the ball kicks; also the step-up limit
  double setBack;  // metres the step up stays short of the ball
};
// The full and keeper builds' tuning.
inline constexpr ToeKickTuning kMainToeKick{0, 0.15, 0.13};

class Strategy {
 public:
  // Members only; nothing uses it.
  Strategy();
  // This cycle's copies of the body and world model.
  Strategy(Player player, WorldModel world);
  ~Strategy();

  // --- tactic choice ---
  // The next decision state by the build's ordered rules (the full, attacker and keeper
  // builds each define their own).
  int JudgeState_B();
  // 27 lying face down, 28 face up, 29 and 30 tipping sideways, else 0.
  int JudgeStumble();
  // The set-play rule of the full build: in the listed set-play modes the player nearest
  // to the ball runs a kick tactic. 0 when no row runs one.
  int Judge_WhatToDo_In_Different_ModelStrategy();

  // --- guide points ---
  // Rewrites the formation points of the numbers 2 to 9 from the ball position.
  void CalMoveGuideCoordinate();
  // Hands the points of the numbers 1 to 9 out to the nearest players and walks this
  // player to its own; -1 when it is given none.
  int AllMoveGuidePoint();
  // Swaps c and d when that pairs them better with a and b; always true.
  bool JugeIsHit(FlagLocation a, FlagLocation b, FlagLocation& c, FlagLocation& d);

  // --- kicking and dribbling ---
  // The kick tactic: approach, turn around the ball to face the goal, dribble. The two
  // differ in the dribble's step schedule.
  int KickStrategy_A();
  int KickStrategy();
  // Walk into the ball; always 9.
  int CarryBallLongStrategy();
  int CarryBallWhenWalkStrategy();
  // The ball is still within 0.3 m of where it was last marked.
  bool BetweenKickToBall();
  // The present heading is good for playing the ball towards the goal; a is not used.
  bool JudgeBallToGoal(float a);
  // Set-up command: forward x, turn a; 35 (circle the ball) for a turn of 11 degrees or
  // more, else 9.
  int JudgeTorse_GoalToBall_Goal(float a, float x);
  int JudgeTorse_GoalToBall_Goal(float a);
  // The ball is at the feet: within 0.25 m and 50 degrees.
  bool NearBall();
  // The fly-ball kick with the foot the ball is nearer to: 49 left, 50 right.
  int BigKickNoThink();
  // Lines a toe up behind the ball, then kicks (each build its own version).
  int BigKickBallStrategy();
  int KickAddStrategy();
  int WalktoBallStrategy();

  // --- guarding, distance keeping and breaking the ball ---
  // Walks to the field point (x, y) and holds it facing the ball; catches a ball that is
  // about to cross the own goal line.
  int MoveBackProtectStrategy(float x, float y);
  // The second nearest player: stand when as far from the ball as the nearest player is,
  // else close in.
  int KeepDistanceStrategy();
  // Marks a contested ball for the kick set-up and stands.
  int BreakBallStrategy();
  bool JudgeNearstBallAgentIsStumble();

  // --- walk commands ---
  // a: turn (degrees), x: forward, y: sideways (metres), t: turn scale (degrees).
  int WalkToPoint(float a);
  int WalkToPoint(float a, float x);
  int WalkToPoint(float a, float x, float y);
  int WalkToPoint(float a, float x, float y, float t);
  int RotateThenWalk(float a);
  int RotateThenWalk(float a, float x);
  int RotateThenWalk(float a, float x, float y);
  int RotateThenWalk(float a, float x, float y, float t);
  int WalkThenRotate(float a);
  int WalkThenRotate(float a, float x);
  int WalkThenRotate(float a, float x, float y);
  int WalkThenRotate(float a, float x, float y, float t);
  // Approach a target given in the torso frame; 47 (walk backwards) when it lies behind.
  int WalkToPointCanBack(float a, float x, float y);
  // The walk turn of this cycle by the walk-turn mode; also written to Walk::rotateAngle.
  float JudgeWalkStepOffsetAngle();

  Player mPlayer;
  WorldModel mWorldModel;
  HeadVision mHeadVision;
  float mWalkTurnAngle;  // degrees; written before anything reads it

  // The kick set-up is complete and the dribble towards the goal runs.
  static bool findBall;

 private:
  // The rules that open every build's list: the fall state, or 36 (head search) while
  // the ball is out of view; 0 when the decision goes on.
  int FallenOrBallLost();
  // The guarding walk to number 1's formation spot, the keeper's place.
  int GuardOwnGoal();
  // The kick of the player nearest to the ball at an own kick-off or set play: the
  // fly-ball kick with the ball at the feet, else the kick tactic.
  int KickOffKick();
  // An opponent is at the ball, no teammate protects it, and it is not in front of the
  // opponent goal.
  bool BallUnderPressure();
  // The guide point handed to this player, or the kick tactic when it is given none.
  int GuidePointOrKick();
  // Lines a toe up behind the ball, then kicks; each build tunes it.
  int LineUpToeThenKick(const ToeKickTuning& tuning);
};

// The reference distance of the distance keeping: the smallest planar distance from a
// heard teammate to the ball's field position (snapped as the nearest-player queries
// snap it), both taken from the given world model; 0 when no teammate has been heard.
float NearestHeardBallDistance(const WorldModel& world);

// The tactic memory of the strategy source, kept from decision to decision.
extern bool findKick;                    // the ball is reached and the kick set-up runs
extern int chooseTargetAngle;            // walk-turn mode: 0 ball, 2 goal, 4 randomAngle
extern float randomAngle;                // degrees, bearing of the guarding walk's target
extern FlagLocation kickToBallLocation;  // metres, ball where a tactic last marked it
extern int moveToGoalStep;               // Walk::stepCount when the dribble began
extern bool findMoveGuidePoint;          // the guarding walk has reached its point
extern float protectedBallDistance;      // metres; a teammate this near protects the ball

// Named tuning values of the tactics; the rules write their thresholds as numbers.
inline constexpr float SETPTOGOAL = 0.25f;
inline constexpr float SETPTOBALL = 0.25f;
inline constexpr float STEP = 0.25f;
inline constexpr float ROTATEANGLE = 11.0f;
inline constexpr float ROTATEANGLE14 = 14.0f;
inline constexpr float ROTATEANGLE20 = 20.0f;
inline constexpr float ROTATEANGLE30 = 30.0f;
inline constexpr float keepBallToGoal = 0.08f;
