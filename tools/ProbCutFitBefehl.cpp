// fit-probcut --data FILE [--data FILE ...] [--out FILE.cpp]
// Fits the Expert search's Multi-ProbCut rules to the lines of gen-probcut: for each depth
// d and its shallow depth d' (TExpertProbCut::FlacheTiefe), and each number of empties e,
// the least-squares line v(d) = a v(d') + b over the positions with e - 2 .. e + 2 empties
// (wider where they are few), and sigma, the standard deviation of the residuals. Depths
// beyond the data get sigma from a line in d through the fitted ones of their empties, a
// and b of the deepest fitted depth of the same parity. Prints sigma by depth and
// empties; --out writes the table as the source file search/ExpertProbCutDaten.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "search/ExpertProbCut.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"

namespace {

constexpr const char* kName = "fit-probcut";
const std::string kAufruf = AufrufHinweis(kName);
constexpr int kMindestPaare = 60;
constexpr int kMinFitTiefe = TExpertProbCut::kMinTiefe;

struct TZeile {
  int leer = 0;
  std::vector<int> werte;  // by depth
};

struct TRegel {
  bool gefittet = false;
  double a = 1.0, b = 0.0, sigma = 0.0;
  long paare = 0;
};

bool DatenLesen(const std::string& datei, std::vector<TZeile>& zeilen, int& maxTiefe, std::string& fehler) {
  std::ifstream ein(datei);
  if (!ein) {
    fehler = "cannot read '" + datei + "'";
    return false;
  }
  std::string zeile;
  long nummer = 0;
  while (std::getline(ein, zeile)) {
    ++nummer;
    if (zeile.empty() || zeile[0] == '#') continue;
    std::istringstream s(zeile);
    std::string brett, seite;
    long partie;
    TZeile z;
    if (!(s >> brett >> seite >> z.leer >> partie)) {
      fehler = datei + ", line " + std::to_string(nummer) + ": not a line of gen-probcut";
      return false;
    }
    int v;
    while (s >> v) z.werte.push_back(v);
    if (z.werte.size() < 4 || z.leer < 0 || z.leer > 60) {
      fehler = datei + ", line " + std::to_string(nummer) + ": not a line of gen-probcut";
      return false;
    }
    maxTiefe = std::max(maxTiefe, static_cast<int>(z.werte.size()) - 1);
    zeilen.push_back(std::move(z));
  }
  return true;
}

// The line through the pairs of depth d on d' at empties within `breite` of e.
TRegel Fitten(const std::vector<TZeile>& zeilen, int d, int flach, int e, int breite) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  std::vector<std::pair<double, double>> paare;
  for (const TZeile& z : zeilen) {
    if (std::abs(z.leer - e) > breite || d >= z.leer || static_cast<int>(z.werte.size()) <= d) continue;
    const double x = z.werte[static_cast<size_t>(flach)], y = z.werte[static_cast<size_t>(d)];
    paare.emplace_back(x, y);
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  TRegel r;
  r.paare = static_cast<long>(n);
  if (n < kMindestPaare) return r;
  const double nenner = n * sxx - sx * sx;
  r.a = nenner > 0 ? (n * sxy - sx * sy) / nenner : 1.0;
  r.a = std::clamp(r.a, 0.5, 1.5);
  r.b = (sy - r.a * sx) / n;
  double quadrate = 0;
  for (const auto& [x, y] : paare) quadrate += (y - r.a * x - r.b) * (y - r.a * x - r.b);
  r.sigma = std::sqrt(quadrate / std::max(1.0, n - 2));
  r.gefittet = true;
  return r;
}

}  // namespace

int ProbCutFitBefehl(const TArgumente& a) {
  std::vector<std::string> dateien;
  std::string aus;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--data" && i + 1 < a.size()) {
      dateien.push_back(a[++i]);
    } else if (a[i] == "--out" && i + 1 < a.size()) {
      aus = a[++i];
    } else {
      return Fehler(kName, "unexpected argument '" + a[i] + "' " + kAufruf);
    }
  }
  if (dateien.empty()) return Fehler(kName, std::string("missing --data FILE ") + kAufruf);
  std::vector<TZeile> zeilen;
  int maxTiefe = 0;
  std::string fehler;
  for (const std::string& d : dateien) {
    if (!DatenLesen(d, zeilen, maxTiefe, fehler)) return Fehler(kName, fehler);
  }
  constexpr int kStufen = TExpertProbCut::kStufen;
  constexpr int kMaxTiefe = TExpertProbCut::kMaxTiefe;
  std::vector<std::vector<TRegel>> regeln(kMaxTiefe + 1, std::vector<TRegel>(kStufen));
  // 1. The fitted depths.
  for (int d = kMinFitTiefe; d <= std::min(maxTiefe, kMaxTiefe); ++d) {
    const int flach = TExpertProbCut::FlacheTiefe(d);
    for (int e = 0; e < kStufen; ++e) {
      for (int breite = 2; breite <= 12 && !regeln[d][e].gefittet; breite += 2) {
        regeln[d][e] = Fitten(zeilen, d, flach, e, breite);
      }
    }
  }
  // 2. Empties without enough data take the nearest fitted ones; deeper depths a line in d.
  for (int d = kMinFitTiefe; d <= kMaxTiefe; ++d) {
    for (int e = 0; e < kStufen; ++e) {
      if (regeln[d][e].gefittet || d > maxTiefe) continue;
      for (int abstand = 1; abstand < kStufen; ++abstand) {
        if (e + abstand < kStufen && regeln[d][e + abstand].gefittet) {
          regeln[d][e] = regeln[d][e + abstand];
          break;
        }
        if (e - abstand >= 0 && regeln[d][e - abstand].gefittet) {
          regeln[d][e] = regeln[d][e - abstand];
          break;
        }
      }
    }
  }
  for (int e = 0; e < kStufen; ++e) {
    // sigma = c + m d by least squares over the fitted depths from 5 on.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int d = 5; d <= std::min(maxTiefe, kMaxTiefe); ++d) {
      if (regeln[d][e].paare < kMindestPaare) continue;
      n += 1;
      sx += d;
      sy += regeln[d][e].sigma;
      sxx += d * d;
      sxy += d * regeln[d][e].sigma;
    }
    const double m = n >= 2 && n * sxx - sx * sx > 0 ? std::max(0.0, (n * sxy - sx * sy) / (n * sxx - sx * sx)) : 0.0;
    const double c = n >= 1 ? (sy - m * sx) / n : 400.0;
    for (int d = maxTiefe + 1; d <= kMaxTiefe; ++d) {
      const TRegel& vorbild = regeln[std::max(kMinFitTiefe, maxTiefe - ((maxTiefe - d) & 1 ? 1 : 0))][e];
      regeln[d][e] = TRegel{false, vorbild.a, vorbild.b, std::max(c + m * d, vorbild.sigma), 0};
    }
  }
  // 3. The report: sigma in discs by depth (rows) and empties (columns of 4).
  std::printf("%zu positions; sigma (discs) by depth and empties, * extrapolated\n  d", zeilen.size());
  for (int e = 14; e <= 58; e += 4) std::printf(" %5d", e);
  std::printf("\n");
  for (int d = kMinFitTiefe; d <= std::min(kMaxTiefe, maxTiefe + 4); ++d) {
    std::printf("%3d", d);
    for (int e = 14; e <= 58; e += 4) std::printf(" %4.1f%c", regeln[d][e].sigma / 100.0, regeln[d][e].paare ? ' ' : '*');
    std::printf("\n");
  }
  if (aus.empty()) return 0;
  // 4. The source file.
  std::ofstream datei(aus);
  datei << "// Multi-ProbCut rules of the Expert search: kRegeln[d - " << kMinFitTiefe
        << "][e] = {a in thousandths, b, sigma} of the\n"
           "// prediction v(d) = a v(d') + b, sigma the standard error, for depth d at e empties (d' is\n"
           "// TExpertProbCut::FlacheTiefe(d)); values in points, 100 per disc.\n"
           "//\n"
           "// Generated by `orvandel-cli fit-probcut` from "
        << zeilen.size()
        << " positions of `orvandel-cli gen-probcut` (see the README,\n"
           "// \"The Expert search\"); do not edit by hand. Depths up to "
        << maxTiefe
        << " are fitted (empties without enough\n"
           "// positions take the nearest fitted ones), deeper ones extrapolated.\n"
           "#include \"search/ExpertProbCut.h\"\n\nnamespace {\n\n// clang-format off\n"
           "constexpr int16_t kRegeln["
        << kMaxTiefe - kMinFitTiefe + 1 << "][" << kStufen << "][3] = {\n";
  for (int d = kMinFitTiefe; d <= kMaxTiefe; ++d) {
    datei << "    /* " << d << " */ {";
    for (int e = 0; e < kStufen; ++e) {
      const TRegel& r = regeln[d][e];
      datei << (e ? ", " : "") << "{" << std::lround(r.a * 1000) << ", " << std::lround(r.b) << ", "
            << std::max(1L, std::lround(r.sigma)) << "}";
    }
    datei << "},\n";
  }
  datei << "};\n// clang-format on\n\n}  // namespace\n\n"
           "const TExpertProbCut& TExpertProbCut::Eingebaut() {\n"
           "  static const TExpertProbCut p = [] {\n"
           "    TExpertProbCut q;\n"
           "    for (int d = kMinTiefe; d <= kMaxTiefe; ++d) {\n"
           "      for (int e = 0; e < kStufen; ++e) {\n"
           "        const int16_t* r = kRegeln[d - kMinTiefe][e];\n"
           "        q.RegelSetzen(d, e, TExpertProbCutRegel{static_cast<int8_t>(FlacheTiefe(d)), r[0], r[1], r[2]});\n"
           "      }\n"
           "    }\n"
           "    return q;\n"
           "  }();\n"
           "  return p;\n"
           "}\n";
  if (!datei) return Fehler(kName, "cannot write '" + aus + "'");
  std::printf("written: %s\n", aus.c_str());
  return 0;
}
