// Regularised linear least squares by the normal equations: rows are added one at a
// time (sparse), the symmetric matrix A^T A + penalties is kept dense and solved by a
// Cholesky factorisation. Sized for a few thousand unknowns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TAusgleich {
 public:
  explicit TAusgleich(int unbekannte);

  int Unbekannte() const { return n_; }

  // Adds the equation sum(werte[j] * x[spalten[j]]) = ziel with weight `gewicht`.
  void ZeileHinzufuegen(const int* spalten, const double* werte, int anzahl, double ziel, double gewicht = 1.0);
  // Penalty lambda * (x[i] - x[j])^2 (smoothness between neighbouring unknowns).
  void DifferenzStrafe(int i, int j, double lambda);
  // Penalty lambda * (x[i] - ziel)^2.
  void WertStrafe(int i, double lambda, double ziel = 0.0);

  // Diagonal entry of the matrix so far (the weighted sum of squares of column i).
  double Diagonale(int i) const { return a_[Stelle(i, i)]; }
  int64_t Zeilen() const { return zeilen_; }

  // Solves the normal equations; false when the matrix is not positive definite.
  bool Loesen(std::vector<double>& x) const;

 private:
  size_t Stelle(int i, int j) const { return static_cast<size_t>(i) * n_ + j; }

  int n_;
  std::vector<double> a_;  // full n x n matrix, only the lower triangle (j <= i) kept up to date
  std::vector<double> b_;
  int64_t zeilen_ = 0;
};

// Cholesky solve of the symmetric positive definite n x n system m x = b given by its lower
// triangle (row-major, m[i * n + j] for j <= i). False when a pivot is not positive.
bool CholeskyLoesen(std::vector<double> m, int n, const std::vector<double>& b, std::vector<double>& x);
