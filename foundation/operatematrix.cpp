// Matrix algebra in single precision.
#include "foundation/operatematrix.h"

#include <cmath>
#include <cstddef>

namespace {

Matrix3 Identity3() {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i) {
    m[i][i] = 1.0f;
  }
  return m;
}

// Each element is summed over k in ascending order, in single precision.
template <std::size_t N>
std::array<std::array<float, N>, N> Product(const std::array<std::array<float, N>, N>& a,
                                            const std::array<std::array<float, N>, N>& b) {
  // Zero-initialised, so each element's sum starts from zero.
  std::array<std::array<float, N>, N> c{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) {
      for (std::size_t k = 0; k < N; ++k) {
        c[i][j] += a[i][k] * b[k][j];
      }
    }
  }
  return c;
}

}  // namespace

// Right-handed turn: for 90 degrees the y axis (0, 1, 0) goes to (0, 0, 1), up to the rounding of
// the shortened pi.
Matrix3 OperateMatrix::GetRotateX(float degrees) const {
  const float arc = AngleToArc(degrees);
  const float c = std::cos(arc);
  const float s = std::sin(arc);
  return Matrix3{{{1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}}};
}

Matrix3 OperateMatrix::GetRotateY(float degrees) const {
  const float arc = AngleToArc(degrees);
  const float c = std::cos(arc);
  const float s = std::sin(arc);
  return Matrix3{{{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}}};
}

// For 90 degrees the x axis goes to (0, 1, 0), since column 0 is (c, s, 0).
Matrix3 OperateMatrix::GetRotateZ(float degrees) const {
  const float arc = AngleToArc(degrees);
  const float c = std::cos(arc);
  const float s = std::sin(arc);
  return Matrix3{{{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

Matrix3 OperateMatrix::Muti(const Matrix3& a, const Matrix3& b) const { return Product(a, b); }

Matrix4 OperateMatrix::Muti(const Matrix4& a, const Matrix4& b) const { return Product(a, b); }

// For a rotation the transpose is also its inverse.
Matrix3 OperateMatrix::TransWalk(const Matrix3& a) const {
  Matrix3 t{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      t[i][j] = a[j][i];
    }
  }
  return t;
}

// This is the inverse only when the upper 3x3 is a rotation; the bottom row is set to 0 0 0 1
// whatever m holds there.
Matrix4 OperateMatrix::TransWalk(const Matrix4& m) const {
  Matrix4 inv{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      inv[i][j] = m[j][i];
    }
  }
  for (int i = 0; i < 3; ++i) {
    float t = 0.0f;
    for (int j = 0; j < 3; ++j) {
      // Sums column i of the rotation against the translation, giving (R^T t)_i; a pure shift by
      // (1, 2, 3) inverts to (-1, -2, -3).
      t += m[j][i] * m[j][3];
    }
    inv[i][3] = -t;
  }
  inv[3] = {0.0f, 0.0f, 0.0f, 1.0f};
  return inv;
}

void OperateMatrix::Muti(const Matrix4& a, const Matrix4& b, Matrix4& out) const {
  out = Muti(a, b);
}

void OperateMatrix::Muti(const Matrix3& a, const Matrix3& b, Matrix3& out) const {
  out = Muti(a, b);
}

void OperateMatrix::Muti(const Matrix3& m, const Column3& v, Column3& out) const {
  const FlagLocation r = Muti(m, v);
  out = Column3{{{r.mX}, {r.mY}, {r.mZ}}};
}

void OperateMatrix::Trans(const Matrix3& a, Matrix3& out) const { out = TransWalk(a); }

void OperateMatrix::TransWalk(const Matrix4& m, Matrix4& out) const { out = TransWalk(m); }

// All sixteen entries are written, so what out held before plays no part.
void OperateMatrix::SetMatrix(const Matrix3& rotation, float x, float y, float z,
                              Matrix4& out) const {
  const float t[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      out[i][j] = rotation[i][j];
    }
    out[i][3] = t[i];
  }
  out[3] = {0.0f, 0.0f, 0.0f, 1.0f};
}

// A pure translation: identity rotation with x, y, z as column 3.
void OperateMatrix::SetMatrix(float x, float y, float z, Matrix4& out) const {
  SetMatrix(Identity3(), x, y, z, out);
}

void OperateMatrix::SetNormalMatrix(Matrix3& out) const { out = Identity3(); }

void OperateMatrix::Set3DInNaoMatrix(Matrix3& out) const {
  // The model's x axis (1, 0, 0) becomes (0, -1, 0), and its y axis becomes (1, 0, 0).
  out = Matrix3{{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

void OperateMatrix::TMatrixNaoTo3D(const Matrix4& m, Matrix4& out) const {
  // r starts as a copy of m, so columns 2 and 3 stay and each new column is read from the
  // unchanged m; on the identity the result equals Set3DInNaoMatrix, with column 0 becoming (0,
  // -1, 0, 0).
  Matrix4 r = m;
  for (int i = 0; i < 4; ++i) {
    r[i][0] = -m[i][1];
    r[i][1] = m[i][0];
  }
  out = r;
}

FlagLocation OperateMatrix::Muti(const Matrix3& m, const FlagLocation& v) const {
  FlagLocation r;
  r.mX = m[0][0] * v.mX + m[0][1] * v.mY;
  r.mX += m[0][2] * v.mZ;
  r.mY = m[1][0] * v.mX + m[1][1] * v.mY;
  r.mY += m[1][2] * v.mZ;
  r.mZ = m[2][0] * v.mX + m[2][1] * v.mY;
  r.mZ += m[2][2] * v.mZ;
  return r;
}

FlagLocation OperateMatrix::Muti(const Matrix3& m, const Column3& v) const {
  // A Column3 is read as three rows of one element each, v[row][0].
  return Muti(m, FlagLocation{v[0][0], v[1][0], v[2][0]});
}

FlagLocation OperateMatrix::Muti(const Matrix4& m, const FlagLocation& p) const {
  FlagLocation r;
  r.mX = m[0][0] * p.mX + m[0][1] * p.mY;
  r.mX += m[0][2] * p.mZ;
  // The translation column is added, so p is moved as a point; row 3 of m is never read.
  r.mX += m[0][3];
  r.mY = m[1][0] * p.mX + m[1][1] * p.mY;
  r.mY += m[1][2] * p.mZ;
  r.mY += m[1][3];
  r.mZ = m[2][0] * p.mX + m[2][1] * p.mY;
  r.mZ += m[2][2] * p.mZ;
  r.mZ += m[2][3];
  return r;
}
