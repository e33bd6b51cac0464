// The game-file dialogs: the request handed to the system dialog (filter, selected
// filter, default extension, flags, start folder) and the memory of the last folder.
#include "game/DateiDialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A settings store in memory that keeps the store's size rule for texts.
class TSpeicherEinstellungen : public TTextEinstellungen {
 public:
  std::string LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                       int groesse) override {
    gelesen.push_back({schluessel + "/" + name, groesse});
    const auto it = werte.find({schluessel, name});
    if (it == werte.end()) return vorgabe;
    return static_cast<int>(it->second.size()) < groesse ? it->second : std::string();
  }
  void SchreibeText(const std::string& schluessel, const std::string& name, const std::string& text) override {
    werte[{schluessel, name}] = text;
    ++geschrieben;
  }
  std::map<std::pair<std::string, std::string>, std::string> werte;
  std::vector<std::pair<std::string, int>> gelesen;
  int geschrieben = 0;
};

// A system dialog that records its requests and answers with a prepared path or Cancel.
class TDialogDouble : public TDateiDialogSystem {
 public:
  bool Ausfuehren(const TDateiDialogAnfrage& anfrage, std::string& pfad) override {
    anfragen.push_back(anfrage);
    if (!ok) return false;
    pfad = antwort;
    return true;
  }
  std::vector<TDateiDialogAnfrage> anfragen;
  bool ok = true;
  std::string antwort;
};

TEST(DateiDialog, FilterEndungUndFlaggen) {
  TSpeicherEinstellungen einstellungen;
  TDialogDouble system;
  system.antwort = "/spiele/a.rev";
  std::string pfad;
  ASSERT_TRUE(DateiDialog(system, einstellungen, false, pfad));
  ASSERT_TRUE(DateiDialog(system, einstellungen, true, pfad));
  ASSERT_EQ(system.anfragen.size(), 2u);

  const TDateiDialogAnfrage& laden = system.anfragen[0];
  const TDateiDialogAnfrage& speichern = system.anfragen[1];
  EXPECT_FALSE(laden.speichern);
  EXPECT_TRUE(speichern.speichern);
  for (const TDateiDialogAnfrage* a : {&laden, &speichern}) {
    EXPECT_EQ(a->filter, "Orvandel files (*.rev)|*.rev;|All files (*.*)|*.*|");
    EXPECT_EQ(FilterZerlegen(a->filter),
              (std::vector<TDateiFilter>{{"Orvandel files (*.rev)", "*.rev;"}, {"All files (*.*)", "*.*"}}));
    EXPECT_EQ(a->filterNummer, 1);
    EXPECT_EQ(a->standardEndung, "rev");
    EXPECT_TRUE(a->flags & kDialogNurLesenVerbergen);
    EXPECT_TRUE(a->flags & kDialogPfadMussExistieren);
    EXPECT_TRUE(a->flags & kDialogExplorer);
  }
  EXPECT_TRUE(laden.flags & kDialogDateiMussExistieren);
  EXPECT_FALSE(laden.flags & kDialogUeberschreibenFragen);
  EXPECT_TRUE(speichern.flags & kDialogUeberschreibenFragen);
  EXPECT_FALSE(speichern.flags & kDialogDateiMussExistieren);

  // Flags given by the caller are passed on as they are.
  ASSERT_TRUE(DateiDialog(system, einstellungen, true, kDialogExplorer, pfad));
  EXPECT_EQ(system.anfragen.back().flags, uint32_t{kDialogExplorer});
}

// The folder of a file that was loaded or saved is offered next time, by either dialog,
// also by a later run that reads the same store. Choosing a file alone remembers nothing.
TEST(DateiDialog, MerktSichDenOrdner) {
  TSpeicherEinstellungen einstellungen;
  TDialogDouble system;
  std::string pfad = "alt";

  system.antwort = "C:\\Spiele\\Turnier\\Partie1.rev";
  ASSERT_TRUE(DateiDialog(system, einstellungen, false, pfad));
  EXPECT_EQ(pfad, "C:\\Spiele\\Turnier\\Partie1.rev");
  EXPECT_EQ(system.anfragen.back().startOrdner, "");
  EXPECT_EQ(einstellungen.geschrieben, 0);
  OrdnerMerken(einstellungen, pfad);
  EXPECT_EQ((einstellungen.werte[{"Pfade", "Partien"}]), "C:\\Spiele\\Turnier\\");
  EXPECT_EQ(einstellungen.gelesen.back(), (std::pair<std::string, int>{"Pfade/Partien", 256}));

  system.antwort = "/home/spieler/partien/zwei.rev";
  ASSERT_TRUE(DateiDialog(system, einstellungen, true, pfad));
  EXPECT_EQ(system.anfragen.back().startOrdner, "C:\\Spiele\\Turnier\\");
  EXPECT_EQ((einstellungen.werte[{"Pfade", "Partien"}]), "C:\\Spiele\\Turnier\\");
  OrdnerMerken(einstellungen, pfad);
  EXPECT_EQ((einstellungen.werte[{"Pfade", "Partien"}]), "/home/spieler/partien/");

  TDialogDouble spaeter;
  spaeter.ok = false;
  EXPECT_FALSE(DateiDialog(spaeter, einstellungen, false, pfad));
  EXPECT_EQ(spaeter.anfragen.back().startOrdner, "/home/spieler/partien/");
}

TEST(DateiDialog, AbbrechenLiefertNichtsUndSchreibtNichts) {
  TSpeicherEinstellungen einstellungen;
  einstellungen.werte[{"Pfade", "Partien"}] = "/alt/";
  TDialogDouble system;
  system.ok = false;
  std::string pfad = "vorher";
  EXPECT_FALSE(DateiDialog(system, einstellungen, true, pfad));
  EXPECT_EQ(pfad, "");
  EXPECT_EQ(einstellungen.geschrieben, 0);
  EXPECT_EQ((einstellungen.werte[{"Pfade", "Partien"}]), "/alt/");
}

TEST(DateiDialog, ZuLangerOrdnerGibtDenStandardOrdner) {
  TSpeicherEinstellungen einstellungen;
  TDialogDouble system;
  system.ok = false;
  std::string pfad;
  einstellungen.werte[{"Pfade", "Partien"}] = std::string(255, 'x');
  DateiDialog(system, einstellungen, false, pfad);
  EXPECT_EQ(system.anfragen.back().startOrdner, std::string(255, 'x'));
  einstellungen.werte[{"Pfade", "Partien"}] = std::string(300, 'x');
  DateiDialog(system, einstellungen, false, pfad);
  EXPECT_EQ(system.anfragen.back().startOrdner, "");
}

TEST(DateiDialog, OrdnerTeil) {
  const std::pair<const char*, const char*> faelle[] = {
      {"C:\\Spiele\\a.rev", "C:\\Spiele\\"},
      {"C:\\a.rev", "C:\\"},
      {"C:a.rev", "C:"},
      {"\\\\server\\freigabe\\a.rev", "\\\\server\\freigabe\\"},
      {"/home/x/a.rev", "/home/x/"},
      {"/a.rev", "/"},
      {"a.rev", ""},
      {"", ""},
  };
  for (const auto& [pfad, ordner] : faelle) EXPECT_EQ(OrdnerTeil(pfad), ordner) << pfad;
}

TEST(DateiDialog, FilterZerlegen) {
  EXPECT_EQ(FilterZerlegen(""), std::vector<TDateiFilter>{});
  EXPECT_EQ(FilterZerlegen("A|*.a|"), (std::vector<TDateiFilter>{{"A", "*.a"}}));
  // A label without its pattern is no filter.
  EXPECT_EQ(FilterZerlegen("A|*.a|B|"), (std::vector<TDateiFilter>{{"A", "*.a"}}));
}

}  // namespace
