// Multi-ProbCut for the Expert search: at a node of depth d a shallow search of depth
// d' predicts the deep value as a * v(d') + b with a standard error sigma; when the
// prediction lies beyond the window by t * sigma the node is cut without the deep search.
// The pairs (d, d') and a, b, sigma per depth and number of empties come from searches of
// our own (the table in ExpertProbCutDaten.cpp); t grows with the selectivity level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Selectivity levels: 0..4 cut at t = 1.1, 1.5, 2.0, 2.6, 3.3 (about 73, 87, 95, 98 and
// 99 % confidence); kExpertSelektExakt cuts nothing.
constexpr int kExpertSelektStufen = 5;
constexpr int kExpertSelektExakt = kExpertSelektStufen;
// t of each level, in hundredths.
constexpr std::array<int, kExpertSelektStufen> kExpertSelektT = {110, 150, 200, 260, 330};
// Confidence of each level in per cent, for the reports.
constexpr std::array<int, kExpertSelektStufen + 1> kExpertSelektProzent = {73, 87, 95, 98, 99, 100};

// One cut rule: the shallow depth and the prediction of the deep value from it, in
// evaluation points (a in thousandths).
struct TExpertProbCutRegel {
  int8_t flach = -1;  // d'; -1: no cut at this depth
  int16_t a = 1000;
  int16_t b = 0;
  int16_t sigma = 0;
};

class TExpertProbCut {
 public:
  static constexpr int kMinTiefe = 3;
  static constexpr int kMaxTiefe = 40;
  static constexpr int kStufen = 61;  // by empties 0..60

  // The rules fitted for the shipped evaluation.
  static const TExpertProbCut& Eingebaut();
  // Rules from a simple model (sigma growing with the depth gap), for evaluations that
  // have no fit of their own.
  static TExpertProbCut Modell(int sigmaBasis, int sigmaJeTiefe);

  const TExpertProbCutRegel& Regel(int tiefe, int leer) const {
    return regeln_[static_cast<size_t>(tiefe)][static_cast<size_t>(leer)];
  }
  void RegelSetzen(int tiefe, int leer, const TExpertProbCutRegel& r) {
    regeln_[static_cast<size_t>(tiefe)][static_cast<size_t>(leer)] = r;
  }

  // The shallow depth used for a deep one: the same parity, about a quarter to a half
  // of it.
  static constexpr int FlacheTiefe(int tiefe) { return tiefe < 3 ? -1 : 2 * (tiefe / 4) + (tiefe & 1); }

 private:
  std::array<std::array<TExpertProbCutRegel, kStufen>, kMaxTiefe + 1> regeln_{};
};
