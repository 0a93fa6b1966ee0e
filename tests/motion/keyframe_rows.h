// Reading keyframe rows against the values they were written from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "motion/keyframe.h"

// The row of a table that plays the given phase, or nullptr when none does.
inline const KeyFrame* FindRow(std::span<const KeyFrame> frames, int phase) {
  const auto row = std::find_if(frames.begin(), frames.end(),
                                [phase](const KeyFrame& f) { return f.phase == phase; });
  return row == frames.end() ? nullptr : &*row;
}

// Targets written as text in pose order; '|' may separate head, arms and legs.
inline std::vector<double> PoseValues(const char* text) {
  std::string cleaned(text);
  std::replace(cleaned.begin(), cleaned.end(), '|', ' ');
  std::istringstream in(cleaned);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// All 22 targets of the row, value by value.
inline void ExpectPose(const KeyFrame& row, std::span<const double> expected) {
  ASSERT_EQ(expected.size(), row.pose.size());
  for (std::size_t i = 0; i < row.pose.size(); ++i) {
    EXPECT_EQ(row.pose[i], expected[i]) << "column " << i;
  }
}
