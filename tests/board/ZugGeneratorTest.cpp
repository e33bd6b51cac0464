// The fixed square order and the move generator: order of the moves found, the skip
// move, and positions without a move.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "board/FeldListe.h"
#include "board/Stellung.h"
#include "board/ZugGenerator.h"
#include "reference/ReferenzAbgleich.h"

namespace {

// The squares the generator stops at, in order, until index reaches count.
std::vector<int> GefundeneFelder(TZugGenerator g) {
  std::vector<int> felder;
  for (g.stellung->NaechsterZug(g); g.Gefunden(); g.stellung->NaechsterZug(g)) {
    EXPECT_EQ(g.aktuell.farbe, g.farbe);
    felder.push_back(g.aktuell.feld);
  }
  EXPECT_EQ(g.index, g.anzahl);
  return felder;
}

// The order list filtered by the reference's legality.
std::vector<int> ErwarteteFelder(const TReferenzBrett& brett, int farbe, const TFeldListe& reihenfolge) {
  std::vector<int> felder;
  for (int i = 0; i < reihenfolge.laenge; ++i) {
    if (brett.IstLegal(reihenfolge[i], farbe)) felder.push_back(reihenfolge[i]);
  }
  return felder;
}

// Rank of each square class in the fixed order: corners, 18, 19, 10, 11, 2, 3, 1, 9.
int KlassenRang(int feld) {
  const int folge[] = {0, 18, 19, 10, 11, 2, 3, 1, 9};
  for (int i = 0; i < 9; ++i) {
    if (FeldKlasse(feld) == folge[i]) return i;
  }
  return -1;
}

TEST(FesteReihenfolge, EckenZuerstXFelderZuletzt) {
  EXPECT_EQ(kFesteReihenfolge.laenge, 60);
  EXPECT_EQ(kFesteReihenfolge.gruppe, 4);
  std::set<int> felder;
  for (int i = 0; i < kFesteReihenfolge.laenge; ++i) {
    const int f = kFesteReihenfolge[i];
    ASSERT_GE(f, 0);
    ASSERT_LT(f, 64);
    felder.insert(f);
    ASSERT_GE(KlassenRang(f), 0) << "square " << f << " of class " << FeldKlasse(f);
    if (i > 0) {
      EXPECT_LE(KlassenRang(kFesteReihenfolge[i - 1]), KlassenRang(f)) << "position " << i;
    }
    EXPECT_EQ(i < kFesteReihenfolge.gruppe, IstEcke(f)) << "position " << i;
  }
  EXPECT_EQ(felder.size(), 60u);  // every square but the four centre squares, once
  for (int zentrum : {27, 28, 35, 36}) EXPECT_EQ(felder.count(zentrum), 0u);
  const int anfang[] = {0, 7, 56, 63, 18, 42, 45, 21, 26, 34};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kFesteReihenfolge[i], anfang[i]);
  EXPECT_EQ(kFesteReihenfolge[59], 14);
}

TEST(FesteReihenfolge, AlleFelderNachDenMittelfeldern) {
  // Every square once: the fixed order, then the centre squares d4 d5 e4 e5.
  EXPECT_EQ(kAlleFelder.laenge, 64);
  EXPECT_EQ(kAlleFelder.gruppe, 4);
  std::set<int> felder;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(kAlleFelder[i], kFesteReihenfolge[i]) << i;
  for (int i = 0; i < 64; ++i) felder.insert(kAlleFelder[i]);
  EXPECT_EQ(felder.size(), 64u);
  const int zentrum[] = {27, 28, 35, 36};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kAlleFelder[60 + i], zentrum[i]);
}

TEST(FesteReihenfolge, ListeLeerenFuellenKopieren) {
  TFeldListe liste;
  EXPECT_EQ(liste.laenge, 0);
  const int32_t felder[] = {5, 9, 63};
  liste.Fuellen(felder, 3, 1);
  EXPECT_EQ(liste.laenge, 3);
  EXPECT_EQ(liste.gruppe, 1);
  EXPECT_EQ(liste[0], 5);
  EXPECT_EQ(liste[2], 63);
  const TFeldListe kopie = liste;
  liste.Leeren();
  EXPECT_EQ(liste.laenge, 0);
  EXPECT_EQ(liste.gruppe, 0);
  EXPECT_EQ(kopie.laenge, 3);
  EXPECT_EQ(kopie[1], 9);
}

TEST(ZugGenerator, StartwerteDesGenerators) {
  TStellung s;
  s.Grundstellung();
  const TZugGenerator g = ZugGeneratorStarten(s, 2);
  EXPECT_EQ(g.stellung, &s);
  EXPECT_EQ(g.farbe, 2);
  EXPECT_EQ(g.reihenfolge, &kFesteReihenfolge);
  EXPECT_TRUE(g.aktuell.IstNull());
  EXPECT_TRUE(g.ueberspringen.IstNull());
  EXPECT_FALSE(g.ueberspringenAusstehend);
  EXPECT_EQ(g.index, -1);
  EXPECT_EQ(g.anzahl, 60);
}

TEST(ZugGenerator, GrundstellungInFesterReihenfolge) {
  TStellung s;
  s.Grundstellung();
  // Classes 18 and 19 of the fixed order: 26, 34, 43, 44, 37, 29, 20, 19.
  EXPECT_EQ(GefundeneFelder(ZugGeneratorStarten(s, 1)), (std::vector<int>{26, 44, 37, 19}));
  EXPECT_EQ(GefundeneFelder(ZugGeneratorStarten(s, 2)), (std::vector<int>{34, 43, 29, 20}));
}

TEST(ZugGenerator, FindetDieLegalenFelderDerReihenfolge) {
  // A custom order too: every non-centre square ascending.
  TFeldListe aufsteigend;
  int32_t felder[60];
  int n = 0;
  for (int f = 0; f < 64; ++f) {
    if (f != 27 && f != 28 && f != 35 && f != 36) felder[n++] = f;
  }
  aufsteigend.Fuellen(felder, n, 0);
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(5, 40)) {
    const TStellung s = StellungAusBrett(stand.brett);
    for (int farbe = 1; farbe <= 2; ++farbe) {
      ASSERT_EQ(GefundeneFelder(ZugGeneratorStarten(s, farbe)), ErwarteteFelder(stand.brett, farbe, kFesteReihenfolge))
          << stand.brett.Text();
      ASSERT_EQ(GefundeneFelder(ZugGeneratorStarten(s, farbe, aufsteigend)), ErwarteteFelder(stand.brett, farbe, aufsteigend));
    }
  }
}

TEST(ZugGenerator, UeberAlleFelderAuchDieMittelfelder) {
  // Boards with empty centre squares: over every square the generator finds exactly the
  // reference's moves, centre squares last; over the fixed order all but those.
  std::mt19937 zufall(23);
  int mitte = 0;
  for (int i = 0; i < 600; ++i) {
    const TReferenzBrett brett = ZufallsBrettMitLeeremZentrum(zufall, 1 + i % 60);
    const TStellung s = StellungAusBrett(brett);
    for (int farbe = 1; farbe <= 2; ++farbe) {
      const std::vector<int> alle = GefundeneFelder(ZugGeneratorStarten(s, farbe, kAlleFelder));
      ASSERT_EQ(alle, ErwarteteFelder(brett, farbe, kAlleFelder)) << brett.Text();
      ASSERT_EQ(std::set<int>(alle.begin(), alle.end()).size(), brett.LegaleZuege(farbe).size()) << brett.Text();
      std::vector<int> ohneMitte;
      for (int f : alle) {
        if (f == 27 || f == 28 || f == 35 || f == 36) {
          ++mitte;
        } else {
          ohneMitte.push_back(f);
        }
      }
      ASSERT_EQ(GefundeneFelder(ZugGeneratorStarten(s, farbe)), ohneMitte);
    }
  }
  EXPECT_GT(mitte, 300);
}

TEST(ZugGenerator, UeberspringtDenUebersprungenenZugGenauEinmal) {
  int geprueft = 0;
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(9, 10)) {
    const TStellung s = StellungAusBrett(stand.brett);
    const int farbe = stand.farbe;
    const std::vector<int> alle = ErwarteteFelder(stand.brett, farbe, kFesteReihenfolge);
    for (int auslassen : alle) {
      TZugGenerator g = ZugGeneratorStarten(s, farbe);
      g.ueberspringen = TZug{farbe, auslassen};
      g.ueberspringenAusstehend = true;
      std::vector<int> erwartet;
      for (int f : alle) {
        if (f != auslassen) erwartet.push_back(f);
      }
      // Step by step: the flag is cleared once the skipped square is passed.
      std::vector<int> gefunden;
      bool vorbei = false;
      for (s.NaechsterZug(g); g.Gefunden(); s.NaechsterZug(g)) {
        gefunden.push_back(g.aktuell.feld);
        for (int i = 0; i <= g.index; ++i) vorbei = vorbei || kFesteReihenfolge[i] == auslassen;
        EXPECT_EQ(g.ueberspringenAusstehend, !vorbei);
      }
      EXPECT_FALSE(g.ueberspringenAusstehend);
      ASSERT_EQ(gefunden, erwartet);
      ++geprueft;
    }
    // A skip move of the other colour never matches and stays pending.
    if (!alle.empty()) {
      TZugGenerator g = ZugGeneratorStarten(s, farbe);
      g.ueberspringen = TZug{3 - farbe, alle.front()};
      g.ueberspringenAusstehend = true;
      EXPECT_EQ(GefundeneFelder(g), alle);
      TZugGenerator h = g;
      for (s.NaechsterZug(h); h.Gefunden(); s.NaechsterZug(h)) {
      }
      EXPECT_TRUE(h.ueberspringenAusstehend);
    }
  }
  EXPECT_GT(geprueft, 100);
}

TEST(ZugGenerator, OhneZugSofortAmEnde) {
  // Colour 1 everywhere it matters: colour 2 has no disc, so no move; colour 1 has none
  // either without an opponent's disc.
  TReferenzBrett brett;
  brett.Setzen(27, 1);
  brett.Setzen(28, 1);
  const TStellung s = StellungAusBrett(brett);
  for (int farbe = 1; farbe <= 2; ++farbe) {
    TZugGenerator g = ZugGeneratorStarten(s, farbe);
    s.NaechsterZug(g);
    EXPECT_FALSE(g.Gefunden());
    EXPECT_EQ(g.index, g.anzahl);
  }
  // Positions met in random games where the side to move must pass.
  int paesse = 0;
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(21, 200)) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      if (stand.brett.HatZug(farbe)) continue;
      const TStellung p = StellungAusBrett(stand.brett);
      TZugGenerator g = ZugGeneratorStarten(p, farbe);
      p.NaechsterZug(g);
      ASSERT_EQ(g.index, g.anzahl) << stand.brett.Text();
      EXPECT_FALSE(p.HatZug(farbe));
      ++paesse;
    }
  }
  EXPECT_GT(paesse, 0);
}

}  // namespace
