// Matrix algebra: rotations, products, transposes, rigid inverses and applications.
#include "foundation/operatematrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Absolute tolerance for results of sine and cosine in float.
constexpr float kTol = 1e-6f;

class OperateMatrixTest : public ::testing::Test {
 protected:
  // Walks rows and columns by the container's own sizes, so one helper serves Matrix3, Matrix4 and
  // Column3. A tolerance of 0 demands exact equality.
  template <typename M>
  static void ExpectNear(const M& actual, const M& expected, float tol, const char* what) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
      for (std::size_t j = 0; j < actual[i].size(); ++j) {
        EXPECT_NEAR(actual[i][j], expected[i][j], tol) << what << " [" << i << "][" << j << "]";
      }
    }
  }
  static Matrix3 Identity3() { return Matrix3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
  static Matrix4 Identity4() {
    return Matrix4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  }
  // A rigid transform with a rotation about all three axes and a translation.
  Matrix4 SampleTransform() const {
    // Product Z·Y·X, so a column vector is turned about X first, then Y, then Z.
    const Matrix3 r = om.Muti(om.Muti(om.GetRotateZ(30), om.GetRotateY(-20)), om.GetRotateX(45));
    Matrix4 t{};
    // SetMatrix puts r in the upper-left 3x3 block and the translation in the last column, as the
    // expected matrix at 345 shows.
    om.SetMatrix(r, 0.4f, -1.5f, 2.0f, t);
    return t;
  }
  OperateMatrix om;
};

// Tolerance 0 works because cos 0 and sin 0 are exactly 1 and 0.
TEST_F(OperateMatrixTest, RotationsByZeroAreTheIdentity) {
  ExpectNear(om.GetRotateX(0), Identity3(), 0.0f, "X");
  ExpectNear(om.GetRotateY(0), Identity3(), 0.0f, "Y");
  ExpectNear(om.GetRotateZ(0), Identity3(), 0.0f, "Z");
}

TEST_F(OperateMatrixTest, RotationsTurnTheAxesCounterClockwise) {
  struct Case {
    const char* name;
    Matrix3 rotation;
    FlagLocation in;
    FlagLocation out;
  } cases[] = {
      {"Z90 x->y", om.GetRotateZ(90), {1, 0, 0}, {0, 1, 0}},
      {"Z90 y->-x", om.GetRotateZ(90), {0, 1, 0}, {-1, 0, 0}},
      {"X90 y->z", om.GetRotateX(90), {0, 1, 0}, {0, 0, 1}},
      {"Y90 z->x", om.GetRotateY(90), {0, 0, 1}, {1, 0, 0}},
      {"Y90 x->-z", om.GetRotateY(90), {1, 0, 0}, {0, 0, -1}},
      {"Z-45", om.GetRotateZ(-45), {1, 0, 0}, {0.70710678f, -0.70710678f, 0}},
  };
  for (const Case& c : cases) {
    const FlagLocation r = om.Muti(c.rotation, c.in);
    EXPECT_NEAR(r.mX, c.out.mX, kTol) << c.name;
    EXPECT_NEAR(r.mY, c.out.mY, kTol) << c.name;
    EXPECT_NEAR(r.mZ, c.out.mZ, kTol) << c.name;
  }
}

// The turn's arc is built from 3.1415926 in float, so cos(arc) at 264 leaves about 7.5e-8 in x
// instead of 0.
TEST_F(OperateMatrixTest, QuarterTurnShowsTheSystemsPiInSinglePrecision) {
  // cos(3.1415926 / 2) in float: neither 0 (exact pi) nor the double cosine.
  const float arc = static_cast<float>(90.0 * 3.1415926 / 180);
  const Matrix3 z = om.GetRotateZ(90);
  // The layout has cos at [0][0], sin at [1][0] and -sin at [0][1], the counterclockwise form for
  // column vectors.
  EXPECT_EQ(z[0][0], std::cos(arc));
  EXPECT_EQ(z[1][0], std::sin(arc));
  EXPECT_EQ(z[0][1], -std::sin(arc));
  EXPECT_NEAR(om.Muti(z, FlagLocation{1, 0, 0}).mX, 7.5e-8f, 1e-8f);
}

// Example: row 0 of a, (1, 2, 3), times column 0 of b, (0, -1, 0), gives -2, the value of
// ab[0][0].
TEST_F(OperateMatrixTest, ProductsFollowRowTimesColumn) {
  const Matrix3 a{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
  const Matrix3 b{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}};
  const Matrix3 ab{{{-2, 1, 6}, {-5, 4, 12}, {-8, 7, 18}}};
  ExpectNear(om.Muti(a, b), ab, 0.0f, "returned 3x3");
  Matrix3 out{};
  om.Muti(a, b, out);
  ExpectNear(out, ab, 0.0f, "written 3x3");

  Matrix4 t{};
  om.SetMatrix(1, 2, 3, t);
  Matrix4 u{};
  om.SetMatrix(om.GetRotateZ(90), 0, 0, 0, u);
  // Rotate first, then translate: the point (1, 0, 0) goes to (0, 1, 0) + (1, 2, 3).
  Matrix4 tu{};
  // tu = t·u, so a point is rotated by u before t translates it.
  om.Muti(t, u, tu);
  ExpectNear(om.Muti(t, u), tu, 0.0f, "4x4 forms agree");
  const FlagLocation p = om.Muti(tu, FlagLocation{1, 0, 0});
  EXPECT_NEAR(p.mX, 1.0f, kTol);
  EXPECT_NEAR(p.mY, 3.0f, kTol);
  EXPECT_NEAR(p.mZ, 3.0f, kTol);
}

TEST_F(OperateMatrixTest, WrittenFormsAllowTheOutputToBeAnInput) {
  const Matrix3 a{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
  Matrix3 inPlace = a;
  // The output is also both inputs, so the product must not read elements it has already
  // overwritten.
  om.Muti(inPlace, inPlace, inPlace);
  ExpectNear(inPlace, om.Muti(a, a), 0.0f, "square in place");
  Matrix3 t = a;
  om.Trans(t, t);
  ExpectNear(t, om.TransWalk(a), 0.0f, "transpose in place");
  Matrix4 m = SampleTransform();
  // On a 4x4 matrix TransWalk gives the rigid inverse, and here it runs in place.
  om.TransWalk(m, m);
  ExpectNear(m, om.TransWalk(SampleTransform()), 0.0f, "inverse in place");
}

TEST_F(OperateMatrixTest, TransposeSwapsRowsAndColumns) {
  const Matrix3 a{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
  const Matrix3 at{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}};
  // On a 3x3 matrix TransWalk returns the transpose; Trans writes it into the second argument.
  ExpectNear(om.TransWalk(a), at, 0.0f, "returned");
  Matrix3 out{};
  om.Trans(a, out);
  ExpectNear(out, at, 0.0f, "written");
}

TEST_F(OperateMatrixTest, RigidInverseUndoesTheTransform) {
  const Matrix4 m = SampleTransform();
  const Matrix4 inv = om.TransWalk(m);
  // The inverse must work on both sides: inv·m and m·inv.
  ExpectNear(om.Muti(inv, m), Identity4(), 1e-6f, "inv m");
  ExpectNear(om.Muti(m, inv), Identity4(), 1e-6f, "m inv");
  // The bottom row comes out exactly 0 and 1, not merely close to them.
  EXPECT_EQ(inv[3][0], 0.0f);
  EXPECT_EQ(inv[3][3], 1.0f);
  Matrix4 written{};
  om.TransWalk(m, written);
  ExpectNear(written, inv, 0.0f, "written form");
  const FlagLocation p{0.3f, 0.2f, -0.7f};
  const FlagLocation back = om.Muti(inv, om.Muti(m, p));
  EXPECT_NEAR(back.mX, p.mX, 1e-6f);
  EXPECT_NEAR(back.mY, p.mY, 1e-6f);
  EXPECT_NEAR(back.mZ, p.mZ, 1e-6f);
}

TEST_F(OperateMatrixTest, TranslationMovesTheOrigin) {
  Matrix4 t{};
  om.SetMatrix(1, 2, 3, t);
  const FlagLocation p = om.Muti(t, FlagLocation{});
  EXPECT_EQ(p.mX, 1.0f);
  EXPECT_EQ(p.mY, 2.0f);
  EXPECT_EQ(p.mZ, 3.0f);
  const Matrix4 expected{{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}}};
  ExpectNear(t, expected, 0.0f, "pure translation");
}

// The 7 and -3 fills show that no element, not even the bottom row, is left from before.
TEST_F(OperateMatrixTest, SetMatrixAndSetNormalMatrixOverwriteEveryElement) {
  Matrix4 m;
  for (auto& row : m) row.fill(7.0f);
  const Matrix3 r{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  om.SetMatrix(r, 4, 5, 6, m);
  const Matrix4 expected{{{0, -1, 0, 4}, {1, 0, 0, 5}, {0, 0, 1, 6}, {0, 0, 0, 1}}};
  ExpectNear(m, expected, 0.0f, "SetMatrix");
  Matrix3 n;
  for (auto& row : n) row.fill(-3.0f);
  om.SetNormalMatrix(n);
  ExpectNear(n, Identity3(), 0.0f, "SetNormalMatrix");
}

TEST_F(OperateMatrixTest, NaoAxesTurnAQuarterClockwise) {
  Matrix3 q;
  for (auto& row : q) row.fill(5.0f);
  // Maps (1, 0, 0) to (0, -1, 0), a clockwise quarter turn about z.
  om.Set3DInNaoMatrix(q);
  const Matrix3 expected{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
  ExpectNear(q, expected, 0.0f, "Set3DInNaoMatrix");

  const Matrix4 m = SampleTransform();
  Matrix4 q4{};
  om.SetMatrix(q, 0, 0, 0, q4);
  Matrix4 out{};
  // Equals m times the quarter turn, bit for bit. Column 0 becomes minus column 1 of m, column 1
  // becomes column 0, and the last two columns are unchanged.
  om.TMatrixNaoTo3D(m, out);
  ExpectNear(out, om.Muti(m, q4), 0.0f, "m times the quarter turn");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i][0], -m[i][1]);
    EXPECT_EQ(out[i][1], m[i][0]);
    EXPECT_EQ(out[i][2], m[i][2]);
    EXPECT_EQ(out[i][3], m[i][3]);
  }
}

TEST_F(OperateMatrixTest, ColumnVectorFormsAgreeWithTheRecordForm) {
  const Matrix3 r = om.Muti(om.GetRotateX(30), om.GetRotateZ(-70));
  // A 3x1 column holding the same three numbers as the record.
  const Column3 v{{{0.5f}, {-2.0f}, {1.25f}}};
  const FlagLocation expected = om.Muti(r, FlagLocation{0.5f, -2.0f, 1.25f});
  const FlagLocation viaColumn = om.Muti(r, v);
  Column3 out{};
  om.Muti(r, v, out);
  // The column form must match the record form exactly, not just within a tolerance.
  EXPECT_EQ(viaColumn.mX, expected.mX);
  EXPECT_EQ(viaColumn.mY, expected.mY);
  EXPECT_EQ(viaColumn.mZ, expected.mZ);
  EXPECT_EQ(out[0][0], expected.mX);
  EXPECT_EQ(out[1][0], expected.mY);
  EXPECT_EQ(out[2][0], expected.mZ);
  // A rotation keeps the length.
  EXPECT_NEAR(std::sqrt(expected.mX * expected.mX + expected.mY * expected.mY +
                        expected.mZ * expected.mZ),
              std::sqrt(0.25f + 4.0f + 1.5625f), 1e-5f);
}

}  // namespace
