// The least-squares solver: the Cholesky solve of small systems with known solutions, a
// straight-line fit against its closed form, the two penalties against their closed
// forms, and the refusal of a matrix that is not positive definite.
#include "tools/Ausgleich.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Ausgleich, CholeskyLoestBekannteSysteme) {
  struct TFall {
    int n;
    std::vector<double> m;  // full matrix, row-major (the solver reads the lower triangle)
    std::vector<double> x;  // solution
  };
  const TFall faelle[] = {
      {1, {4}, {2.5}},
      {2, {4, 2, 2, 3}, {1, -2}},
      {3, {25, 15, -5, 15, 18, 0, -5, 0, 11}, {1, 2, 3}},
      {4, {10, 1, 2, 0, 1, 8, 0, 3, 2, 0, 9, 1, 0, 3, 1, 7}, {-1, 0.5, 2, 4}},
  };
  for (const TFall& f : faelle) {
    std::vector<double> b(f.n, 0.0);
    for (int i = 0; i < f.n; ++i) {
      for (int j = 0; j < f.n; ++j) b[i] += f.m[i * f.n + j] * f.x[j];
    }
    std::vector<double> x;
    ASSERT_TRUE(CholeskyLoesen(f.m, f.n, b, x)) << "n = " << f.n;
    for (int i = 0; i < f.n; ++i) EXPECT_NEAR(x[i], f.x[i], 1e-9) << "n = " << f.n << ", x" << i;
  }
}

TEST(Ausgleich, NichtPositivDefinitWirdAbgelehnt) {
  std::vector<double> x;
  EXPECT_FALSE(CholeskyLoesen({1, 2, 2, 1}, 2, {1, 1}, x));  // eigenvalues 3 and -1
  EXPECT_FALSE(CholeskyLoesen({0}, 1, {1}, x));
  // An unknown that no row touches makes the normal equations singular.
  TAusgleich a(2);
  const int spalte = 0;
  const double wert = 1.0;
  a.ZeileHinzufuegen(&spalte, &wert, 1, 3.0);
  EXPECT_FALSE(a.Loesen(x));
}

// y = c0 + c1 * t through noisy points: the normal equations must give the textbook
// slope and intercept.
TEST(Ausgleich, GeradeWieGeschlosseneFormel) {
  const std::vector<double> t = {0, 1, 2, 3, 4, 5, 6};
  const std::vector<double> y = {1.1, 2.9, 5.2, 7.1, 8.8, 11.2, 12.9};
  TAusgleich a(2);
  for (size_t i = 0; i < t.size(); ++i) {
    const int spalten[2] = {0, 1};
    const double werte[2] = {1.0, t[i]};
    a.ZeileHinzufuegen(spalten, werte, 2, y[i]);
  }
  std::vector<double> x;
  ASSERT_TRUE(a.Loesen(x));
  double st = 0, sy = 0, stt = 0, sty = 0;
  const double n = static_cast<double>(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    st += t[i];
    sy += y[i];
    stt += t[i] * t[i];
    sty += t[i] * y[i];
  }
  const double steigung = (n * sty - st * sy) / (n * stt - st * st);
  EXPECT_NEAR(x[1], steigung, 1e-9);
  EXPECT_NEAR(x[0], (sy - steigung * st) / n, 1e-9);
  EXPECT_EQ(a.Zeilen(), 7);
  EXPECT_NEAR(a.Diagonale(1), stt, 1e-12);
}

// Weighted rows, a ridge and a difference penalty, each with its closed form.
TEST(Ausgleich, StrafenWieGeschlosseneFormel) {
  // Ridge: min sum g (a x - y)^2 + l x^2  ->  x = sum g a y / (sum g a^2 + l).
  {
    TAusgleich a(1);
    const int s = 0;
    const double zeilen[3][3] = {{2.0, 5.0, 1.0}, {1.0, 1.0, 3.0}, {-1.0, 2.0, 0.5}};  // a, y, g
    double zaehler = 0, nenner = 0;
    for (const auto& z : zeilen) {
      a.ZeileHinzufuegen(&s, &z[0], 1, z[1], z[2]);
      zaehler += z[2] * z[0] * z[1];
      nenner += z[2] * z[0] * z[0];
    }
    a.WertStrafe(0, 4.0);
    std::vector<double> x;
    ASSERT_TRUE(a.Loesen(x));
    EXPECT_NEAR(x[0], zaehler / (nenner + 4.0), 1e-12);
  }
  // x0 = 10 and x1 = 0 by one row each, l (x0 - x1)^2: x0 = 10 (1 + l) / (1 + 2 l).
  for (const double l : {0.0, 0.5, 3.0, 1000.0}) {
    TAusgleich a(2);
    const int s0 = 0, s1 = 1;
    const double eins = 1.0;
    a.ZeileHinzufuegen(&s0, &eins, 1, 10.0);
    a.ZeileHinzufuegen(&s1, &eins, 1, 0.0);
    a.DifferenzStrafe(1, 0, l);
    std::vector<double> x;
    ASSERT_TRUE(a.Loesen(x));
    EXPECT_NEAR(x[0], 10.0 * (1 + l) / (1 + 2 * l), 1e-9) << "l = " << l;
    EXPECT_NEAR(x[0] + x[1], 10.0, 1e-9) << "l = " << l;
  }
}

}  // namespace
