// Report lines with fixed printf formats. Counters are 64-bit; they are printed with
// the field widths of the 32-bit originals.
#include "search/Meldungen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "board/StellungText.h"
#include "platform/StringTabelle.h"
#include "search/MittelspielSuche.h"
#include "search/SuchGrenzen.h"
#include "search/SuchKonstanten.h"

namespace {

// Wins and losses of the midgame search lie beyond these values (game-over scores).
constexpr int32_t kGewinnGrenze = 32700;

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char puffer[kStringPuffer];
  va_list argumente;
  va_start(argumente, format);
  std::vsnprintf(puffer, sizeof puffer, format, argumente);
  va_end(argumente);
  return puffer;
}

std::string Text(int nummer) { return LadeString(nummer); }

// The label of an iteration's header by its mode.
int KopfLabel(int modus) { return modus == kModusMittelspiel ? kStrMittelspielTiefe : kStrEndspielTiefe; }

std::string KopfZeile(int label, int32_t tiefe) { return Format("%s %d", Text(label).c_str(), tiefe); }

class TMeldungsZeilen final : public TSuchBeobachter {
 public:
  void IterationBeginnt(const TSuchKontext& k, const TIterationsBeginn& b) override {
    MeldeKopf(k, b.tiefe, KopfLabel(b.modus), b.alpha, b.beta, b.toleranz);
  }
  void ZugFertig(const TSuchKontext& k, const TZugFertig& z) override {
    MeldeZug(k, z.eintrag, z.failLow, z.failHigh, z.modus, z.buchTiefe);
  }
  void IterationFertig(const TSuchKontext& k, const TIterationsEnde&) override { MeldeSumme(k); }
};

// "%8u %s %6u %s": count, label, rate, "per second".
std::string ZaehlerZeile(uint64_t anzahl, int label, uint64_t rate) {
  return Format("%8llu %s %6llu %s", static_cast<unsigned long long>(anzahl), Text(label).c_str(),
                static_cast<unsigned long long>(rate), Text(kStrProSekunde).c_str());
}

}  // namespace

std::string KopfText(int modus, int32_t tiefe) { return KopfZeile(KopfLabel(modus), tiefe); }

TSuchBeobachter& MeldungsZeilen() {
  static TMeldungsZeilen zeilen;
  return zeilen;
}

std::string MeldeZugText(const TZug& zug) { return zug.IstNull() ? "--" : FeldText(zug.feld); }

std::string WertText(int32_t wert, int modus, int32_t buchTiefe) {
  const double einheiten = static_cast<double>(wert) / kEinheit;
  switch (modus) {
    case kModusSiegVerlust:
      return Format(" %s", Text(wert > 0 ? kStrSieg : (wert == 0 ? kStrRemis : kStrNiederlage)).c_str());
    case kModusExakt:
      if (wert >= 1) return Format(" +%2d %s", wert / kEinheit, Text(kStrSteine).c_str());
      if (wert == 0) return Format(" %s", Text(kStrRemis).c_str());
      return Format(" -%2d %s", -wert / kEinheit, Text(kStrSteine).c_str());
    case kModusBuch:
      return Format("%6.2f (%s, %d)", einheiten, Text(kStrBuch).c_str(), buchTiefe);
    default:
      if (wert > kGewinnGrenze) return Format("+%2d %s", wert - kGewinnGrenze, Text(kStrSteine).c_str());
      if (wert < -kGewinnGrenze) return Format("-%2d %s", -kGewinnGrenze - wert, Text(kStrSteine).c_str());
      return Format("%6.2f", einheiten);
  }
}

void MeldeStart(const TSuchKontext& k) {
  k.Melden(
      Format("%s: %s", Text(k.farbe == kFarbe1 ? kStrSpieler1 : kStrSpieler2).c_str(), Text(kStrSucheStart).c_str()));
}

void MeldeBewertung(TSuchKontext& k) {
  // 1. Static evaluation.
  ++k.blaetter;
  const int32_t statisch = StatischeBewertung(k.wurzel, k.farbe);
  k.Melden(Format("%s: %s", Text(kStrAnfangsBewertung).c_str(), WertText(statisch, kModusMittelspiel).c_str()));
  // 2. Quiet search: depth 0, no ProbCut, no table.
  TZug zug = kNullZug;
  const int32_t ruhig = MittelspielSuche(k, k.wurzel, false, k.farbe, zug, 0, -kUnendlich, kUnendlich, kMeldeGrenzen);
  k.Melden(Format("%s: %s", Text(kStrRuheBewertung).c_str(), WertText(ruhig, kModusMittelspiel).c_str()));
  // 3. Blank line.
  k.Melden("");
}

void MeldeKopf(const TSuchKontext& k, int tiefe, int label, int32_t alpha, int32_t beta, int32_t toleranz) {
  k.Melden(KopfZeile(label, tiefe));
  if (alpha == -kUnendlich && beta == kUnendlich) return;
  const std::string unendlich = Text(kStrUnendlich);
  const std::string alphaText =
      alpha > -kUnendlich ? Format("%4.2f", static_cast<double>(alpha) / kEinheit) : Format("-%s", unendlich.c_str());
  const std::string betaText =
      beta < kUnendlich ? Format("%4.2f", static_cast<double>(beta) / kEinheit) : Format("+%s", unendlich.c_str());
  k.Melden(Format("%s [%s, %s], %s %4.2f", Text(kStrIntervall).c_str(), alphaText.c_str(), betaText.c_str(),
                  Text(kStrToleranz).c_str(), static_cast<double>(toleranz) / kEinheit));
}

void MeldeZug(const TSuchKontext& k, const TListenEintrag& eintrag, bool failLow, bool failHigh, int modus,
              int32_t buchTiefe) {
  // 1. Prefix: the move, and its reply except in book mode.
  const std::string praefix = modus == kModusBuch ? Format(" %s:", MeldeZugText(eintrag.zug).c_str())
                                                  : Format(" %s, %s:", MeldeZugText(eintrag.zug).c_str(),
                                                           MeldeZugText(eintrag.antwort).c_str());
  // 2. Bound mark; a win/loss solve marks only draw values.
  const char* marke = "  ";
  if (modus != kModusSiegVerlust || eintrag.wert == 0) {
    if (failLow) marke = "<=";
    if (failHigh) marke = ">=";
  }
  // 3. The line.
  k.Melden(Format("%s %s%s", praefix.c_str(), marke, WertText(eintrag.wert, modus, buchTiefe).c_str()));
}

void MeldeNichtImBuch(const TSuchKontext& k, const TListenEintrag& eintrag) {
  k.Melden(Format(" %s:    %s", MeldeZugText(eintrag.zug).c_str(), Text(kStrNichtImBuch).c_str()));
}

void MeldeAbbruch(const TSuchKontext& k) { k.Melden(Text(kStrAbbruch)); }

void MeldeSumme(const TSuchKontext& k) {
  // 1. Elapsed milliseconds, at least 1.
  const uint32_t vergangen = std::max<uint32_t>(k.Jetzt() - k.startTicks, 1);
  // 2. Rates, truncated.
  const auto rate = [vergangen](uint64_t n) {
    return static_cast<uint64_t>(static_cast<double>(n) * 1000.0 / static_cast<double>(vergangen));
  };
  const uint64_t blattRate = rate(k.blaetter);
  const uint64_t knotenRate = rate(k.knoten);
  // 3. Counts.
  k.Melden("");
  k.Melden(ZaehlerZeile(k.blaetter, kStrBlaetter, blattRate));
  k.Melden(ZaehlerZeile(k.knoten, kStrKnoten, knotenRate));
  k.Melden(ZaehlerZeile(k.blaetter + k.knoten, kStrSumme, blattRate + knotenRate));
  // 4. The table's use.
  if (k.HatTabelle() && k.tabelle != nullptr) {
    const float anteil = static_cast<float>(k.tabelle->Belegt()) / static_cast<float>(k.tabelle->FuellGrenze());
    k.Melden(Format("%s: %5.2f %%", Text(kStrHashBelegung).c_str(), static_cast<double>(anteil * 100.0f)));
  }
  // 5. Blank line.
  k.Melden("");
}

void MeldeErgebnis(const TSuchKontext& k, const TZug& zug, int art) {
  const int label =
      art == kErgebnisEinzig ? kStrEinzigerZug : (art == kErgebnisZufall ? kStrZufallsZug : kStrGewaehlterZug);
  k.Melden(Format("%s: %s", Text(label).c_str(), MeldeZugText(zug).c_str()));
  k.Melden(Text(kStrTrennlinie));
  k.Melden("");
}
