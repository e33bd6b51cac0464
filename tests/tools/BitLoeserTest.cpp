// The labelling solver against independent references: its move masks and flips against
// the plain board on random (also unreachable) boards, its values against a plain minimax
// near the end of random games, and against the engine's exact root solve further out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "eval/TabellenAufbau.h"
#include "search/EndspielLoesen.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/WurzelTestHilfen.h"
#include "search/ZugListe.h"
#include "tools/BitLoeser.h"

namespace {

struct TBits {
  uint64_t eigene = 0, gegner = 0;
};

TBits Bits(const TReferenzBrett& brett, int farbe) {
  TBits b;
  for (int f = 0; f < 64; ++f) {
    if (brett.Inhalt(f) == farbe) b.eigene |= uint64_t{1} << f;
    if (brett.Inhalt(f) == 3 - farbe) b.gegner |= uint64_t{1} << f;
  }
  return b;
}

// Final disc difference for `farbe` with perfect play, empties to the winner.
int Minimax(const TReferenzBrett& brett, int farbe) {
  const std::vector<int> zuege = brett.LegaleZuege(farbe);
  if (zuege.empty()) {
    if (!brett.HatZug(3 - farbe)) {
      const int e = brett.Steine(farbe), g = brett.Steine(3 - farbe), leer = brett.LeereFelder();
      return e > g ? e - g + leer : (e < g ? e - g - leer : 0);
    }
    return -Minimax(brett, 3 - farbe);
  }
  int bester = -65;
  for (const int feld : zuege) {
    TReferenzBrett kind = brett;
    kind.ZugAusfuehren(feld, farbe);
    bester = std::max(bester, -Minimax(kind, 3 - farbe));
  }
  return bester;
}

TEST(BitLoeserTest, MovesAndFlipsAgreeWithThePlainBoard) {
  std::mt19937 zufall(5);
  for (int n = 0; n < 3000; ++n) {
    const TReferenzBrett brett = ZufallsBrett(zufall, 20 + n % 70);
    for (const int farbe : {1, 2}) {
      const TBits b = Bits(brett, farbe);
      uint64_t erwartet = 0;
      for (const int feld : brett.LegaleZuege(farbe)) erwartet |= uint64_t{1} << feld;
      ASSERT_EQ(TBitLoeser::Zuege(b.eigene, b.gegner), erwartet) << brett.Text();
      for (int feld = 0; feld < 64; ++feld) {
        if (brett.Inhalt(feld) != 0) continue;
        ASSERT_EQ(TBitLoeser::Umdrehungen(feld, b.eigene, b.gegner), brett.Umdrehungen(feld, farbe))
            << "square " << feld << "\n" << brett.Text();
      }
    }
  }
}

TEST(BitLoeserTest, ValuesAgreeWithAPlainMinimax) {
  TBitLoeser loeser(12);
  int anzahl = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(17, 60)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 1 || leer > 8) continue;
    const TBits b = Bits(p.brett, p.farbe);
    ASSERT_EQ(loeser.Loesen(b.eigene, b.gegner), Minimax(p.brett, p.farbe)) << p.brett.Text();
    ++anzahl;
  }
  EXPECT_GT(anzahl, 350);
}

TEST(BitLoeserTest, ValuesAgreeWithTheEnginesExactSolve) {
  TabellenAufbauen();
  THashTable tabelle(1 << 16);
  ASSERT_TRUE(tabelle.Gueltig());
  TBitLoeser loeser(16);
  int anzahl = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(23, 12)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 11 || leer > 13) continue;
    TSuchKontext k;
    TTestUhr uhr;
    k.ticks = &uhr;
    TZeilenSammler sammler;
    k.meldungen = &sammler;
    KontextFuer(k, p.brett, p.farbe, kStufeExakt, &tabelle);
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    tabelle.Clear();
    TZugListe liste;
    liste.Bauen(k.wurzel, k.farbe);
    EndspielLoesen(k, liste, kModusExakt);
    liste.Sortieren();
    const int32_t engine = liste.Eintrag(1).wert;
    EXPECT_EQ(loeser.Wert(k.wurzel, p.farbe), p.farbe == 1 ? engine : -engine) << p.brett.Text();
    ++anzahl;
  }
  EXPECT_GE(anzahl, 30);
}

}  // namespace
