// The reference board: direction walks on a plain square array.
#include "reference/ReferenzBrett.h"

namespace {

// The eight directions as (row step, column step).
constexpr int kRichtungen[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                   {0, 1},   {1, -1}, {1, 0},  {1, 1}};

bool AufDemBrett(int zeile, int spalte) { return zeile >= 0 && zeile < 8 && spalte >= 0 && spalte < 8; }

// Deterministic choice of 0 .. n - 1 (the same on every standard library).
int Wahl(std::mt19937& zufall, int n) { return static_cast<int>(zufall() % static_cast<uint32_t>(n)); }

}  // namespace

TReferenzBrett TReferenzBrett::LeeresBrett() { return TReferenzBrett{}; }

TReferenzBrett TReferenzBrett::Startstellung() {
  TReferenzBrett b;
  b.Setzen(28, 1);
  b.Setzen(35, 1);
  b.Setzen(27, 2);
  b.Setzen(36, 2);
  return b;
}

uint64_t TReferenzBrett::Umdrehungen(int feld, int farbe) const {
  if (felder[feld] != 0) return 0;
  const int gegner = 3 - farbe;
  const int zeile = feld / 8, spalte = feld % 8;
  uint64_t alle = 0;
  for (const auto& richtung : kRichtungen) {
    uint64_t linie = 0;
    int z = zeile + richtung[0], s = spalte + richtung[1];
    while (AufDemBrett(z, s) && felder[8 * z + s] == gegner) {
      linie |= uint64_t{1} << (8 * z + s);
      z += richtung[0];
      s += richtung[1];
    }
    if (linie != 0 && AufDemBrett(z, s) && felder[8 * z + s] == farbe) alle |= linie;
  }
  return alle;
}

std::vector<int> TReferenzBrett::LegaleZuege(int farbe) const {
  std::vector<int> zuege;
  for (int s = 0; s < 64; ++s) {
    if (IstLegal(s, farbe)) zuege.push_back(s);
  }
  return zuege;
}

bool TReferenzBrett::HatZug(int farbe) const {
  for (int s = 0; s < 64; ++s) {
    if (IstLegal(s, farbe)) return true;
  }
  return false;
}

uint64_t TReferenzBrett::ZugAusfuehren(int feld, int farbe) {
  const uint64_t gedreht = Umdrehungen(feld, farbe);
  for (int s = 0; s < 64; ++s) {
    if ((gedreht >> s) & 1) felder[s] = static_cast<int8_t>(farbe);
  }
  felder[feld] = static_cast<int8_t>(farbe);
  return gedreht;
}

int TReferenzBrett::Steine(int farbe) const {
  int n = 0;
  for (int8_t f : felder) n += f == farbe ? 1 : 0;
  return n;
}

TReferenzBrett TReferenzBrett::Getauscht() const {
  TReferenzBrett b;
  for (int s = 0; s < 64; ++s) b.felder[s] = static_cast<int8_t>(felder[s] == 0 ? 0 : 3 - felder[s]);
  return b;
}

TReferenzBrett TReferenzBrett::Gedreht() const {
  TReferenzBrett b;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) b.felder[8 * r + c] = felder[8 * (7 - c) + r];
  return b;
}

TReferenzBrett TReferenzBrett::Gespiegelt() const {
  TReferenzBrett b;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) b.felder[8 * r + c] = felder[8 * r + 7 - c];
  return b;
}

TReferenzBrett TReferenzBrett::Bild(int g) const {
  TReferenzBrett b = *this;
  for (int i = 0; i < g % 4; ++i) b = b.Gedreht();
  return g >= 4 ? b.Gespiegelt() : b;
}

uint64_t TReferenzBrett::Perft(int farbe, int tiefe) const {
  if (tiefe == 0) return 1;
  const std::vector<int> zuege = LegaleZuege(farbe);
  if (zuege.empty()) {
    if (!HatZug(3 - farbe)) return 1;  // game over before the depth
    return Perft(3 - farbe, tiefe - 1);  // pass
  }
  uint64_t blaetter = 0;
  for (int feld : zuege) {
    TReferenzBrett kind = *this;
    kind.ZugAusfuehren(feld, farbe);
    blaetter += kind.Perft(3 - farbe, tiefe - 1);
  }
  return blaetter;
}

std::string TReferenzBrett::Text() const {
  std::string text;
  for (int z = 0; z < 8; ++z) {
    text += "row " + std::to_string(z) + ": ";
    for (int s = 0; s < 8; ++s) {
      const int f = felder[8 * z + s];
      text += f == 1 ? 'X' : (f == 2 ? 'O' : '.');
    }
    text += '\n';
  }
  return text;
}

std::vector<TReferenzZug> ZufallsPartie(std::mt19937& zufall) {
  std::vector<TReferenzZug> partie;
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  int farbe = 1;
  for (;;) {
    std::vector<int> zuege = brett.LegaleZuege(farbe);
    if (zuege.empty()) {
      farbe = 3 - farbe;
      zuege = brett.LegaleZuege(farbe);
      if (zuege.empty()) break;
    }
    const int feld = zuege[Wahl(zufall, static_cast<int>(zuege.size()))];
    brett.ZugAusfuehren(feld, farbe);
    partie.push_back({farbe, feld});
    farbe = 3 - farbe;
  }
  return partie;
}

std::vector<TReferenzSpielstand> ZufallsSpielstaende(uint32_t saat, int partien) {
  std::mt19937 zufall(saat);
  std::vector<TReferenzSpielstand> staende;
  for (int p = 0; p < partien; ++p) {
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    staende.push_back({brett, 1});
    const std::vector<TReferenzZug> partie = ZufallsPartie(zufall);
    for (size_t i = 0; i < partie.size(); ++i) {
      brett.ZugAusfuehren(partie[i].feld, partie[i].farbe);
      // The side to move is whoever makes the next move; after the last, the opponent.
      const int naechste = i + 1 < partie.size() ? partie[i + 1].farbe : 3 - partie[i].farbe;
      staende.push_back({brett, naechste});
    }
  }
  return staende;
}

TReferenzBrett ZufallsBrett(std::mt19937& zufall, int belegtProzent) {
  TReferenzBrett b;
  for (int s = 0; s < 64; ++s) {
    if (Wahl(zufall, 100) < belegtProzent) b.Setzen(s, 1 + Wahl(zufall, 2));
  }
  return b;
}

TReferenzBrett ZufallsBrettMitLeeremZentrum(std::mt19937& zufall, int leer) {
  TReferenzBrett b;
  for (int s = 0; s < 64; ++s) b.Setzen(s, 1 + Wahl(zufall, 2));
  // First one to four centre squares, then the other empties anywhere else.
  const int zentrum[4] = {27, 28, 35, 36};
  const int imZentrum = 1 + Wahl(zufall, leer < 4 ? leer : 4);
  for (int i = 0; i < imZentrum; ++i) {
    int f;
    do f = zentrum[Wahl(zufall, 4)];
    while (b.Inhalt(f) == 0);
    b.Setzen(f, 0);
  }
  for (int i = imZentrum; i < leer; ++i) {
    int f;
    do f = Wahl(zufall, 64);
    while (b.Inhalt(f) == 0);
    b.Setzen(f, 0);
  }
  return b;
}
