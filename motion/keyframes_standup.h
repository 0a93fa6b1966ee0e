// Keyframe tables of the stand-up and stumble motions. Each row is one keyframe: its phase,
// the phase stored when it ends, its length in cycles and the 22 targets in pose order,
// exactly as handed to the keyframe executor (an exact 0 holds the joint where it is).
#pragma once

#include <array>

#include "motion/keyframe.h"

// The upright stand that both live stand-ups end in.
inline constexpr std::array<double, 22> kStandPose{
    //         he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
               -30,   0.001,     120,     120,      20,     -20,     -80,      80,     -80,      80,  -0.001,  -0.001,  -0.001,   0.001,   -24.5,   -24.5,      77,      77,  -52.49,  -52.49, -0.0001,  -0.001};

// Stand up from lying face up. Keyframe 5 is given its nominal 50 cycles here; at run time it
// lasts as long as the left shoulder still needs to reach the stand pose.
inline constexpr std::array<KeyFrame, 7> kStandFaceSkyFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 20, kStandPose},
    {1, 2, 10, {  0.0001,  0.0001,      90,      90,  0.0001, -0.0001, -0.0001,  0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001}},
    {2, 3, 10, {  0.0001,  0.0001,      90,      90,  0.0001, -0.0001, -0.0001,  0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001}},
    {3, 4, 14, {       0,       0,  0.0001,  0.0001,       0,       0,       0,       0,       0,       0,     -60,     -60,       0,       0,     -90,     -90,       0,       0, 20.0001, 20.0001,       0,       0}},
    {4, 5, 16, {       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,     -89,     -89,       0,       0,       0,       0,      60,      60,      40,      40,      -1,      -1}},
    {5, 6, 50, kStandPose},
    {6, 0, 2, {        0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
}};

// Stand up from lying face down. Phase 4 has no keyframe: it resends keyframe 3's last
// message once. Keyframe 6 is given its nominal 20 cycles here and, like the face-up hold,
// lasts at run time as long as the left shoulder still needs.
inline constexpr std::array<KeyFrame, 6> kStandFaceFloorFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 20, {  0.0001,  0.0001,      90,      90,  0.0001, -0.0001,     -90,      90, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001}},
    {1, 2, 2, {   0.0001,  0.0001,      90,      90,  0.0001, -0.0001,     -90,      90, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001}},
    {2, 3, 2, {        0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
    {3, 4, 7, {        0,       0,       5,       5,       0,       0,       0,       0,     -60,      60,       0,       0,       0,       0,       0,       0,       0,       0,     -45,     -45,       0,       0}},
    {5, 6, 22, {       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,     -70,     -70,       0,       0,    -100,    -100,     130,     130,       0,       0,     -20,      20}},
    {6, 0, 20, kStandPose},
}};

// Catch a stumble to the left and to the right.
inline constexpr std::array<KeyFrame, 2> kStumbleLeftFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 5, {   0.0001,  0.0001,     120,      30,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
    {1, 0, 4, {        0,       0,  0.0001,  0.0001,       0,       0,       0,       0,       0,       0,       0,       0,  0.0001,  0.0001,     -10,     -50,       0,       0,       0,       0,       0,       0}},
}};

inline constexpr std::array<KeyFrame, 2> kStumbleRightFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 5, {   0.0001,  0.0001,      30,     120,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
    {1, 0, 4, {        0,       0,  0.0001,      20,       0,       0,       0,       0,       0,       0,       0,       0,  0.0001,      20,     -50,     -10,       0,       0,       0,       0,       0,       0}},
}};

// Two further stand-ups, from face down and from face up, with no wait at the end.
inline constexpr std::array<KeyFrame, 6> kStandUpForwardFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 20, {  0.0001,  0.0001,     120,     120,      20,     -20,     -80,      80,     -80,      80,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,       0,       0}},
    {1, 2, 30, {       0,       0,      60,      60,       0,       0,       0,       0,       0,       0,     -45,     -45,      15,     -15,    -100,    -100,     120,     120,     -15,     -15,     -30,      30}},
    {2, 3, 8, {        0,       0,     -15,     -15,  0.0001, -0.0001,       0,       0, -0.0001,  0.0001,       0,       0,       0,       0,       0,       0,       0,       0,     -45,     -45,       0,       0}},
    {3, 4, 10, {       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
    {4, 5, 60, {       0,       0,     120,     120,      20,     -20,     -80,      80,     -80,      80,   0.001,   0.001,   0.001,   0.001,     -30,     -30,      60,      60,     -30,     -30,  0.0001,   0.001}},
    {5, 0, 2, {        0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0}},
}};

inline constexpr std::array<KeyFrame, 5> kStandUpBackFrames{{
    //               he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
    {0, 1, 20, {  0.0001,  0.0001,      90,      90,      20,     -20,     -80,      80,     -80,      80,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001,  0.0001}},
    {1, 2, 16, {       0,       0,      90,      90,      20,     -20,     -80,      80,     -80,      80,       0,       0,       0,       0,       0,       0,       0,       0,  0.0001,  0.0001,       0,       0}},
    {2, 3, 26, {       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,     -60,     -60,       0,       0,       0,       0,       0,       0}},
    {3, 4, 30, {       0,       0,       0,       0,       0,       0,       0,       0,       0,       0,     -90,     -90,      45,     -45,     -90,     -90,       0,       0, -0.0001, -0.0001,       0,       0}},
    {4, 0, 90, {       0,       0,       0,       0,       0,       0,       0,       0, -0.0001,  0.0001,   0.001,   0.001,  0.0001,  0.0001,  0.0001,  0.0001,       0,       0,       0,       0,       0,       0}},
}};
