// The body model of the robot this program drives: joint table, link geometry, link and
// field transforms, torso orientation, derived positions and relations to ball and goals.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/flaglocation.h"
#include "foundation/operatematrix.h"
#include "model/worldmodel.h"
#include "motion/walk.h"

class Player {
 public:
  // The 22 hinge joints; the values also index the motion library's per-cycle change table.
  enum JointID {
    hj1,   // neck yaw
    hj2,   // head pitch
    llj1,  // hip yaw-pitch
    rlj1,
    llj2,  // hip roll
    rlj2,
    llj3,  // hip pitch
    rlj3,
    llj4,  // knee
    rlj4,
    llj5,  // ankle pitch
    rlj5,
    llj6,  // ankle roll
    rlj6,
    laj1,  // shoulder about y
    raj1,
    laj2,  // shoulder about z
    raj2,
    laj3,  // elbow about x
    raj3,
    laj4,  // elbow about z
    raj4
  };

  struct HingeJointSense {
    float mAngle = 0.0f;  // degrees, as the joint perceptor reports it
    float mSpare = 0.0f;
  };

  struct BallToPart {
    float mBallDistance = 0.0f;       // metres
    float mLFootBallDistance = 0.0f;  // metres
    float mRFootBallDistance = 0.0f;  // metres
    float mKickPointDistance = 0.0f;  // metres
    float mBallAngle = 0.0f;          // degrees
    float mKickPointAngle = 0.0f;     // degrees
    float mLFootBallAngle = 0.0f;     // degrees
    float mRFootBallAngle = 0.0f;     // degrees
    float mFaceAngle = 0.0f;          // degrees
  };

  struct GoalToPart {
    float mGoalAngle = 0.0f;       // degrees
    float mGoalDistance = 0.0f;    // metres
    float mLFootGoalAngle = 0.0f;  // degrees
    float mRFootGoalAngle = 0.0f;  // degrees
  };

  struct PartFaceAngle {
    float mTorseFaceAngle = 0.0f;  // degrees
    float mLFootFaceAngle = 0.0f;  // degrees
    float mRFootFaceAngle = 0.0f;  // degrees
  };

  // Members only: no orientation matrix, an empty joint-name map, zero link offsets.
  // Assign a working Player to it before use.
  Player();
  // The working body model for the given uniform-number text.
  explicit Player(const std::string& unum);

  // The scene command sent first after connecting.
  std::string Init() const;
  void SetupJointIDMap();
  // Stores (b, -a, c): the robot model's axes (a right, b forward, c up) into ours.
  // Inside Player this hides the free SetFlagLocation(x, y, z); call that one as
  // ::SetFlagLocation.
  static void SetFlagLocation(FlagLocation& location, float a, float b, float c);
  // Stores (a, b, c) unchanged.
  static void SetFlagLocation1(FlagLocation& location, float a, float b, float c);
  // Points the torso orientation and its gyro alias at one new matrix; copies made
  // earlier keep the old one.
  void SetTorseRotateMatrix(std::shared_ptr<Matrix3> orientation);

  // --- forward kinematics and orientation ---
  // Every link transform from the joint table, then the head orientation.
  void SetBodyTMatrix();
  // One link transform of the member set from its joint angle(s), degrees.
  void GetTMatrix_Head(float a);
  void GetTMatrix_Neck(float a);
  void GetTMatrix_Hip1L(float a);
  void GetTMatrix_Hip1R(float a);
  void GetTMatrix_Hip2(float left, float right);
  void GetTMatrix_Thigh(float left, float right);
  void GetTMatrix_Shank(float left, float right);
  void GetTMatrix_Ankle(float left, float right);
  // The sole transforms and their rotation-only twins.
  void GetTMatrix_Foot(float left, float right);
  void GetTMatrix_Arm(float laj1, float raj1, float laj2, float raj2, float laj3, float raj3,
                      float laj4, float raj4);
  // The same transforms written into the given matrices instead of the members; the foot
  // form writes the rotation-only transform.
  void GetTMatrix_Head(Matrix4& out, float a) const;
  void GetTMatrix_Neck(Matrix4& out, float a) const;
  void GetTMatrix_Hip1L(Matrix4& out, float a) const;
  void GetTMatrix_Hip1R(Matrix4& out, float a) const;
  void GetTMatrix_Hip2(Matrix4& outLeft, Matrix4& outRight, float left, float right) const;
  void GetTMatrix_Thigh(Matrix4& outLeft, Matrix4& outRight, float left, float right) const;
  void GetTMatrix_Shank(Matrix4& outLeft, Matrix4& outRight, float left, float right) const;
  void GetTMatrix_Ankle(Matrix4& outLeft, Matrix4& outRight, float left, float right) const;
  void GetTMatrix_Foot(Matrix4& outLeft, Matrix4& outRight, float left, float right) const;
  void GetTMatrix_Arm(Matrix4& outLaj1, Matrix4& outRaj1, Matrix4& outLaj2, Matrix4& outRaj2,
                      Matrix4& outLaj3, Matrix4& outRaj3, Matrix4& outLaj4, Matrix4& outRaj4,
                      float laj1, float raj1, float laj2, float raj2, float laj3, float raj3,
                      float laj4, float raj4) const;
  // Camera orientation in the field: torso orientation, neck yaw, head pitch.
  void SetHeadToWorldRotateMatrix();
  // Gyro update: turns the torso orientation by this cycle's mGYRRate into a new matrix
  // that this Player's two orientation members share; copies made earlier keep the old one.
  void SetGYRTMatrix_Torse();
  // Overwrites the shared torso orientation with a pure yaw (degrees); every Player that
  // shares it sees the change.
  void SetGYRTMatrix_Torse(float yaw);
  // Toe point of that leg in the field (metres); also stores the toe transform.
  void GetLFootHead_Location(float& x, float& y, float& z);
  void GetRFootHead_Location(float& x, float& y, float& z);
  // Ankle point of that leg in the torso frame (metres); also stores the transform.
  void GetLFootHead_LocationForZreo(float& x, float& y, float& z);
  void GetRFootHead_LocationForZreo(float& x, float& y, float& z);
  void TestGetFootHead_LocationForZreo();
  FlagLocation GetFlagFromTMatrix(const Matrix4& m) const;
  // Mass-weighted point of the upper body in the torso frame, metres.
  FlagLocation CalCentroidLocation() const;
  void TestWalkAngleSuccess(const LegWalkAngle& left, const LegWalkAngle& right) const;
  void TestMatrix(const Matrix3& m) const;
  void TestMatrix(const Matrix4& m) const;
  // The 22 joint angles in joint order on the standard output.
  void TestCurrentAngle() const;
  // --- per-cycle analysis and localisation ---
  // Once per message, after the parser: everything the decision needs from the raw
  // readings, written into wm and this player.
  void DataAnalyse(WorldModel& wm);
  // Weighs this cycle's accelerometer reading, if the message carried one, against the
  // vertical the torso orientation believes in.
  void CompareUpWithAccelerometer();
  // The vertical components of the torso's forward, left and up axes: the torso
  // orientation's row 2, unless the accelerometer has contradicted it for long enough
  // that the orientation is taken as lost; then the accelerometer's filtered up vector.
  // Only meaningful while mTorseRotateMatrix is set.
  FlagLocation TorsoVertical() const;
  // Body-frame vectors of the ball and of every still-head landmark sighting.
  void SetHeadFlagToWorldFlag(WorldModel& wm);
  // Camera position from the nearest landmark of this cycle's vision, if any.
  void CaculateHead_Location(const Matrix3& R, WorldModel wm, float& x, float& y, float& z);
  void CaculateTorse_Location();
  // True when the torso moved more than 0.99 m on the ground since the last analysis.
  bool IsBound() const;
  void GetBall_Location(float& x, float& y, float& z, WorldModel& wm);
  // Field and body-relative positions of the seen opponents and teammates.
  void SetPlayToGlobal(WorldModel& wm);
  // A field point in the torso frame, with its bearing in degrees.
  void CaculateTorseToRandomPoint(float x, float y, float& rx, float& ry, float& bearing);
  // Planar distance from the torso and bearing relative to the heading.
  void CaculateTorseToRandomPoint(float x, float y, float& distance, float& angle);
  bool IsGYRError();
  int CalculateGYR();
  // --- ball and goal relations ---
  // Heading, kick point, ball and goal relations from this cycle's pose and ball.
  void CaculateBallToPart(WorldModel& wm);
  // Per-foot headings, ball bearings and distances, and goal directions.
  void CaculateFootHeadToBall(WorldModel& wm);
  // --- nearest-player judgements ---
  // Candidates are visited me first, then the maps in key order ("1", "10", "11", "2",
  // ...); a candidate wins only when strictly nearer. Only the two evasions change
  // anything: their turn statics and the side step.
  // No seen teammate is strictly nearer to the ball than I am (body frame).
  bool JudgeNearest_1Ball();
  // I am the N-th nearest: no lower test holds and fewer than N heard teammates are
  // nearer to the ball than my ball distance.
  bool JudgeNearest_2Ball();
  bool JudgeNearest_3Ball();
  bool JudgeNearest_4Ball();
  bool JudgeNearest_5Ball();
  bool JudgeNearest_6Ball();
  bool JudgeNearest_7Ball();
  bool JudgeNearest_8Ball();
  bool JudgeNearest_9Ball();
  // Writes the ball's field position to the standard output first.
  bool JudgeNearest_10Ball();
  bool JudgeNearest_11Ball();
  // Uniform numbers of the nearest and the second nearest player to the ball, me included.
  int GetNearestTheBallNum();
  int GetNearerTheBallNum();
  // Uniform number of the player nearest to the field point (x, y), skipping the listed
  // numbers. With one to four numbers listed I am skipped too when mine is among them;
  // with five or more I always stay a candidate.
  int GetNearestPointNum(float x, float y);
  int GetNearestPointNum(float x, float y, int e1);
  int GetNearestPointNum(float x, float y, int e1, int e2);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                         int e7);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                         int e7, int e8);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                         int e7, int e8, int e9);
  int GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                         int e7, int e8, int e9, int e10);
  // No heard teammate is strictly nearer to the own goal centre than I am.
  bool JudgeNearestTheGoal();
  // A heard teammate / a seen opponent is strictly within r metres of the ball.
  bool FriendPlayToBall(float r);
  bool OppositePlayToBall(float r);
  // A seen teammate crowds me (nearer than 0.7 m, within 60 degrees of straight ahead);
  // side is then true when it stands to my right.
  bool MissSelfPlayer(WorldModel wm, bool& side);
  // Turn offset (degrees) away from an opponent in the way, growing by 10 per call up to
  // 80; also sets the side step Walk::Y_Distance. name and flag change nothing.
  float PassOppositePlayer(WorldModel wm, std::string name, bool flag);
  // The same against teammates, without the field gate.
  float PassSelfPlayer(WorldModel wm, std::string name, bool flag);
  // No heard teammate is strictly nearer to (x, y) than I am.
  bool JudgeNearestPoint(float x, float y);
  bool JudgeNearestSeeTheBall();
  bool IAmClosesetBall();
  float Max(float a, float b);
  // --- balance judgement ---
  // Both feet loaded, in one message, inside the sole and with an upright force.
  bool JudgeStable() const;
  // Clears the force of a foot whose reading is not of this cycle; returns the centre of
  // pressure of the two contact points (each in its own foot's frame).
  FlagLocation GetZMPLoaction();
  // --- leg inverse kinematics ---
  // The six angles of one leg, degrees, in the pose-argument convention (hip pitch, knee and
  // ankle pitch with the sign opposite to the sensed angles), none exactly 0. ankle and
  // torso are points of one frame (x forward, y left, z up, metres); the torso's axes are
  // parallel to it. footAngles are degrees about x, y, z: R = RotZ(z) RotX(x) RotY(y).
  LegWalkAngle WalkFromLeftFootToTorse(const FlagLocation& footAngles, const FlagLocation& ankle,
                                       const FlagLocation& torso) const;
  LegWalkAngle WalkFromRightFootToTorse(const FlagLocation& footAngles,
                                        const FlagLocation& ankle,
                                        const FlagLocation& torso) const;
  // The same with the foot orientation R (foot frame to the common frame).
  LegWalkAngle WalkFromLeftFootToTorse(const Matrix3& R, const FlagLocation& ankle,
                                       const FlagLocation& torso) const;
  LegWalkAngle WalkFromRightFootToTorse(const Matrix3& R, const FlagLocation& ankle,
                                        const FlagLocation& torso) const;
  // Foot orientation from the torso record's angles, ankle and torso from the locations.
  LegWalkAngle WalkFromLeftFootToTorse(const FootLocationAndAngle& foot,
                                       const FootLocationAndAngle& torso) const;
  LegWalkAngle WalkFromRightFootToTorse(const FootLocationAndAngle& foot,
                                        const FootLocationAndAngle& torso) const;
  // The first solver, with the torso at the origin: raw angles (y, roll, p, q4, q5, q6),
  // no zero snapping, no sign change.
  LegWalkAngle WalkFromLeftFootToTorse(const Matrix3& R, const FlagLocation& ankle) const;
  LegWalkAngle WalkFromRightFootToTorse(const Matrix3& R, const FlagLocation& ankle) const;
  LegWalkAngle WalkFromLeftFootToTorse(float x, float y, float z, const FlagLocation& ankle) const;
  LegWalkAngle WalkFromRightFootToTorse(float x, float y, float z,
                                        const FlagLocation& ankle) const;
  // One cycle of the fixed test gait of mWalk.
  void CalStepAngle(LegWalkAngle& left, LegWalkAngle& right);
  // A fixed standing pose.
  void CalStepAngle1(LegWalkAngle& left, LegWalkAngle& right);
  // Scripted kick frames picked by a process-wide frame counter; the frame's keyframe
  // length, or -1 (legs untouched) once the script is over.
  int CalStepAngle2(LegWalkAngle& left, LegWalkAngle& right);
  int CalStepAngle3(LegWalkAngle& left, LegWalkAngle& right);

  OperateMatrix mOperateMatrix;
  Walk mWalk;
  WorldModel mWorldModel;  // own copy, taken at the start of each analysis
  double mThighLength = 0.0;  // metres, hip pitch to knee
  double mShankLength = 0.0;  // metres, knee to ankle

  Matrix4 mHeadGlobalTMatrix{};
  Matrix4 mEyeTMatrix{};
  Matrix4 mHeadTMatrix{};
  Matrix4 mNeckTMatrix{};
  Matrix4 mTorseGlobalTMatrix{};
  Matrix4 mHip1LTMatrix{};
  Matrix4 mHip1RTMatrix{};
  Matrix4 mHip2LTMatrix{};
  Matrix4 mHip2RTMatrix{};
  Matrix4 mThighLTMatrix{};
  Matrix4 mThighRTMatrix{};
  Matrix4 mShankLTMatrix{};
  Matrix4 mShankRTMatrix{};
  Matrix4 mAnkleLTMatrix{};
  Matrix4 mAnkleRTMatrix{};
  Matrix4 mFootLTMatrix{};
  Matrix4 mFootRTMatrix{};
  Matrix4 mFootRotateLTMatrix{};
  Matrix4 mFootRotateRTMatrix{};
  Matrix4 mLaj1TMatrix{};
  Matrix4 mRaj1TMatrix{};
  Matrix4 mLaj2TMatrix{};
  Matrix4 mRaj2TMatrix{};
  Matrix4 mLaj3TMatrix{};
  Matrix4 mRaj3TMatrix{};
  Matrix4 mLaj4TMatrix{};
  Matrix4 mRaj4TMatrix{};
  Matrix4 mLFootGlobalTMatrix{};
  Matrix4 mRFootGlobalTMatrix{};

  // Link offsets, metres, each joint frame's origin in its parent frame.
  FlagLocation mHeadLinkOffset;
  FlagLocation mNeckLinkOffset;
  FlagLocation mHip1LLinkOffset;
  FlagLocation mHip1RLinkOffset;
  FlagLocation mHip2LinkOffset;
  FlagLocation mThighLinkOffset;
  FlagLocation mShankLinkOffset;
  FlagLocation mAnkleLinkOffset;
  FlagLocation mFootLinkOffset;
  FlagLocation mShoulderLLinkOffset;
  FlagLocation mShoulderRLinkOffset;
  FlagLocation mUpperArmLLinkOffset;
  FlagLocation mUpperArmRLinkOffset;
  FlagLocation mElbowLLinkOffset;
  FlagLocation mElbowRLinkOffset;
  FlagLocation mLowerArmLinkOffset;
  FlagLocation mSpareShankLinkOffset;
  FlagLocation mSpareAnkleLinkOffset;

  std::string mUnum;
  std::map<JointID, HingeJointSense> mHingeJointMap;  // current joint angles
  std::map<std::string, JointID> mJointIDMap;         // perceptor name to joint
  Matrix3 mHeadRotateMatrix{};                        // camera orientation in the field
  // The torso orientation in the field. Both members always point at one matrix, which
  // copies of this Player share: a write into it reaches every copy, while the gyro update
  // points the two members at a new matrix.
  std::shared_ptr<Matrix3> mGYRRotateMatrix;
  std::shared_ptr<Matrix3> mTorseRotateMatrix;
  float mFaceAngle = 0.0f;  // degrees, torso heading
  FlagLocation mHeadLocation;     // metres, field position of the camera
  FlagLocation mTorseLocation;    // metres, field position of the torso
  FlagLocation mPreTorseLocation; // metres, torso position of the previous analysis
  FlagLocation mGYRRate;          // degrees per cycle
  // m/s² in the torso frame (x forward, y left, z up); standing still it reads about
  // (0, 0, 9.81), the reaction to gravity.
  FlagLocation mAccelerometer;
  // m/s², the size beyond which a reading is garbage: it leaves the low-pass and the count
  // of contradictions as they were. No torso read more than 190 m/s² on the server: 190 in
  // seven two-minute games of eleven against eleven (falls and collisions), 160 when knocked
  // onto its back by a ball at 80 m/s, less when lifted and dropped, kicking or catching.
  // This is five times that. One reading at the bound while upright still fades from the
  // low-pass within the half second that a contradiction must last to count.
  static constexpr double kAccelerometerMost = 1000.0;
  bool mAccelerometerFresh = false;  // this cycle's message carried a reading
  FlagLocation mAccelerometerLowPass;   // m/s², settles the shakes of walking and impacts
  int mUpDisagreement = 0;  // cycles in a row the accelerometer contradicted the orientation
  FlagLocation mLFootLocation;    // metres, field position of the left toe point
  FlagLocation mRFootLocation;    // metres, field position of the right toe point
  FlagLocation mKickPoint;        // metres, point behind the ball for kicking
  FlagLocation mKickPointCopy;
  FRPFlagLocation mLFootFRP;
  FRPFlagLocation mRFootFRP;
  PlayerSeeInfoFlagLocation mSelfSeeInfo;
  BallToPart mBallToPart;
  GoalToPart mGoalToPart;
  PartFaceAngle mPartFaceAngle;
  std::string mNearestFlagName;  // "" when the last vision message held no landmark
  float mBallSeeAngle = 0.0f;    // degrees, ball's horizontal angle in the last vision
  FlagLocation mSpareLocation;

  // Degrees; the ball's horizontal angle in the last vision message, or the head search's
  // sweep marker -1000 / 1000.
  static inline float sphereAngleBallToHead1 = 0.0f;
  // The position estimate jumped and a re-localisation is due.
  static inline bool s_ISErrorGYR = false;
};

// The decimal integer at the start of text (stream extraction, leading white space
// skipped); 0 when the text does not begin with one.
int GlobalGetIntFromString(const std::string& text);

// The distance, metres, a ball rolling at v m/s along one axis still travels before it
// stops, with the sign of v.
float CalBallLocationFromVel(float v);
