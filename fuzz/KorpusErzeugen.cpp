// Writes the fuzz targets' seed files with the program's own writers:
//   KorpusErzeugen <folder>   fills <folder>/PartieLadenFuzz, BuchLadenFuzz and HiveFuzz
// Seeds: an empty game, a short game, a game with a pass, a finished game; an empty book and a
// book of three positions of an opening; an empty and a filled settings hive.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "game/Partie.h"
#include "platform/EinstellungsHive.h"
#include "reference/ReferenzBrett.h"

namespace fs = std::filesystem;

namespace {

bool Schreiben(const fs::path& datei, const std::string& inhalt) {
  std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
  aus << inhalt;
  return aus.good();
}

std::string Zahl4(uint32_t wert) {
  std::string daten;
  for (int i = 0; i < 4; ++i) daten += static_cast<char>((wert >> (8 * i)) & 0xFF);
  return daten;
}

// The random game whose first pass comes earliest among a few hundred, cut one move after
// that pass; passes are where the same colour moves twice in a row.
std::vector<TReferenzZug> PartieMitPass() {
  std::vector<TReferenzZug> beste;
  size_t besteLaenge = 1000;
  for (uint32_t saat = 1; saat <= 400; ++saat) {
    std::mt19937 zufall(saat);
    const std::vector<TReferenzZug> zuege = ZufallsPartie(zufall);
    for (size_t i = 1; i < zuege.size(); ++i) {
      if (zuege[i].farbe == zuege[i - 1].farbe) {
        if (i + 1 < besteLaenge) {
          besteLaenge = i + 1;
          beste.assign(zuege.begin(), zuege.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
        break;
      }
    }
  }
  return beste;
}

bool Partien(const fs::path& ordner) {
  fs::create_directories(ordner);
  TPartie leer;
  bool gut = leer.Speichern((ordner / "leer.rev").string());

  std::mt19937 zufall(7);
  const std::vector<TReferenzZug> partie = ZufallsPartie(zufall);
  TPartie kurz;
  for (size_t i = 0; i < 4; ++i) kurz.ZugEintragen({partie[i].farbe, partie[i].feld}, TZeit(2), TZeit(2 * (i / 2 + 1)));
  kurz.SetzeIndex(3);
  gut = kurz.Speichern((ordner / "kurz.rev").string()) && gut;

  TPartie mitPass;
  const std::vector<TReferenzZug> zuege = PartieMitPass();
  for (size_t i = 0; i < zuege.size(); ++i) {
    if (i > 0 && zuege[i].farbe == zuege[i - 1].farbe) mitPass.PassEintragen(3 - zuege[i].farbe, TZeit(0), TZeit(9));
    mitPass.ZugEintragen({zuege[i].farbe, zuege[i].feld}, TZeit(1), TZeit(static_cast<int32_t>(i)));
  }
  gut = !zuege.empty() && mitPass.IstGueltig() && mitPass.Speichern((ordner / "pass.rev").string()) && gut;

  // A finished game to the last disc, with the game-over flag and the index at its end.
  TPartie voll;
  std::mt19937 volleZufall(11);
  TReferenzZug vorher;
  for (const TReferenzZug& zug : ZufallsPartie(volleZufall)) {
    if (zug.farbe == vorher.farbe) voll.PassEintragen(3 - zug.farbe, TZeit(0), TZeit(5));
    voll.ZugEintragen({zug.farbe, zug.feld}, TZeit(1), TZeit(voll.Anzahl()));
    vorher = zug;
  }
  voll.Beenden();
  gut = voll.IstGueltig() && voll.IstBeendet() && voll.Speichern((ordner / "voll.rev").string()) && gut;
  return gut;
}

bool Buecher(const fs::path& ordner) {
  fs::create_directories(ordner);
  TEroeffnungsbuch leer;
  bool gut = leer.Speichern((ordner / "leer.dat").string());

  // The start position and the next two positions of an opening, each with its mover.
  TEroeffnungsbuch drei;
  TStellung stellung;
  stellung.Grundstellung();
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  int farbe = 1;
  for (int32_t tiefe = 10; tiefe < 13; ++tiefe) {
    TBuchEntry eintrag;
    eintrag.schluessel = TEroeffnungsbuch::Schluessel(stellung, farbe);
    eintrag.tiefe = tiefe;
    eintrag.wert = 100 * (tiefe - 11);
    drei.Einfuegen(eintrag);
    const int feld = brett.LegaleZuege(farbe).front();
    brett.ZugAusfuehren(feld, farbe);
    stellung.ZugAusfuehren({farbe, feld});
    farbe = 3 - farbe;
  }
  gut = drei.Anzahl() == 3 && drei.Speichern((ordner / "drei.dat").string()) && gut;

  // A book that answers at the start and after the first move: every successor is in it,
  // so the root's book phase decides there.
  TEroeffnungsbuch geschlossen;
  TStellung start;
  start.Grundstellung();
  TStellung nachEins = start;
  nachEins.ZugAusfuehren({1, TReferenzBrett::Startstellung().LegaleZuege(1).front()});
  const auto eintragen = [&](const TStellung& s, int mover, int32_t tiefe, int32_t wert) {
    TBuchEntry e;
    e.schluessel = TEroeffnungsbuch::Schluessel(s, mover);
    e.tiefe = tiefe;
    e.wert = wert;
    geschlossen.Einfuegen(e);
  };
  eintragen(start, 1, 12, -20);
  eintragen(nachEins, 2, 11, 20);
  int32_t wert = -40;
  for (uint64_t felder = nachEins.LegaleFelder(2); felder != 0; felder &= felder - 1) {
    TStellung kind = nachEins;
    kind.ZugAusfuehren({2, __builtin_ctzll(felder)});
    eintragen(kind, 1, 10, wert);
    wert += 30;
  }
  gut = geschlossen.Anzahl() >= 4 && geschlossen.Speichern((ordner / "geschlossen.dat").string()) && gut;
  return gut;
}

bool Hives(const fs::path& ordner) {
  fs::create_directories(ordner);
  using TSchluessel = TEinstellungsHive::TSchluessel;
  bool gut = Schreiben(ordner / "leer.hive", TEinstellungsHive::Formatieren({}));
  std::vector<TSchluessel> baum;
  baum.push_back({"Software", {}});
  baum.push_back({"Software\\Orvandel", {}});
  baum.push_back({"Software\\Orvandel\\Konfiguration Spieler",
                  {{"Spieler 1", kTypText, std::string("Mensch", 7)},
                   {"Spielstaerke 1", kTypZahl, Zahl4(13)},
                   {"Anzug", kTypZahl, Zahl4(1)}}});
  baum.push_back({"Software\\Orvandel\\Pfade",
                  {{"Partien", kTypText, std::string("/home/spieler/Partien/\0", 23)},
                   {"BookSize", kTypZahl, Zahl4(100000)},
                   {"Roh \"%", 3, std::string("\0\x7F\xFF\"%a", 6)}}});
  baum.push_back({"Software\\Orvandel\\Position", {}});
  baum.push_back({"Software\\Orvandel\\Position\\Orvandel",
                  {{"Status", kTypZahl, Zahl4(3)}, {"Links", kTypZahl, Zahl4(30)}, {"Unten", kTypZahl, Zahl4(680)}}});
  gut = Schreiben(ordner / "gueltig.hive", TEinstellungsHive::Formatieren(baum)) && gut;
  return gut;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: KorpusErzeugen <folder>\n");
    return 2;
  }
  TabellenAufbauen();
  const fs::path ordner = argv[1];
  const bool gut = Partien(ordner / "PartieLadenFuzz") && Buecher(ordner / "BuchLadenFuzz") && Hives(ordner / "HiveFuzz");
  if (!gut) std::fprintf(stderr, "KorpusErzeugen: a seed could not be written\n");
  return gut ? 0 : 1;
}
