// Shared pieces of the search commands.
#include "tools/SuchWerkzeug.h"

#include <chrono>
#include <cstdio>

#include "tools/Argumente.h"

void TKonsolenZiel::ZeileHinzufuegen(const std::string& zeile) {
  std::fputs(zeile.c_str(), stdout);
  std::fputc('\n', stdout);
}

bool OptionsWert(const TArgumente& a, size_t& i, long minimum, long maximum, long& wert, std::string& fehler) {
  const std::string& option = a[i];
  if (i + 1 >= a.size()) {
    fehler = option + " needs a value";
    return false;
  }
  if (!ZahlLesen(a[i + 1], minimum, maximum, wert)) {
    fehler = option + " must be a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
             ", got '" + a[i + 1] + "'";
    return false;
  }
  ++i;
  return true;
}

void KontextEinrichten(TSuchKontext& k, const TStellungUndFarbe& p, int hashIndex, THashTableGenerator& pool) {
  k.wurzel = p.stellung;
  k.farbe = p.farbe;
  k.hashIndex = hashIndex;
  k.tabelle = &pool.GetTable(hashIndex);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
}

std::string BuchFehlerText(const TEroeffnungsbuch& buch, const std::string& datei) {
  std::string text = "cannot read the opening book '" + datei + "'";
  switch (buch.LetzterLadeFehler()) {
    case TBuchLadeFehler::Keiner: break;
    case TBuchLadeFehler::Fehlt: text += ": no such file"; break;
    case TBuchLadeFehler::KeineDatei: text += ": not a regular file (a folder, a pipe or a device)"; break;
    case TBuchLadeFehler::Unlesbar: text += ": it cannot be read"; break;
    case TBuchLadeFehler::FalscheKennung: text += ": it does not start with \"BRev\" and a zero byte"; break;
    case TBuchLadeFehler::BeschaedigterSatz:
      text += ": record " + std::to_string(buch.BeschaedigterSatz()) + " holds a value or a depth no book has";
      break;
  }
  return text;
}

bool MusterLaden(TMusterBewertung& muster, const std::string& datei, const char* befehl) {
  std::string fehler;
  if (muster.Laden(datei, fehler)) return true;
  std::fprintf(stderr, "orvandel-cli %s: %s: the Expert search uses the levels' evaluation\n", befehl, fehler.c_str());
  return false;
}

const char* FarbName(int farbe) { return farbe == kFarbe1 ? "X" : "O"; }

int64_t JetztNanosekunden() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double SekundenSeit(int64_t start) { return static_cast<double>(JetztNanosekunden() - start) / 1e9; }
