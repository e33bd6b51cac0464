// Normal equations and their Cholesky solve.
#include "tools/Ausgleich.h"

#include <cmath>

TAusgleich::TAusgleich(int unbekannte)
    : n_(unbekannte), a_(static_cast<size_t>(unbekannte) * unbekannte, 0.0), b_(unbekannte, 0.0) {}

void TAusgleich::ZeileHinzufuegen(const int* spalten, const double* werte, int anzahl, double ziel, double gewicht) {
  for (int p = 0; p < anzahl; ++p) {
    const int i = spalten[p];
    const double gi = gewicht * werte[p];
    b_[i] += gi * ziel;
    for (int q = 0; q < anzahl; ++q) {
      const int j = spalten[q];
      if (j <= i) a_[Stelle(i, j)] += gi * werte[q];
    }
  }
  ++zeilen_;
}

void TAusgleich::DifferenzStrafe(int i, int j, double lambda) {
  a_[Stelle(i, i)] += lambda;
  a_[Stelle(j, j)] += lambda;
  if (j < i) {
    a_[Stelle(i, j)] -= lambda;
  } else {
    a_[Stelle(j, i)] -= lambda;
  }
}

void TAusgleich::WertStrafe(int i, double lambda, double ziel) {
  a_[Stelle(i, i)] += lambda;
  b_[i] += lambda * ziel;
}

bool TAusgleich::Loesen(std::vector<double>& x) const { return CholeskyLoesen(a_, n_, b_, x); }

bool CholeskyLoesen(std::vector<double> m, int n, const std::vector<double>& b, std::vector<double>& x) {
  // 1. m = L L^T in place (lower triangle), row by row.
  for (int i = 0; i < n; ++i) {
    double* zi = &m[static_cast<size_t>(i) * n];
    for (int j = 0; j <= i; ++j) {
      const double* zj = &m[static_cast<size_t>(j) * n];
      double s = zi[j];
      for (int k = 0; k < j; ++k) s -= zi[k] * zj[k];
      if (j == i) {
        if (!(s > 0.0)) return false;
        zi[i] = std::sqrt(s);
      } else {
        zi[j] = s / zj[j];
      }
    }
  }
  // 2. L y = b, then L^T x = y.
  x.assign(n, 0.0);
  for (int i = 0; i < n; ++i) {
    const double* zi = &m[static_cast<size_t>(i) * n];
    double s = b[i];
    for (int k = 0; k < i; ++k) s -= zi[k] * x[k];
    x[i] = s / zi[i];
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = x[i];
    for (int k = i + 1; k < n; ++k) s -= m[static_cast<size_t>(k) * n + i] * x[k];
    x[i] = s / m[static_cast<size_t>(i) * n + i];
  }
  return true;
}
