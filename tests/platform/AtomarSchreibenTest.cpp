// The atomic whole-file write: what each kind of name ends as (new, existing, a link, a
// folder, a pipe, a missing folder), permissions, and a write that fails half-way (a file
// size limit standing in for a full disk) leaving the old file and no temporary behind;
// the temporary files of killed writers removed by the next write; sets of files written
// whole or not at all.
#include "platform/AtomarSchreiben.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/DateiGroessenGrenze.h"

namespace fs = std::filesystem;

namespace {

std::string Lesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void Schreiben(const fs::path& datei, const std::string& inhalt) { std::ofstream(datei, std::ios::binary) << inhalt; }

std::set<std::string> Namen(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

mode_t Rechte(const fs::path& datei) {
  struct stat info {};
  ::stat(datei.c_str(), &info);
  return info.st_mode & 07777;
}

class AtomarSchreibenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("orvandel-atomar-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }

  fs::path ordner_;
};

TEST_F(AtomarSchreibenTest, EachKindOfNameEndsAsItShould) {
  const std::string neu(5000, 'n');
  struct TFall {
    const char* name;
    std::function<fs::path(const fs::path&)> vorbereiten;  // in a fresh folder: the name to write
    TSchreibErgebnis ergebnis;
    std::function<void(const fs::path&, const fs::path&)> pruefen;  // the folder and the name
  };
  const TFall faelle[] = {
      {"a new file", [](const fs::path& o) { return o / "neu.rev"; }, TSchreibErgebnis::Geschrieben,
       [&](const fs::path& o, const fs::path& n) {
         EXPECT_EQ(Lesen(n), neu);
         EXPECT_EQ(Namen(o), std::set<std::string>{"neu.rev"});
       }},
      {"an existing longer file, with its permissions",
       [](const fs::path& o) {
         Schreiben(o / "alt.rev", std::string(9000, 'a'));
         ::chmod((o / "alt.rev").c_str(), 0640);
         return o / "alt.rev";
       },
       TSchreibErgebnis::Geschrieben,
       [&](const fs::path& o, const fs::path& n) {
         EXPECT_EQ(Lesen(n), neu);
         EXPECT_EQ(Rechte(n), 0640u);
         EXPECT_EQ(Namen(o), std::set<std::string>{"alt.rev"});
       }},
      {"a link: the file it names is replaced",
       [](const fs::path& o) {
         fs::create_directories(o / "echt");
         Schreiben(o / "echt" / "ziel.rev", "alt");
         fs::create_symlink(o / "echt" / "ziel.rev", o / "link.rev");
         return o / "link.rev";
       },
       TSchreibErgebnis::Geschrieben,
       [&](const fs::path& o, const fs::path& n) {
         EXPECT_TRUE(fs::is_symlink(n));
         EXPECT_EQ(Lesen(o / "echt" / "ziel.rev"), neu);
         EXPECT_EQ(Namen(o / "echt"), std::set<std::string>{"ziel.rev"});
       }},
      {"a folder",
       [](const fs::path& o) {
         fs::create_directories(o / "ordner.rev" / "innen");
         return o / "ordner.rev";
       },
       TSchreibErgebnis::NichtGeoeffnet,
       [](const fs::path& o, const fs::path& n) {
         EXPECT_TRUE(fs::is_directory(n / "innen"));
         EXPECT_EQ(Namen(o), std::set<std::string>{"ordner.rev"});
       }},
      {"a pipe, without waiting for a reader",
       [](const fs::path& o) {
         ::mkfifo((o / "rohr.rev").c_str(), 0600);
         return o / "rohr.rev";
       },
       TSchreibErgebnis::NichtGeoeffnet,
       [](const fs::path& o, const fs::path& n) {
         EXPECT_TRUE(fs::is_fifo(n));
         EXPECT_EQ(Namen(o), std::set<std::string>{"rohr.rev"});
       }},
      {"a missing folder", [](const fs::path& o) { return o / "fehlt" / "x.rev"; }, TSchreibErgebnis::NichtGeoeffnet,
       [](const fs::path& o, const fs::path&) { EXPECT_TRUE(Namen(o).empty()); }},
  };
  int nummer = 0;
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path o = ordner_ / std::to_string(++nummer);
    fs::create_directories(o);
    const fs::path name = f.vorbereiten(o);
    EXPECT_EQ(AtomarSchreiben(name.string(), neu), f.ergebnis);
    f.pruefen(o, name);
  }
}

TEST_F(AtomarSchreibenTest, NewFilesGetTheGivenPermissionsLessTheUmask) {
  const mode_t maske = ::umask(022);
  EXPECT_EQ(AtomarSchreiben((ordner_ / "a").string(), "x"), TSchreibErgebnis::Geschrieben);
  EXPECT_EQ(AtomarSchreiben((ordner_ / "b").string(), "x", 0600), TSchreibErgebnis::Geschrieben);
  EXPECT_EQ(AtomarSchreiben((ordner_ / "c").string(), ""), TSchreibErgebnis::Geschrieben);
  ::umask(maske);
  EXPECT_EQ(Rechte(ordner_ / "a"), 0644u);
  EXPECT_EQ(Rechte(ordner_ / "b"), 0600u);
  EXPECT_EQ(fs::file_size(ordner_ / "c"), 0u);
}

// A disk that fills up half-way: the old file keeps its contents and nothing else is left.
TEST_F(AtomarSchreibenTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  const fs::path datei = ordner_ / "partie.rev";
  Schreiben(datei, "die alte Partie");
  std::string gross(100000, '\0');
  std::mt19937 zufall(3);
  for (char& c : gross) c = static_cast<char>(zufall());
  for (const rlim_t grenze : {rlim_t{0}, rlim_t{4096}, rlim_t{99999}}) {
    SCOPED_TRACE(grenze);
    TSchreibErgebnis ergebnis;
    {
      TDateiGroessenGrenze voll(grenze);
      ergebnis = AtomarSchreiben(datei.string(), gross);
    }
    EXPECT_EQ(ergebnis, TSchreibErgebnis::Schreibfehler);
    EXPECT_EQ(Lesen(datei), "die alte Partie");
    EXPECT_EQ(Namen(ordner_), std::set<std::string>{"partie.rev"});
  }
  EXPECT_EQ(AtomarSchreiben(datei.string(), gross), TSchreibErgebnis::Geschrieben);
  EXPECT_EQ(Lesen(datei), gross);
}

// A process number that no process has: a child that has ended and been waited for.
long BeendeterProzess() {
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(0);
  ::waitpid(kind, nullptr, 0);
  return kind;
}

TEST_F(AtomarSchreibenTest, TemporaryFilesOfKilledWritersGoWithTheNextWriteOfTheirFile) {
  const std::string tot = std::to_string(BeendeterProzess());
  const std::string selbst = std::to_string(::getpid());
  const std::string lebt = std::to_string(::getppid());
  // A killed writer's file goes; all else stays.
  const std::vector<std::pair<std::string, bool>> eintraege = {
      {"partie.rev.tmp-" + tot + "-17", false},
      {"partie.rev.tmp-" + tot + "-0", false},
      {"partie.rev.tmp-" + selbst + "-17", true},  // this process may be writing it
      {"partie.rev.tmp-" + lebt + "-17", true},    // a process that runs
      {"andere.rev.tmp-" + tot + "-17", true},     // another file's
      {"partie.rev.tmp-" + tot + "-17x", true},    // not a temporary file's name
      {"partie.rev.tmp-" + tot, true},
      {"partie.rev.tmp--" + tot + "-17", true},
      {"xpartie.rev.tmp-" + tot + "-17", true},
  };
  std::set<std::string> bleiben = {"partie.rev"};
  for (const auto& [name, bleibt] : eintraege) {
    Schreiben(ordner_ / name, "halb");
    if (bleibt) bleiben.insert(name);
  }
  fs::create_directories(ordner_ / ("partie.rev.tmp-" + tot + "-5"));  // not a file
  bleiben.insert("partie.rev.tmp-" + tot + "-5");
  EXPECT_EQ(AtomarSchreiben((ordner_ / "partie.rev").string(), "neu"), TSchreibErgebnis::Geschrieben);
  EXPECT_EQ(Namen(ordner_), bleiben);
  EXPECT_EQ(Lesen(ordner_ / "partie.rev"), "neu");
}

TEST_F(AtomarSchreibenTest, ASetOfFilesIsWrittenWholeOrNotAtAll) {
  // Eight files, four of them there before; the new ones of different sizes.
  std::vector<std::string> inhalte;
  std::vector<TSchreibAuftrag> satz;
  for (int i = 0; i < 8; ++i) inhalte.push_back(std::string(1000 * (i + 1), static_cast<char>('a' + i)));
  for (int i = 0; i < 8; ++i) satz.push_back(TSchreibAuftrag{(ordner_ / ("spiel-" + std::to_string(i) + ".rev")).string(),
                                                             inhalte[static_cast<size_t>(i)]});
  auto vorher = [&] {
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    for (int i = 0; i < 8; i += 2) Schreiben(satz[static_cast<size_t>(i)].datei, "alt");
  };
  auto unveraendert = [&] {
    std::set<std::string> namen;
    for (int i = 0; i < 8; i += 2) {
      EXPECT_EQ(Lesen(satz[static_cast<size_t>(i)].datei), "alt") << i;
      namen.insert("spiel-" + std::to_string(i) + ".rev");
    }
    EXPECT_EQ(Namen(ordner_), namen);
  };
  // The disk fills at the file of 5000 bytes, or at the first: nothing changes.
  for (const rlim_t grenze : {rlim_t{4999}, rlim_t{0}}) {
    SCOPED_TRACE(grenze);
    vorher();
    TSatzErgebnis ergebnis;
    {
      TDateiGroessenGrenze voll(grenze);
      ergebnis = AtomarSchreiben(satz);
    }
    EXPECT_EQ(ergebnis.ergebnis, TSchreibErgebnis::Schreibfehler);
    EXPECT_EQ(ergebnis.fehlerhaft, grenze == 0 ? 0u : 4u);
    EXPECT_EQ(ergebnis.ersetzt, 0u);
    unveraendert();
  }
  // A name taken by a folder: nothing changes either.
  vorher();
  std::vector<TSchreibAuftrag> mitOrdner = satz;
  mitOrdner[6].datei = (ordner_ / "ordner").string();
  fs::create_directories(ordner_ / "ordner");
  const TSatzErgebnis ordnerErgebnis = AtomarSchreiben(mitOrdner);
  EXPECT_EQ(ordnerErgebnis.ergebnis, TSchreibErgebnis::NichtGeoeffnet);
  EXPECT_EQ(ordnerErgebnis.fehlerhaft, 6u);
  fs::remove_all(ordner_ / "ordner");
  unveraendert();
  // Written: every file new, nothing else there.
  vorher();
  const TSatzErgebnis ergebnis = AtomarSchreiben(satz);
  EXPECT_EQ(ergebnis.ergebnis, TSchreibErgebnis::Geschrieben);
  EXPECT_EQ(ergebnis.ersetzt, 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Lesen(satz[i].datei), inhalte[i]) << i;
  EXPECT_EQ(Namen(ordner_).size(), 8u);
}

}  // namespace
