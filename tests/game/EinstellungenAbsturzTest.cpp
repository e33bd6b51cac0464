// The settings store across crashes: a child process writes numbers, texts and a placement
// in a fixed cycle and reports every finished write through a pipe; it is killed with
// SIGKILL at random moments. Afterwards the file must parse, nothing may have been kept
// aside as damaged, and the values must be exactly the state after the reported writes, or
// after one write more (the one under way when the child died).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScratchEinstellungen.h"
#include "game/Einstellungen.h"
#include "platform/EinstellungsHive.h"

namespace fs = std::filesystem;

namespace {

// One write of the child's cycle: a number, a text, or a whole placement whose nine free
// fields all carry the number (a placement read with mixed numbers was half written).
enum class TArt { Zahl, Text, Platzierung };
struct TSchritt {
  const char* schluessel;
  const char* name;
  TArt art;
};
constexpr std::array<TSchritt, 5> kZyklus = {{
    {"Absturz", "Zahl A", TArt::Zahl},
    {"Absturz", "Text B", TArt::Text},
    {"Absturz\\Tiefer", "Zahl C", TArt::Zahl},
    {"Position\\Absturz", "", TArt::Platzierung},
    {"Fenster", "Text D", TArt::Text},
}};
constexpr int kRunden = 40;
constexpr int32_t kKindHoechstensZyklen = 5000;  // a child that is never killed stops by itself

using TZustand = std::array<int32_t, kZyklus.size()>;

TPlatzierung PlatzierungVon(int32_t n) {
  TPlatzierung p;
  p.flags = static_cast<uint32_t>(n);
  p.status = kStatusMaximiert;
  p.minPosition = {n, n};
  p.maxPosition = {n, n};
  p.normal = {n, n, n, n};
  return p;
}

void Schreiben(const TSchritt& s, int32_t n) {
  switch (s.art) {
    case TArt::Zahl:
      SchreibeZahl(s.schluessel, s.name, n);
      break;
    case TArt::Text:
      SchreibeText(s.schluessel, s.name, std::to_string(n));
      break;
    case TArt::Platzierung:
      SchreibePlatzierung(s.schluessel, PlatzierungVon(n));
      break;
  }
}

// The stored number of a step; nullopt when it is missing or not a clean value.
std::optional<int32_t> Lesen(const TSchritt& s) {
  switch (s.art) {
    case TArt::Zahl: {
      const int32_t a = LeseZahl(s.schluessel, s.name, -1);
      const int32_t b = LeseZahl(s.schluessel, s.name, -2);
      if (a != b) return std::nullopt;
      return a;
    }
    case TArt::Text: {
      const std::string text = LeseText(s.schluessel, s.name, "fehlt");
      int32_t wert = 0;
      const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
      if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
      return wert;
    }
    case TArt::Platzierung: {
      TPlatzierung p;
      LesePlatzierung(s.schluessel, TRechteck{-1, -1, -1, -1}, p);
      const int32_t n = static_cast<int32_t>(p.flags);
      if (p != PlatzierungVon(n)) return std::nullopt;
      return n;
    }
  }
  return std::nullopt;
}

std::optional<TZustand> ZustandLesen() {
  TZustand zustand{};
  for (size_t i = 0; i < kZyklus.size(); ++i) {
    const std::optional<int32_t> wert = Lesen(kZyklus[i]);
    if (!wert) return std::nullopt;
    zustand[i] = *wert;
  }
  return zustand;
}

// The state after the first `schreibvorgaenge` writes of a child that started from `anfang`
// with the number `start`: write k sets step k mod 5 to start + k / 5.
TZustand NachSchreibvorgaengen(const TZustand& anfang, int32_t start, int64_t schreibvorgaenge) {
  TZustand zustand = anfang;
  const int64_t schritte = static_cast<int64_t>(kZyklus.size());
  for (size_t i = 0; i < kZyklus.size(); ++i) {
    const int64_t schritt = static_cast<int64_t>(i);
    if (schreibvorgaenge > schritt) zustand[i] = start + static_cast<int32_t>((schreibvorgaenge - 1 - schritt) / schritte);
  }
  return zustand;
}

std::string ZustandText(const TZustand& z) {
  std::string text;
  for (int32_t wert : z) text += std::to_string(wert) + " ";
  return text;
}

// The child: the cycle from `start` on, one report (the write's running number) per
// finished write. It never returns.
[[noreturn]] void Kind(int meldeFd, int32_t start) {
  int32_t laufend = 0;
  for (int32_t n = start; n < start + kKindHoechstensZyklen; ++n) {
    for (const TSchritt& s : kZyklus) {
      Schreiben(s, n);
      ++laufend;
      if (::write(meldeFd, &laufend, sizeof laufend) != static_cast<ssize_t>(sizeof laufend)) ::_exit(3);
    }
  }
  ::_exit(0);
}

// Reports read so far without blocking; with `warten`, until the pipe is closed.
int64_t MeldungenLesen(int fd, bool warten, int64_t bisher) {
  for (;;) {
    int32_t laufend = 0;
    const ssize_t n = ::read(fd, &laufend, sizeof laufend);
    if (n == static_cast<ssize_t>(sizeof laufend)) {
      EXPECT_EQ(laufend, bisher + 1) << "reports out of order";
      bisher = laufend;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && warten) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    EXPECT_TRUE(n <= 0) << "a report was cut";
    return bisher;
  }
}

std::vector<std::string> Eintraege(const fs::path& ordner) {
  std::vector<std::string> namen;
  std::error_code fehler;
  for (const auto& e : fs::directory_iterator(ordner, fehler)) namen.push_back(e.path().filename().string());
  return namen;
}

std::string DateiLesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

class EinstellungenAbsturzTest : public ::testing::Test {
 protected:
  TScratchEinstellungen einstellungen_{"orvandel-absturz-"};
};

}  // namespace

TEST_F(EinstellungenAbsturzTest, AKilledWriterLeavesTheLastFinishedWriteOrTheOneAfter) {
  for (const TSchritt& s : kZyklus) Schreiben(s, 0);
  std::optional<TZustand> zustand = ZustandLesen();
  ASSERT_TRUE(zustand);

  std::mt19937 zufall(4711);
  int64_t gesamt = 0;
  int imSchreiben = 0;  // rounds whose last write had finished but was not reported
  for (int runde = 0; runde < kRunden; ++runde) {
    const TZustand anfang = *zustand;
    const int32_t start = anfang[0] + 1;
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ::close(rohr[0]);
      Kind(rohr[1], start);
    }
    ::close(rohr[1]);
    ::fcntl(rohr[0], F_SETFL, O_NONBLOCK);

    // Every other round waits until the child is inside its loop; the kill lands a random
    // time later, from at once to a few writes on (a write with its syncs takes milliseconds).
    int64_t gemeldet = 0;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // against a hang only
    while (runde % 2 == 1 && gemeldet == 0 && std::chrono::steady_clock::now() < frist) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      gemeldet = MeldungenLesen(rohr[0], false, gemeldet);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(zufall)));
    ASSERT_EQ(::kill(kind, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    gemeldet = MeldungenLesen(rohr[0], true, gemeldet);
    ::close(rohr[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
    if (runde % 2 == 1) {
      ASSERT_GT(gemeldet, 0) << "the child finished no write";
    }
    gesamt += gemeldet;

    // The file parses and nothing was put aside as damaged.
    std::vector<TEinstellungsHive::TSchluessel> baum;
    ASSERT_TRUE(TEinstellungsHive::Parsen(DateiLesen(einstellungen_.Ordner() / TEinstellungsHive::kDateiName), baum))
        << "round " << runde;
    for (const std::string& name : Eintraege(einstellungen_.Ordner())) {
      ASSERT_EQ(name.find(".damaged-"), std::string::npos) << name;
    }

    // Exactly the reported writes, or one more.
    zustand = ZustandLesen();
    ASSERT_TRUE(zustand) << "round " << runde << ": a value is missing or half written";
    const TZustand gemeldeterZustand = NachSchreibvorgaengen(anfang, start, gemeldet);
    const TZustand einerMehr = NachSchreibvorgaengen(anfang, start, gemeldet + 1);
    ASSERT_TRUE(*zustand == gemeldeterZustand || *zustand == einerMehr)
        << "round " << runde << " after " << gemeldet << " reported writes: stored " << ZustandText(*zustand)
        << ", expected " << ZustandText(gemeldeterZustand) << "or " << ZustandText(einerMehr);
    if (*zustand != gemeldeterZustand) ++imSchreiben;
  }
  std::printf("[          ] %lld reported writes; %d rounds ended with one write more than reported\n",
              static_cast<long long>(gesamt), imSchreiben);

  // Temporary files of the killed writers go with the next change; the file is all that stays.
  SchreibeZahl("Absturz", "Zahl A", 1);
  EXPECT_EQ(Eintraege(einstellungen_.Ordner()), std::vector<std::string>{TEinstellungsHive::kDateiName});
}
