// Single-precision 3x3 rotations and 4x4 homogeneous transforms (row-major, acting on
// column vectors, translation in column 3) used by the body model and the decision.
#pragma once

#include <array>

#include "foundation/flaglocation.h"

using Matrix3 = std::array<std::array<float, 3>, 3>;
using Matrix4 = std::array<std::array<float, 4>, 4>;
using Column3 = std::array<std::array<float, 1>, 3>;

// Holds no data; the body model and the decision each keep one and call through it.
class OperateMatrix {
 public:
  // Rotations about one axis; the angle is in degrees.
  Matrix3 GetRotateX(float degrees) const;
  Matrix3 GetRotateY(float degrees) const;
  Matrix3 GetRotateZ(float degrees) const;

  Matrix3 Muti(const Matrix3& a, const Matrix3& b) const;  // a b
  Matrix4 Muti(const Matrix4& a, const Matrix4& b) const;  // a b
  Matrix3 TransWalk(const Matrix3& a) const;               // transpose
  Matrix4 TransWalk(const Matrix4& m) const;               // rigid inverse [R^T, -R^T t]

  // The forms that write into out. out may also be one of the inputs: the result is
  // built aside first.
  void Muti(const Matrix4& a, const Matrix4& b, Matrix4& out) const;
  void Muti(const Matrix3& a, const Matrix3& b, Matrix3& out) const;
  void Muti(const Matrix3& m, const Column3& v, Column3& out) const;
  void Trans(const Matrix3& a, Matrix3& out) const;
  void TransWalk(const Matrix4& m, Matrix4& out) const;
  void SetMatrix(const Matrix3& rotation, float x, float y, float z, Matrix4& out) const;
  void SetMatrix(float x, float y, float z, Matrix4& out) const;
  void SetNormalMatrix(Matrix3& out) const;
  // A quarter turn about z, clockwise seen from above: the robot model's axes to ours.
  void Set3DInNaoMatrix(Matrix3& out) const;
  // m times the quarter turn of Set3DInNaoMatrix extended to 4x4.
  void TMatrixNaoTo3D(const Matrix4& m, Matrix4& out) const;

  // A matrix applied to a vector or, for the 4x4 form, to a point.
  FlagLocation Muti(const Matrix3& m, const FlagLocation& v) const;
  FlagLocation Muti(const Matrix3& m, const Column3& v) const;
  FlagLocation Muti(const Matrix4& m, const FlagLocation& p) const;
};
