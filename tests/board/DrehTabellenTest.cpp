// Flip tables of the line configurations against the reference board, for every line,
// every configuration, both colours and every empty square: the line's configuration
// alone on the board (every other square empty, so only that line can flip), the delta
// read as SteineUmdrehen reads it, and the position after the move.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>

#include "board/Gebiet.h"
#include "board/Stellung.h"
#include "reference/ReferenzAbgleich.h"

namespace {

// Every configuration is checked, unless ORVANDEL_STICHPROBE=n asks for every n-th.
int Schrittweite() {
  const char* wert = std::getenv("ORVANDEL_STICHPROBE");
  const int n = wert != nullptr ? std::atoi(wert) : 1;
  return n >= 1 ? n : 1;
}

// The line's configuration `index` on an otherwise empty reference board.
TReferenzBrett LinieAufleerem(int gebiet, int32_t index) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  TReferenzBrett b;
  int32_t rest = index;
  for (int k = 0; k < d.anzahl[gebiet]; ++k) {
    int ziffer = ((rest % 3) + 3) % 3;
    if (ziffer == 2) ziffer = -1;
    rest = (rest - ziffer) / 3;
    b.Setzen(d.felder[gebiet][k], ziffer == 1 ? 1 : (ziffer == -1 ? 2 : 0));
  }
  return b;
}

// The delta a move of `farbe` on digit k of the line applies, as SteineUmdrehen reads it.
const TDrehDelta* GelesenesDelta(const TStatusInfo& r, int farbe, int k) {
  const TDrehInfo* info = r.Drehen(farbe);
  if (info == &kKeinZugInfo) return &kLeeresDelta;
  return info->eintraege[k];
}

// Checks one move; returns an empty string when it agrees with the reference.
std::string ZugPruefen(int gebiet, int k, int farbe, const TStellung& vorher, const TReferenzBrett& brett) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  const int feld = d.felder[gebiet][k];
  const TStatusInfo& r = vorher.Status(gebiet);
  const TDrehDelta* delta = GelesenesDelta(r, farbe, k);
  const uint64_t gedreht = brett.Umdrehungen(feld, farbe);
  const int vorzeichen = r.index >= 1 ? -1 : 1;

  // Only this line can flip, so legality is the line's answer.
  if (vorher.IstLegal(feld, farbe) != (gedreht != 0)) return gedreht != 0 ? "IstLegal misses the move" : "IstLegal without a flip";

  if (gedreht == 0) {
    if (delta != &kLeeresDelta) return "a move that flips nothing has its own delta";
    TStellung t = vorher;
    t.SteineUmdrehen(feld, farbe);
    if (t.gebiete != vorher.gebiete || t.steine1 != vorher.steine1) return "SteineUmdrehen changed the position";
    return {};
  }
  if (delta == &kLeeresDelta) return "a move that flips " + std::to_string(std::popcount(gedreht)) + " discs has no delta";

  const int anzahl = std::popcount(gedreht);
  if (vorzeichen * delta->steinAenderung1 != (farbe == 1 ? anzahl : -anzahl)) {
    return "disc change " + std::to_string(vorzeichen * delta->steinAenderung1) + " for " + std::to_string(anzahl) + " flips";
  }

  // The pairs: every region whose configuration the flips change, ascending, with the change.
  TReferenzBrett umgedreht = brett;
  for (int s = 0; s < 64; ++s) {
    if ((gedreht >> s) & 1) umgedreht.Setzen(s, farbe);
  }
  int paar = 0;
  for (int q = 0; q < kReferenzGebiete; ++q) {
    const int32_t aenderung = GebietsIndexDirekt(umgedreht, q) - GebietsIndexDirekt(brett, q);
    if (aenderung == 0) continue;
    if (paar >= delta->anzahlPaare) return "pair of region " + std::to_string(q) + " missing";
    const TDrehPaar& p = delta->paare[paar++];
    if (p.gebiet != q) return "pair " + std::to_string(paar - 1) + " names region " + std::to_string(p.gebiet) + ", expected " + std::to_string(q);
    if (vorzeichen * p.aenderung != aenderung) {
      return "region " + std::to_string(q) + " changes by " + std::to_string(vorzeichen * p.aenderung) + ", expected " + std::to_string(aenderung);
    }
  }
  if (paar != delta->anzahlPaare) return "delta has " + std::to_string(delta->anzahlPaare) + " pairs, expected " + std::to_string(paar);

  // The move itself: SteineUmdrehen, then SteinSetzen, against the reference's move.
  TStellung t = vorher;
  t.SteineUmdrehen(feld, farbe);
  t.SteinSetzen(feld, farbe);
  TReferenzBrett nachher = brett;
  nachher.ZugAusfuehren(feld, farbe);
  const ::testing::AssertionResult gleich = StellungGleich(t, nachher);
  if (!gleich) return std::string("after the move: ") + gleich.message();
  return {};
}

class DrehTabellen : public ::testing::TestWithParam<int> {};

TEST_P(DrehTabellen, StimmenMitDemReferenzbrettUeberein) {
  const int gebiet = GetParam();
  const TGebiet& g = gGebiete[gebiet];
  const int n = g.anzahlFelder;
  const int32_t versatz = (g.anzahlKonfigurationen - 1) / 2;
  const int schritt = Schrittweite();
  int fehler = 0;

  for (int32_t i = -versatz; i <= versatz && fehler < 10; i += schritt) {
    const TReferenzBrett brett = LinieAufleerem(gebiet, i);
    const TStellung vorher = StellungAusBrett(brett);
    const TStatusInfo& r = vorher.Status(gebiet);
    ASSERT_EQ(&r, KonfigurationsEintrag(gebiet, i)) << "region " << gebiet << " index " << i;
    ASSERT_EQ(r.index, i);

    for (int farbe = 1; farbe <= 2; ++farbe) {
      const TDrehInfo* info = r.Drehen(farbe);
      bool zugInDerLinie = false;
      for (int k = 0; k < n; ++k) {
        const int feld = DefinitionsGebiete().felder[gebiet][k];
        if (brett.Inhalt(feld) != 0) {
          // Occupied positions refer to the shared empty delta.
          if (GelesenesDelta(r, farbe, k) != &kLeeresDelta) {
            ADD_FAILURE() << "region " << gebiet << " index " << i << " colour " << farbe << ": occupied digit " << k << " has a delta";
            ++fehler;
          }
          continue;
        }
        zugInDerLinie = zugInDerLinie || brett.IstLegal(feld, farbe);
        const std::string text = ZugPruefen(gebiet, k, farbe, vorher, brett);
        if (!text.empty()) {
          ADD_FAILURE() << "region " << gebiet << " index " << i << " colour " << farbe << " digit " << k
                        << " (square " << feld << "): " << text << "\n" << brett.Text();
          ++fehler;
        }
      }
      // The shared no-move record exactly when the colour cannot move in this line.
      if ((info == &kKeinZugInfo) == zugInDerLinie) {
        ADD_FAILURE() << "region " << gebiet << " index " << i << " colour " << farbe
                      << (zugInDerLinie ? ": a move exists but the record is the shared no-move one"
                                        : ": no move, but the record has flip entries");
        ++fehler;
      }
      if (info != &kKeinZugInfo && info->anzahl != n) {
        ADD_FAILURE() << "region " << gebiet << " index " << i << ": " << info->anzahl << " entries";
        ++fehler;
      }
    }
  }
  EXPECT_EQ(fehler, 0);
}

INSTANTIATE_TEST_SUITE_P(Linien, DrehTabellen, ::testing::Range(0, 38));

// Records with index > 0 take over the flip tables of record -index, colours swapped;
// block regions have none.
TEST(DrehTabellenTeilung, PositiveIndizesTeilenDieTabellenDesTauschbilds) {
  for (int r = 0; r < 58; ++r) {
    const TGebiet& g = gGebiete[r];
    const int32_t versatz = g.Versatz();
    int fehler = 0;
    for (int32_t i = -versatz; i <= versatz; ++i) {
      const TStatusInfo* info = g.Konfiguration(i);
      if (r >= 38) {
        fehler += info->drehen1 != &kKeinZugInfo || info->drehen2 != &kKeinZugInfo ? 1 : 0;
      } else if (i > 0) {
        fehler += info->drehen1 != g.Konfiguration(-i)->drehen2 || info->drehen2 != g.Konfiguration(-i)->drehen1 ? 1 : 0;
      }
    }
    EXPECT_EQ(fehler, 0) << "region " << r;
    // The empty configuration offers no move to either colour.
    EXPECT_EQ(g.LeereKonfiguration()->drehen1, &kKeinZugInfo) << "region " << r;
    EXPECT_EQ(g.LeereKonfiguration()->drehen2, &kKeinZugInfo) << "region " << r;
  }
  EXPECT_EQ(kKeinZugInfo.anzahl, 10);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(kKeinZugInfo.eintraege[k], &kLeeresDelta);
  EXPECT_EQ(kLeeresDelta.anzahlPaare, 0);
  EXPECT_EQ(kLeeresDelta.steinAenderung1, 0);
}

}  // namespace
