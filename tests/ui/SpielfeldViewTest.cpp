// The board window's display model against the plain reference board: rebuilding from
// positions of random games, the preview of every legal candidate (the square and exactly
// the discs it turns), the cross of played moves and illegal candidates; through the
// observed position: the cross and cursor after a played move, none after a replaced
// position; the display settings loaded at creation and written only at destruction.
#include <gtest/gtest.h>

#include "UiTestHilfen.h"
#include "board/StellungInterface.h"
#include "game/Einstellungen.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"
#include "ui/Farben.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"
#include "ui/SpielfeldView.h"

namespace {

class SpielfeldViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenSicherstellen(); }
  void SetUp() override { AnzeigeEinstellungenZuruecksetzen(); }
  void TearDown() override { AnzeigeEinstellungenZuruecksetzen(); }
  TScratchEinstellungen einstellungen{"spielfeld-view-"};
};

void ZuegeZeigen(bool an) {
  TAnzeigeOptionen o = AnzeigeOptionen();
  o.zuegeZeigen = an;
  SetzeAnzeigeOptionen(o);
}

::testing::AssertionResult ZeigtBrett(const TSpielfeldView& view, const TReferenzBrett& brett) {
  for (int s = 0; s < 64; ++s) {
    const int inhalt = brett.Inhalt(s);
    if ((view.besetzt[s] != 0) != (inhalt != 0) || (inhalt != 0 && view.stein[s] != inhalt)) {
      return ::testing::AssertionFailure()
             << "cell " << s << " (x " << TSpielfeldView::ZellenX(s) << ", y " << TSpielfeldView::ZellenY(s)
             << ") shows " << view.stein[s] << (view.besetzt[s] ? "" : " (empty)") << ", board holds " << inhalt;
    }
  }
  return ::testing::AssertionSuccess();
}

uint64_t Maske(const std::array<uint8_t, 64>& flaggen) {
  uint64_t m = 0;
  for (int s = 0; s < 64; ++s) m |= flaggen[s] != 0 ? uint64_t{1} << s : 0;
  return m;
}

TEST_F(SpielfeldViewTest, CellIndexIsTheSquareColumnFirst) {
  // Squares 0 to 7 form the leftmost screen column, top to bottom.
  for (int s = 0; s < 64; ++s) {
    EXPECT_EQ(TSpielfeldView::ZellenX(s), s / 8 + 1);
    EXPECT_EQ(TSpielfeldView::ZellenY(s), s % 8 + 1);
    EXPECT_EQ(TSpielfeldView::Zelle(TSpielfeldView::ZellenX(s), TSpielfeldView::ZellenY(s)), s);
  }
}

TEST_F(SpielfeldViewTest, StartsWithTheStartPosition) {
  const TSpielfeldView view;
  EXPECT_TRUE(ZeigtBrett(view, TReferenzBrett::Startstellung()));
  // Colour 2 on d4 and e5, colour 1 on d5 and e4.
  EXPECT_EQ(view.stein[TSpielfeldView::Zelle(4, 4)], 2);
  EXPECT_EQ(view.stein[TSpielfeldView::Zelle(5, 5)], 2);
  EXPECT_EQ(view.stein[TSpielfeldView::Zelle(4, 5)], 1);
  EXPECT_EQ(view.stein[TSpielfeldView::Zelle(5, 4)], 1);
  EXPECT_EQ(Maske(view.vorschau), 0u);
  EXPECT_EQ(Maske(view.kreuz), 0u);
}

TEST_F(SpielfeldViewTest, PreviewAndCrossOfEveryCandidateInRandomGames) {
  TSpielfeldView view;
  int vorschauen = 0, kreuze = 0;
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(20240, 6)) {
    const TStellung stellung = StellungAusBrett(stand.brett);
    view.Aufbauen(stellung);
    ASSERT_TRUE(ZeigtBrett(view, stand.brett));
    ASSERT_EQ(Maske(view.vorschau) | Maske(view.kreuz), 0u);
    for (const int farbe : {1, 2}) {
      for (int s = 0; s < 64; ++s) {
        view.ZugZeigen(stellung, TZug{farbe, s});
        ASSERT_TRUE(ZeigtBrett(view, stand.brett));
        const uint64_t dreht = stand.brett.Umdrehungen(s, farbe);
        if (dreht != 0) {
          // The square and exactly the discs the move turns, in the mover's colour.
          ASSERT_EQ(Maske(view.vorschau), dreht | uint64_t{1} << s) << "square " << s << " colour " << farbe;
          ASSERT_EQ(Maske(view.kreuz), 0u);
          for (int z = 0; z < 64; ++z) {
            if (view.vorschau[z]) {
              ASSERT_EQ(view.vorschauFarbe[z], farbe);
            }
          }
          ++vorschauen;
        } else {
          ASSERT_EQ(Maske(view.vorschau), 0u);
          ASSERT_EQ(Maske(view.kreuz), uint64_t{1} << s);
          // The mover's colour on an empty square, 0 ("Kreuz") on an occupied one.
          ASSERT_EQ(view.kreuzFarbe[s], stand.brett.Inhalt(s) == 0 ? farbe : 0) << "square " << s;
          ++kreuze;
        }
      }
    }
  }
  EXPECT_GT(vorschauen, 300);
  EXPECT_GT(kreuze, 1000);
}

TEST_F(SpielfeldViewTest, WithoutPreviewALegalCandidateShowsACrossInTheMoversColour) {
  TSpielfeldView view;
  ZuegeZeigen(false);
  TStellung stellung;
  stellung.Grundstellung();
  // Colour 1 may move on 19 (column c, row 4).
  ASSERT_TRUE(stellung.IstLegal(19, 1));
  view.ZugZeigen(stellung, TZug{1, 19});
  EXPECT_EQ(Maske(view.vorschau), 0u);
  EXPECT_EQ(Maske(view.kreuz), uint64_t{1} << 19);
  EXPECT_EQ(view.kreuzFarbe[19], 1);
}

TEST_F(SpielfeldViewTest, PlayedMoveGetsTheCrossAndTheCursorAReplacedPositionNone) {
  TSpielfeldChild brett("Board");
  TStellungInterface stellung;
  stellung.BeobachterSetzen(&brett);
  stellung.Grundstellung();
  const TSpielfeldClient& client = *brett.Client();
  EXPECT_EQ(client.Cursor(), QPoint(0, 0)) << "no cursor until something places it";

  // A move as the computer's: 19 = c4 flips d4 (27).
  TReferenzBrett referenz = TReferenzBrett::Startstellung();
  referenz.ZugAusfuehren(19, 1);
  stellung.ZugAusfuehren(TZug{1, 19});
  EXPECT_TRUE(ZeigtBrett(client.View(), referenz));
  EXPECT_EQ(Maske(client.View().kreuz), uint64_t{1} << 19);
  EXPECT_EQ(client.View().kreuzFarbe[19], 0) << "the last move's cross is in the Kreuz colour";
  EXPECT_EQ(Maske(client.View().vorschau), 0u);
  EXPECT_EQ(client.Cursor(), QPoint(3, 4));

  // A legal reply played: the cross moves on, as does the cursor.
  ASSERT_TRUE(referenz.IstLegal(18, 2));
  referenz.ZugAusfuehren(18, 2);
  stellung.ZugAusfuehren(TZug{2, 18});
  EXPECT_TRUE(ZeigtBrett(client.View(), referenz));
  EXPECT_EQ(Maske(client.View().kreuz), uint64_t{1} << 18);
  EXPECT_EQ(client.Cursor(), QPoint(3, 3));

  // Take back / new game / load: the position is replaced, the cross is gone.
  TStellung zurueck;
  zurueck.Grundstellung();
  stellung = zurueck;
  EXPECT_TRUE(ZeigtBrett(client.View(), TReferenzBrett::Startstellung()));
  EXPECT_EQ(Maske(client.View().kreuz), 0u);
  EXPECT_EQ(Maske(client.View().vorschau), 0u);
  stellung.BeobachterSetzen(nullptr);
}

TEST_F(SpielfeldViewTest, FirstStartDefaultsAndSettingsWrittenOnlyAtDestruction) {
  constexpr int32_t kFehlt = -12345;
  {
    TSpielfeldView view;
    // First start: the defaults of an empty store.
    EXPECT_EQ(Farbe(kFarbeSpieler1), 0x000000u);
    EXPECT_EQ(Farbe(kFarbeSpieler2), 0xFFFFFFu);
    EXPECT_EQ(Farbe(kFarbeFeld), 0x008000u);
    EXPECT_EQ(Farbe(kFarbeFeldrand), 0x000000u);
    EXPECT_EQ(Farbe(kFarbeKreuz), 0xC0C0C0u);
    const TAnzeigeOptionen o = AnzeigeOptionen();
    EXPECT_FALSE(o.koordinaten);
    EXPECT_TRUE(o.zuegeZeigen);
    EXPECT_TRUE(o.dreiD);
    EXPECT_FALSE(o.schachNotation);

    SetzeFarbe(kFarbeFeld, 0x123456);
    TAnzeigeOptionen neu = o;
    neu.koordinaten = true;
    SetzeAnzeigeOptionen(neu);
    EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Feld", kFehlt), kFehlt) << "nothing is written before the view goes";
    EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Koordinaten", kFehlt), kFehlt);
  }
  EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Feld", kFehlt), 0x123456);
  EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Koordinaten", kFehlt), 1);
  EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Zuege zeigen", kFehlt), 1);
  EXPECT_EQ(LeseZahl(kFarbenSchluessel, "Kreuz", kFehlt), 0xC0C0C0);

  // The next view reads them back.
  AnzeigeEinstellungenZuruecksetzen();
  const TSpielfeldView wieder;
  EXPECT_EQ(Farbe(kFarbeFeld), 0x123456u);
  EXPECT_TRUE(AnzeigeOptionen().koordinaten);
}

}  // namespace
