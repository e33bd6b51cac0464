// Value templates: the owner rule, matching against a plain position-by-position walk,
// counting a match, and chains against singles.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "KonfigurationsText.h"
#include "eval/Schablone.h"

namespace {

// The plain walk: stop at the first failing position; the first occupied '+' or '-'
// fixes the owner. Returns the owner or 0.
int ReferenzTreffer(std::string_view konfiguration, std::string_view muster) {
  if (konfiguration.size() != muster.size()) return 0;
  int besitzer = 0;
  for (size_t k = 0; k < muster.size(); ++k) {
    const int farbe = konfiguration[k] == 'X' ? 1 : (konfiguration[k] == 'O' ? 2 : 0);
    switch (muster[k]) {
      case '.':
        if (farbe != 0) return 0;
        break;
      case 'o':
        if (farbe == 0) return 0;
        break;
      case '+':
        if (farbe == 0) return 0;
        if (besitzer == 0) besitzer = farbe;
        if (farbe != besitzer) return 0;
        break;
      case '-':
        if (farbe == 0) return 0;
        if (besitzer == 0) besitzer = 3 - farbe;
        if (farbe != 3 - besitzer) return 0;
        break;
      default:
        break;
    }
  }
  return besitzer;
}

int Treffer(std::string_view konfiguration, std::string_view muster) {
  const TBelegung b(KonfigurationsIndex(konfiguration), static_cast<int>(konfiguration.size()));
  return SchabloneTreffer(b, muster);
}

struct TTrefferFall {
  const char* konfiguration;
  const char* muster;
  int besitzer;
};

TEST(Schablone, BesitzerRegel) {
  const TTrefferFall faelle[] = {
      {"X", "+", 1},     {"O", "+", 2},
      {"X", "-", 2},                     // a '-' first makes the other colour the owner
      {"O", "-", 1},     {".", "+", 0},  // '+' needs a disc
      {".", "-", 0},     {"XO", "+-", 1},
      {"OX", "+-", 2},   {"XX", "+-", 0},
      {"XO", "-+", 2},  // the '-' on X makes O the owner, the '+' must hold O
      {"OX", "-+", 1},   {"XX", "-+", 0},
      {"OO", "-+", 0},   {"X.O", "o.-", 1},  // 'o' does not fix the owner
      {"O.O", "o.-", 1}, {"..X", "**+", 1},
      {"XOX", "***", 0},  // no '+' or '-': never a match
      {"XOX", "o.o", 0}, {"XOX", "ooo", 0},
      {"XOO", "+--", 1}, {"XOX", "+--", 0},
      {"OXX", "-++", 1}, {"OXO", "-++", 0},
      {"X..", "+..", 1}, {"XX.", "+..", 0},
      {"XX", "+", 0},  // a template covers exactly the region's positions
      {"X", "+*", 0},
  };
  for (const TTrefferFall& f : faelle) {
    EXPECT_EQ(Treffer(f.konfiguration, f.muster), f.besitzer) << f.konfiguration << " / " << f.muster;
  }
}

// Every template of up to four positions against every configuration of its length.
TEST(Schablone, WieSchrittweiserVergleichVollstaendig) {
  const std::string alphabet = ".o+-*";
  for (int n = 1; n <= 4; ++n) {
    int schablonen = 1, konfigurationen = 1;
    for (int k = 0; k < n; ++k) schablonen *= 5, konfigurationen *= 3;
    for (int s = 0; s < schablonen; ++s) {
      std::string muster;
      for (int k = 0, r = s; k < n; ++k, r /= 5) muster += alphabet[r % 5];
      for (int32_t i = -(konfigurationen - 1) / 2; i <= (konfigurationen - 1) / 2; ++i) {
        const std::string text = KonfigurationsText(i, n);
        ASSERT_EQ(Treffer(text, muster), ReferenzTreffer(text, muster)) << text << " / " << muster;
      }
    }
  }
}

// Random templates of eight and nine positions; near misses are made likely by drawing
// configurations that fit the template and then changing one position.
TEST(Schablone, WieSchrittweiserVergleichZufaellig) {
  std::mt19937 zufall(20240611);
  const std::string alphabet = ".o+-*";
  const std::string farben = ".XO";
  int treffer = 0;
  for (int runde = 0; runde < 20000; ++runde) {
    const int n = 8 + runde % 2;
    std::string muster, text;
    const char besitzer = zufall() % 2 ? 'X' : 'O', gegner = besitzer == 'X' ? 'O' : 'X';
    for (int k = 0; k < n; ++k) {
      const char c = alphabet[zufall() % 5];
      muster += c;
      if (c == '.')
        text += '.';
      else if (c == '+')
        text += besitzer;
      else if (c == '-')
        text += gegner;
      else if (c == 'o')
        text += zufall() % 2 ? 'X' : 'O';
      else
        text += farben[zufall() % 3];
    }
    if (runde % 3 != 0) text[zufall() % n] = farben[zufall() % 3];
    const int erwartet = ReferenzTreffer(text, muster);
    treffer += erwartet != 0;
    ASSERT_EQ(Treffer(text, muster), erwartet) << text << " / " << muster;
  }
  EXPECT_GT(treffer, 2000);  // the draw really tests matches, not only misses
}

TEST(Schablone, ZaehlenAendertMerkmalUndBeitraege) {
  GebietsTypenAnlegen();
  const TGebietsTypus& diag3 = *gGebietsTypen[kDiag3];
  TMerkmalZaehler z{};
  EXPECT_TRUE(SchabloneZaehlen(diag3, KonfigurationsIndex("XO."), 7, "+-.", z));
  EXPECT_EQ(z[7], 1);
  EXPECT_EQ(z[140], 1);
  EXPECT_TRUE(SchabloneZaehlen(diag3, KonfigurationsIndex("OX."), 7, "+-.", z));
  EXPECT_EQ(z[7], 0);  // owner colour 2 counts -1
  EXPECT_EQ(z[140], 2);
  EXPECT_FALSE(SchabloneZaehlen(diag3, KonfigurationsIndex("XX."), 7, "+-.", z));
  EXPECT_EQ(z[7], 0);
  EXPECT_EQ(z[140], 2);
  EXPECT_EQ(SchabloneTreffer(diag3, KonfigurationsIndex("O.X"), "-*+"), 1);
}

constexpr TSchablone kKette[] = {{1, "+**"}, {2, "++*"}, {3, "+++"}, {4, "-**"}};
constexpr TSchablone kEinzelne[] = {{5, "+**"}, {6, "++*"}, {7, "*-*"}};
constexpr TSchablonenGruppe kGruppen[] = {
    {TGruppenArt::kKette, kKette},
    {TGruppenArt::kEinzeln, kEinzelne},
};
static_assert(SchablonenGueltig(kGruppen, 3));
static_assert(!SchablonenGueltig(kGruppen, 4));

constexpr TSchablone kOhneBesitzer[] = {{1, "o.*"}};
constexpr TSchablonenGruppe kUngueltig[] = {{TGruppenArt::kEinzeln, kOhneBesitzer}};
static_assert(!SchablonenGueltig(kUngueltig, 3));
constexpr TSchablone kFremdesZeichen[] = {{1, "+x*"}};
constexpr TSchablonenGruppe kUngueltig2[] = {{TGruppenArt::kEinzeln, kFremdesZeichen}};
static_assert(!SchablonenGueltig(kUngueltig2, 3));

struct TGruppenFall {
  const char* konfiguration;
  std::vector<std::pair<int, int>> erwartet;  // (feature, count); the rest stays 0
};

TEST(Schablone, KetteZaehltNurDenErstenTreffer) {
  const TGruppenFall faelle[] = {
      // All three '+' templates match; the chain stops at the first, singles all count.
      {"XXX", {{1, 1}, {5, 1}, {6, 1}, {7, -1}}},
      {"OOO", {{1, -1}, {5, -1}, {6, -1}, {7, 1}}},
      {"XOX", {{1, 1}, {5, 1}, {7, 1}}},
      {"...", {}},
      // '-**' would match as well, but '+**' comes first in the chain.
      {"O..", {{1, -1}, {5, -1}}},
  };
  for (const TGruppenFall& f : faelle) {
    TMerkmalZaehler z{};
    SchablonenZaehlen(TBelegung(KonfigurationsIndex(f.konfiguration), 3), kGruppen, z);
    TMerkmalZaehler erwartet{};
    for (auto [merkmal, anzahl] : f.erwartet) {
      erwartet[merkmal] = anzahl;
      erwartet[140] += anzahl < 0 ? -anzahl : anzahl;
    }
    EXPECT_EQ(z, erwartet) << f.konfiguration;
  }
}

}  // namespace
