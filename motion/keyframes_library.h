// Keyframe tables of the head scan, the keeper catch, the keyframe turns, the steps in place,
// the short side steps and the slow keyframe walk. Each row is one keyframe: its phase, the
// phase stored when it ends, its length in cycles and the 22 targets in pose order, exactly
// as handed to the keyframe executor (an exact 0 holds the joint where it is).
#pragma once

#include <array>

#include "motion/keyframe.h"

// Stands in the neck yaw column of the turns' last keyframes; the motion puts the computed
// yaw there before the row is played.
inline constexpr double kNeckYaw = 0;

// Head scan: the body keeps the stand pose while the neck sweeps from one side to the other
// and comes back to the front.
inline constexpr std::array<KeyFrame, 5> kHeadRotateFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {       -30, -120.001,      120,      120,       20,      -20,      -80,       80,      -80,       80,   -0.001,   -0.001,   -0.001,    0.001,    -24.5,    -24.5,       77,       77,   -52.49,   -52.49,  -0.0001,   -0.001}},
    {1, 2, 20, {      -30, -120.001,      120,      120,       20,      -20,      -80,       80,      -80,       80,   -0.001,   -0.001,   -0.001,    0.001,    -24.5,    -24.5,       77,       77,   -52.49,   -52.49,  -0.0001,   -0.001}},
    {2, 3, 40, {      -30,  120.001,      120,      120,       20,      -20,      -80,       80,      -80,       80,   -0.001,   -0.001,   -0.001,    0.001,    -24.5,    -24.5,       77,       77,   -52.49,   -52.49,  -0.0001,   -0.001}},
    {3, 4, 2, {       -30,  120.001,      120,      120,       20,      -20,      -80,       80,      -80,       80,   -0.001,   -0.001,   -0.001,    0.001,    -24.5,    -24.5,       77,       77,   -52.49,   -52.49,  -0.0001,   -0.001}},
    {4, 0, 20, {      -30,    0.001,      120,      120,       20,      -20,      -80,       80,      -80,       80,   -0.001,   -0.001,   -0.001,    0.001,    -24.5,    -24.5,       77,       77,   -52.49,   -52.49,  -0.0001,   -0.001}},
}};

// The keeper's block: drop low with the legs spread, then raise the head pitch to 30 while
// every other joint holds (8), and hold everything (9).
inline constexpr std::array<KeyFrame, 10> kKeeperCatchFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {    0.0001,   0.0001,       90,       90,       20,      -20,      -80,       80,      -80,       80,        0,        0,        0,        0,      -30,      -30,       60,       60,       45,       45,        0,        0}},
    {1, 2, 2, {    0.0001,   0.0001,      120,      120,       20,      -20,      -80,       80,      -80,       80,        0,        0,        0,        0,      -30,      -30,       60,       60,       45,       45,        0,        0}},
    {2, 3, 2, {    0.0001,   0.0001,      120,      120,       20,      -20,      -80,       80,      -80,       80,        0,        0,        0,        0,      -40,      -40,       60,       60,       45,       45,        0,        0}},
    {3, 4, 2, {    0.0001,   0.0001,   0.0001,   0.0001,   0.0001,  -0.0001,  -0.0001,   0.0001,  -0.0001,   0.0001,        0,        0,        0,        0,      -99,      -99,       60,       60,      -45,      -45,        0,        0}},
    {4, 5, 2, {    0.0001,   0.0001,   0.0001,   0.0001,       75,      -75,  -0.0001,   0.0001,  -0.0001,   0.0001,      -90,      -90,       45,      -45,      -99,      -99,       60,       60,      -45,      -45,        0,        0}},
    {5, 6, 2, {    0.0001,   0.0001,       -5,       -5,   0.0001,  -0.0001,  -0.0001,   0.0001,  -0.0001,   0.0001,      -90,      -90,       45,      -45,      -99,      -99,       60,       60,       25,       25,        0,        0}},
    {6, 7, 2, {    0.0001,   0.0001,       -5,       -5,   0.0001,  -0.0001,  -0.0001,   0.0001,  -0.0001,   0.0001,      -90,      -90,       45,      -45,      -99,      -99,       40,       40,       25,       25,        0,        0}},
    {7, 8, 2, {    0.0001,   0.0001,       -5,       -5,   0.0001,  -0.0001,  -0.0001,   0.0001,  -0.0001,   0.0001,      -90,      -90,       45,      -45,      -60,      -60,       40,       40,       25,       25,        0,        0}},
    {8, 9, 200, {      30,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0}},
    {9, 0, 100, {       0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0}},
}};

// Turns on the spot. The neck target of the last keyframe (kNeckYaw) is replaced in every
// call by the yaw that keeps the ball in view.
inline constexpr std::array<KeyFrame, 4> kTurnLeftFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {         0,        0,      120,      120,       20,      -20,      -80,       80,      -80,       80,    0.001,    0.001,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,   0.0001,    0.001}},
    {1, 2, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,        0,        0,        0,        0,        0,        0,        0,      -25,      -30,        0,        0}},
    {2, 3, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -10,      -10,        0,        0,       60,       50,      -25,      -25,       15,       10}},
    {3, 0, 15, {        0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,        0,        0,        0,        0,       60,       60,      -30,      -30,        0,        0}},
}};

inline constexpr std::array<KeyFrame, 4> kTurnRightFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {         0,        0,      120,      120,       20,      -20,      -80,       80,      -80,       80,    0.001,    0.001,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,   0.0001,    0.001}},
    {1, 2, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,        0,        0,        0,        0,        0,        0,      -30,      -25,        0,        0}},
    {2, 3, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       10,       10,        0,        0,       50,       60,      -25,      -25,      -10,      -15}},
    {3, 0, 15, {        0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,        0,        0,        0,        0,       60,       60,      -30,      -30,        0,        0}},
}};

// The wider turns: one hip yaw-pitch swings to -60 with that knee at 90, the foot is set down
// and the weight shifts back.
inline constexpr std::array<KeyFrame, 7> kTurnLeft30Frames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {         0,        0,      120,      120,       20,      -20,      -80,       80,      -80,       80,    0.001,    0.001,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,   0.0001,    0.001}},
    {1, 2, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       15,       15,        0,        0,        0,        0,        0,        0,      -15,      -15}},
    {2, 3, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -60,  -0.0001,        0,        0,      -30,      -30,       90,       60,        0,        0,        0,        0}},
    {3, 4, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       18,       15,       -3,      -30,       66,       60,      -27,      -30,        5,      -15}},
    {4, 5, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,      -15,        0,        0,       60,       60,      -30,      -45,       20,       15}},
    {5, 6, 15, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,        0,        0,      -30,      -30,       60,       60,      -30,      -30,        0,        0}},
    {6, 0, 15, {        0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,        0,        0,        0,        0,        0,        0,    0.001,    0.001}},
}};

inline constexpr std::array<KeyFrame, 7> kTurnRight30Frames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 2, {         0,        0,      120,      120,       20,      -20,      -80,       80,      -80,       80,    0.001,    0.001,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,   0.0001,    0.001}},
    {1, 2, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,      -15,        0,        0,        0,        0,        0,        0,       15,       15}},
    {2, 3, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,  -0.0001,      -60,        0,        0,      -30,      -30,       60,       90,        0,        0,        0,        0}},
    {3, 4, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,      -18,      -30,       -3,       60,       66,      -30,      -27,       15,       -5}},
    {4, 5, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       15,       15,        0,        0,       60,       60,      -45,      -30,      -15,      -20}},
    {5, 6, 15, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,        0,        0,      -30,      -30,       60,       60,      -30,      -30,        0,        0}},
    {6, 0, 15, {        0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,    0.001,    0.001,        0,        0,        0,        0,        0,        0,    0.001,    0.001}},
}};

// Steps in place: hip pitch, knee and ankle pitch only, right foot up then left. The motion's
// float argument is added to the left hip pitch of the last keyframe, whose table value is
// the target for an argument of 0.
inline constexpr std::array<KeyFrame, 4> kStepFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -40,      -50,       60,       80,      -30,      -40,        0,        0}},
    {1, 2, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -40,       60,       60,      -40,      -30,        0,        0}},
    {2, 3, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -50,      -40,       80,       60,      -40,      -30,        0,        0}},
    {3, 0, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -40,      -30,       60,       60,    -30.3,    -40.5,        0,        0}},
}};

inline constexpr std::array<KeyFrame, 4> kStepFastFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -40,      -50,       60,       80,      -30,      -40,        0,        0}},
    {1, 2, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -40,       60,       50,      -40,      -22,        0,        0}},
    {2, 3, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -50,      -40,       80,       60,      -40,      -30,        0,        0}},
    {3, 0, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -40,      -30,       50,       60,      -22,    -39.9,        0,        0}},
}};

inline constexpr std::array<KeyFrame, 4> kBackStepFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -30,       60,       75,      -30,      -40,        0,        0}},
    {1, 2, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    -35.2,      -13,       60,       55,      -30,      -50,        0,        0}},
    {2, 3, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -30,       75,       60,      -40,      -30,        0,        0}},
    {3, 0, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,    -35.2,       55,       60,      -50,      -30,        0,        0}},
}};

// Short side steps: bend the stepping leg, tip sideways on the hip and ankle rolls, and come
// back to the stand.
inline constexpr std::array<KeyFrame, 3> kBeamRightFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -35,       60,       70,      -30,      -35,        0,        0}},
    {1, 2, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,   0.0001,      -10,        0,        0,        0,        0,        0,        0,     -6.1,    0.001}},
    {2, 0, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

inline constexpr std::array<KeyFrame, 3> kBeamLeftFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -35,      -30,       70,       60,      -35,      -30,        0,        0}},
    {1, 2, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       10,   0.0001,        0,        0,        0,        0,        0,        0,    0.001,      6.1}},
    {2, 0, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,    0.001,    0.001,      -30,      -30,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

// Side steps that also aim the neck: the last keyframe's kNeckYaw is replaced in every call
// by the yaw that keeps the ball in view.
inline constexpr std::array<KeyFrame, 3> kBeamRightRotateFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,  -0.0001,   0.0001,        0,        0,      -35,      -45,       60,       70,      -30,      -35,        0,        0}},
    {1, 2, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       10,      -10,        0,        0,        0,        0,        0,        0,     -6.1,    0.001}},
    {2, 0, 5, {         0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,  -0.0001,  -0.0001,    0.001,    0.001,      -30,      -44,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

inline constexpr std::array<KeyFrame, 3> kBeamLeftRotateFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,   -0.001,   -0.001,        0,        0,      -45,      -35,       70,       60,      -35,      -30,        0,        0}},
    {1, 2, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       10,      -10,        0,        0,        0,        0,        0,        0,        0,      6.1}},
    {2, 0, 5, {         0, kNeckYaw,        0,        0,        0,        0,        0,        0,        0,        0,   -0.001,   -0.001,    0.001,    0.001,      -44,      -30,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

// Side steps that bend the hip yaw-pitches, so the body circles a little.
inline constexpr std::array<KeyFrame, 3> kBeamRightCircleFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 4, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       -2,       -6,        0,        0,      -35,      -45,       60,       70,        0,        0,        0,        0}},
    {1, 2, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        5,      -10,        0,        0,        0,        0,        0,        0,     -6.1,        1}},
    {2, 0, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,   -0.001,   -0.001,    0.001,    0.001,      -30,      -38,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

inline constexpr std::array<KeyFrame, 3> kBeamLeftCircleFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 4, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       -6,        2,        0,        0,      -42,      -35,       70,       60,        0,        0,        0,        0}},
    {1, 2, 3, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       10,       -5,        0,        0,        0,        0,        0,        0,    0.001,      6.1}},
    {2, 0, 5, {         0,        0,        0,        0,        0,        0,        0,        0,        0,        0,   -0.001,   -0.001,    0.001,    0.001,      -35,      -30,       60,       60,      -30,      -30,    0.001,    0.001}},
}};

// A slow keyframe walk: lift, place and shift over the right foot, then the left, and lift
// the right again.
inline constexpr std::array<KeyFrame, 7> kWalkFrames{{
    //                he2       he1      lae1      rae1      lae2      rae2      lae3      rae3      lae4      rae4      lle1      rle1      lle2      rle2      lle3      rle3      lle4      rle4      lle5      rle5      lle6      rle6
    {0, 1, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -45,       60,       90,      -30,      -50,        0,        0}},
    {1, 2, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -30,      -45,       60,       45,      -30,     0.01,        0,        0}},
    {2, 3, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,       15,       15,     0.01,      -30,       45,       60,      -45,      -30,      -15,      -15}},
    {3, 4, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -60,      -20,       90,       40,      -30,      -20,        0,        0}},
    {4, 5, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -45,      -30,       45,       60,     0.01,      -30,        0,        0}},
    {5, 6, 20, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -15,      -15,      -30,     0.01,       60,       45,      -30,      -45,       15,       15}},
    {6, 0, 10, {        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,        0,      -20,      -60,       40,       90,      -20,      -30,        0,        0}},
}};
