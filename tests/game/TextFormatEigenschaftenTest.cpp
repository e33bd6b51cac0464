// Write, then read, gives the same record: a few hundred random games of the reference
// board (Black or White first, with passes and times), whole and cut at a random entry,
// through GGF (moves, passes, times and totals), through transcripts (moves and passes;
// White-first games come back mirrored) and through the board text of the last position.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "PartieSpiele.h"
#include "game/BrettText.h"
#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "reference/ReferenzAbgleich.h"

namespace {

constexpr int kSpiele = 300;

int Spiegelfeld(int feld) { return 8 * (feld / 8) + 7 - feld % 8; }

// What the record read back must hold for the first k steps of the game: those steps,
// and the next one when it is a pass (the side to move owes it at the cut).
std::vector<TSpielSchritt> ErwarteteSchritte(const TTestSpiel& spiel, int k) {
  std::vector<TSpielSchritt> schritte(spiel.schritte.begin(), spiel.schritte.begin() + k);
  if (k < spiel.Anzahl() && spiel.schritte[k].pass) schritte.push_back(spiel.schritte[k]);
  return schritte;
}

::testing::AssertionResult RecordGleich(const TPartie& p, const std::vector<TSpielSchritt>& schritte, bool zeiten) {
  if (p.Anzahl() != static_cast<int32_t>(schritte.size())) {
    return ::testing::AssertionFailure() << p.Anzahl() << " entries, expected " << schritte.size();
  }
  if (p.Index() != p.Anzahl()) return ::testing::AssertionFailure() << "index " << p.Index();
  for (size_t j = 0; j < schritte.size(); ++j) {
    const TPartieEintrag& e = p.Eintrag(static_cast<int32_t>(j) + 1);
    const TSpielSchritt& s = schritte[j];
    const bool gleich = e.farbe == s.farbe && e.pass == s.pass && (s.pass || e.feld == s.feld) &&
                        (!zeiten || (e.zugzeit.Wert() == s.zugzeit && e.gesamtzeit.Wert() == s.gesamtzeit)) &&
                        (zeiten || (e.zugzeit.Wert() == 0 && e.gesamtzeit.Wert() == 0));
    if (!gleich) return ::testing::AssertionFailure() << "entry " << j + 1 << " differs";
  }
  return ::testing::AssertionSuccess();
}

class TextFormatEigenschaftenTest : public TPartieTestBasis {};

TEST_F(TextFormatEigenschaftenTest, WriteThenReadGivesTheSameRecord) {
  std::mt19937 zufall(14);
  for (int i = 0; i < kSpiele; ++i) {
    const int erste = 1 + i % 2;
    const TTestSpiel spiel = ZufallsTestSpiel(zufall, erste);
    TPartie partie;
    Eintragen(partie, spiel.schritte);
    // The whole game, and the game cut at a random entry (as copied from a board that
    // shows an earlier position).
    for (const int k : {spiel.Anzahl(), static_cast<int>(zufall() % static_cast<uint32_t>(spiel.Anzahl() + 1))}) {
      SCOPED_TRACE("game " + std::to_string(i) + ", entries 1.." + std::to_string(k));
      const TTextPartie text = TextPartieAusPartie(partie, k, erste);
      const std::vector<TSpielSchritt> erwartet = ErwarteteSchritte(spiel, k);
      const bool vorbei = spiel.amZug[k] == 0;

      // GGF: everything but the game-over flag, which follows from the last position.
      std::vector<TTextPartie> gelesen;
      TFormatFehler fehler;
      ASSERT_TRUE(GgfLesen(GgfSchreiben(text), gelesen, fehler)) << fehler.Text();
      ASSERT_EQ(gelesen.size(), 1u);
      EXPECT_EQ(gelesen[0].ergebnis, vorbei ? GgfErgebnis(StellungAusBrett(spiel.brett[k])) : "?");
      TPartie zurueck;
      ASSERT_TRUE(PartieAusTextPartie(gelesen[0], zurueck, fehler));
      EXPECT_TRUE(RecordGleich(zurueck, erwartet, true));
      EXPECT_EQ(zurueck.IstBeendet(), vorbei);
      EXPECT_TRUE(zurueck.IstGueltig());

      // Transcript: moves and passes, no times; a White-first game mirrored.
      std::string transkript;
      bool gespiegelt = false;
      ASSERT_TRUE(TranskriptSchreiben(text, transkript, gespiegelt));
      EXPECT_EQ(gespiegelt, erste == 2);
      TTextPartie t;
      if (k == 0) {
        EXPECT_FALSE(TranskriptLesen(transkript, t, fehler)) << "an empty transcript is no game";
      } else {
        ASSERT_TRUE(TranskriptLesen(transkript, t, fehler)) << fehler.Text();
        ASSERT_TRUE(PartieAusTextPartie(t, zurueck, fehler));
        std::vector<TSpielSchritt> ohneZeiten = erwartet;
        for (TSpielSchritt& s : ohneZeiten) {
          if (erste == 2) {
            s.farbe = 3 - s.farbe;
            if (!s.pass) s.feld = Spiegelfeld(s.feld);
          }
        }
        EXPECT_TRUE(RecordGleich(zurueck, ohneZeiten, false));
        EXPECT_EQ(zurueck.IstBeendet(), vorbei);
      }

      // Board text of the position at the cut.
      TTextPartie brett;
      const int amZug = spiel.amZug[k] != 0 ? spiel.amZug[k] : 1;
      ASSERT_TRUE(BrettTextLesen(BrettTextSchreiben(partie.StellungBeiIndex(k), amZug), brett, fehler));
      EXPECT_TRUE(StellungGleich(brett.StartStellung(), spiel.brett[k]));
      EXPECT_EQ(brett.amZug, amZug);
    }
  }
}

// Games cut where the side to move must pass: that pass stands last in every text game,
// whether the text wrote it or not, and survives GGF -> transcript -> GGF and the other
// way round; the NBoard protocol's reading leaves it to the next move.
TEST_F(TextFormatEigenschaftenTest, AForcedPassAtTheEndSurvivesEveryRoundTrip) {
  std::mt19937 zufall(41);
  int faelle = 0;
  for (int i = 0; i < 200 && faelle < 12; ++i) {
    const TTestSpiel spiel = ZufallsTestSpiel(zufall, 1);
    for (int k = 1; k < spiel.Anzahl(); ++k) {
      if (!spiel.schritte[static_cast<size_t>(k)].pass) continue;
      ++faelle;
      SCOPED_TRACE("game " + std::to_string(i) + ", pass owed after entry " + std::to_string(k));
      TPartie partie;
      Eintragen(partie, spiel.schritte);
      const TTextPartie ohnePass = TextPartieAusPartie(partie, k, 1);
      const TTextPartie mitPass = TextPartieAusPartie(partie, k + 1, 1);
      ASSERT_TRUE(mitPass.zuege.back().IstPass());
      // Every reader that takes moves lists the pass, written or left out.
      for (const TTextPartie* quelle : {&ohnePass, &mitPass}) {
        std::vector<TTextPartie> gelesen;
        TFormatFehler fehler;
        ASSERT_TRUE(GgfLesen(GgfSchreiben(*quelle), gelesen, fehler)) << fehler.Text();
        EXPECT_EQ(gelesen.at(0).zuege, mitPass.zuege);
        std::string transkript;
        bool gespiegelt = false;
        ASSERT_TRUE(TranskriptSchreiben(*quelle, transkript, gespiegelt));
        TTextPartie t;
        ASSERT_TRUE(TranskriptLesen(transkript, t, fehler)) << fehler.Text();
        ASSERT_EQ(t.zuege.size(), mitPass.zuege.size());
        EXPECT_TRUE(t.zuege.back().IstPass());
        EXPECT_EQ(t.zuege.back().farbe, spiel.schritte[static_cast<size_t>(k)].farbe);
        // And back to GGF: the pass is written.
        ASSERT_TRUE(GgfLesen(GgfSchreiben(t), gelesen, fehler)) << fehler.Text();
        EXPECT_TRUE(gelesen.at(0).zuege.back().IstPass());
        EXPECT_EQ(gelesen.at(0).zuege.size(), mitPass.zuege.size());
      }
      // The protocol's reading: as written.
      for (const TTextPartie* quelle : {&ohnePass, &mitPass}) {
        TTextPartie wie;
        TFormatFehler fehler;
        ASSERT_TRUE(GgfPartieLesen(GgfSchreiben(*quelle), wie, fehler, TPassAmEnde::Offen)) << fehler.Text();
        EXPECT_EQ(wie.zuege.size(), quelle->zuege.size());
      }
    }
  }
  EXPECT_GE(faelle, 12);
}

}  // namespace
