// Opening-book builder: ply by ply, the successors of the answering positions are valued
// by leaf searches spread over worker processes (one process per worker, as for the other
// tools' jobs: tools/Prozesse.h says why); the next answering
// positions are the successors within the margin of the best; at the end the values are
// backed up from the deepest ply to the start position.
#include "tools/BuchBauer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/Eroeffnungsbuch.h"
#include "search/HashTableGenerator.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"
#include "search/SuchKontext.h"

namespace {

using TSchluessel = std::array<uint32_t, 4>;

constexpr char kKennung[5] = {'B', 'R', 'e', 'v', '\0'};
constexpr size_t kSatzGroesse = 24;

// Depth thresholds of the leaf searches, as in the root's deepening: ProbCut from depth
// 5; the last iteration probes from 4 and stores from 2, the earlier ones from 3 and 1.
constexpr TSuchGrenzen kGrenzenFrueh{5, 3, 1};
constexpr TSuchGrenzen kGrenzenLetzte{5, 4, 2};

constexpr int kMeldeAbstandSekunden = 30;
constexpr int32_t kUngesucht = std::numeric_limits<int32_t>::min();  // no value yet

struct TSchluesselHash {
  size_t operator()(const TSchluessel& k) const {
    uint64_t h = (static_cast<uint64_t>(k[0]) << 32 | k[1]) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64_t>(k[2]) << 32 | k[3]) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// One canonical position with its mover (colour 1 of SchluesselStellung).
struct TKnoten {
  int32_t suchWert = 0;      // leaf search value for the mover
  bool bewertet = false;     // suchWert is known
  bool ende = false;         // neither side can move: suchWert is the result
  bool antwortet = false;    // the book answers here: every successor is in it
  bool passt = false;        // the mover has no move; the one successor is the same board, other side
  int32_t abstand = 0;       // sum of the distances to the best move on the way from the start
  int32_t wert = 0;          // final value for the mover
  int32_t tiefe = 0;         // depth that produced it
  std::vector<TSchluessel> kinder;
};

using TKnotenTabelle = std::unordered_map<TSchluessel, TKnoten, TSchluesselHash>;

// Square of row r at digit k of a book row code (rows 0-3 from column 7 down).
constexpr int ReihenFeld(int r, int k) { return r < 4 ? 8 * r + 7 - k : 8 * r + k; }

void SchreibeLE32(unsigned char* p, uint32_t wert) {
  for (int b = 0; b < 4; ++b) p[b] = static_cast<unsigned char>(wert >> (8 * b));
}

uint32_t LeseLE32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void SatzFuellen(unsigned char* p, const TSchluessel& k, int32_t wert, int32_t tiefe) {
  for (int w = 0; w < 4; ++w) SchreibeLE32(p + 4 * w, k[w]);
  SchreibeLE32(p + 16, static_cast<uint32_t>(wert));
  SchreibeLE32(p + 20, static_cast<uint32_t>(tiefe));
}

double Sekunden(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaf values of an earlier run at this depth; the file is cut back to whole records so
// that new records follow them. Returns the descriptor for appending, -1 on failure.
int JournalOeffnen(const std::string& datei, int32_t tiefe, std::unordered_map<TSchluessel, int32_t, TSchluesselHash>& werte,
                   std::string& fehler) {
  const int fd = open(datei.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) {
    fehler = "cannot open the journal '" + datei + "': " + std::strerror(errno);
    return -1;
  }
  std::vector<unsigned char> inhalt;
  unsigned char puffer[1 << 16];
  for (ssize_t n; (n = read(fd, puffer, sizeof puffer)) > 0;) inhalt.insert(inhalt.end(), puffer, puffer + n);
  size_t gueltig = sizeof kKennung;
  if (inhalt.size() < sizeof kKennung || std::memcmp(inhalt.data(), kKennung, sizeof kKennung) != 0) {
    // New or unusable: start it afresh.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, kKennung, sizeof kKennung, 0) != static_cast<ssize_t>(sizeof kKennung)) {
      fehler = "cannot write the journal '" + datei + "'";
      close(fd);
      return -1;
    }
  } else {
    const size_t saetze = (inhalt.size() - sizeof kKennung) / kSatzGroesse;
    for (size_t i = 0; i < saetze; ++i) {
      const unsigned char* p = inhalt.data() + sizeof kKennung + i * kSatzGroesse;
      if (static_cast<int32_t>(LeseLE32(p + 20)) != tiefe) continue;
      werte[{LeseLE32(p), LeseLE32(p + 4), LeseLE32(p + 8), LeseLE32(p + 12)}] = static_cast<int32_t>(LeseLE32(p + 16));
    }
    gueltig += saetze * kSatzGroesse;
    if (gueltig != inhalt.size() && ftruncate(fd, static_cast<off_t>(gueltig)) != 0) {
      fehler = "cannot repair the journal '" + datei + "'";
      close(fd);
      return -1;
    }
  }
  close(fd);
  const int anhaengen = open(datei.c_str(), O_WRONLY | O_APPEND);
  if (anhaengen < 0) fehler = "cannot open the journal '" + datei + "' for appending";
  return anhaengen;
}

// Shared between the builder and its workers: the next index to take, the number done,
// then one value per position.
struct TGeteilt {
  std::atomic<uint32_t> naechster;
  std::atomic<uint32_t> fertig;
};
static_assert(std::atomic<uint32_t>::is_always_lock_free);

class TBlattSucher {
 public:
  explicit TBlattSucher(int hashIndex) {
    k.hashIndex = hashIndex;
    k.tabelle = hashIndex != 0 ? &pool.GetTable(hashIndex) : nullptr;
  }

  int32_t Wert(const TStellung& stellung, int farbe, int32_t tiefe) {
    k.wurzel = stellung;
    k.farbe = farbe;
    k.zeitLimit = -1;
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    if (k.tabelle != nullptr) k.tabelle->Clear();
    TZug zug = kNullZug;
    int32_t wert = 0;
    for (int32_t d = tiefe % 2 != 0 ? 1 : 2; d <= tiefe; d += 2) {
      if (k.tabelle != nullptr) k.tabelle->Age(false);
      const TSuchGrenzen& grenzen = !k.HatTabelle() ? TSuchGrenzen{5, kNie, kNie} : d == tiefe ? kGrenzenLetzte : kGrenzenFrueh;
      wert = MittelspielSuche(k, stellung, false, farbe, zug, d, -kUnendlich, kUnendlich, grenzen);
    }
    return wert;
  }

 private:
  THashTableGenerator pool;
  TSuchKontext k;
};

// Worker process: takes positions until the first `n` are taken; every value also goes to
// the journal.
[[noreturn]] void Arbeiten(const std::vector<TSchluessel>& schluessel, uint32_t n, TGeteilt* geteilt, int32_t* werte,
                           const TBuchOptionen& o, int journal) {
  TBlattSucher sucher(o.hashIndex);
  for (;;) {
    const uint32_t i = geteilt->naechster.fetch_add(1);
    if (i >= n) break;
    const int32_t wert = sucher.Wert(SchluesselStellung(schluessel[i]), kFarbe1, o.tiefe);
    werte[i] = wert;
    unsigned char satz[kSatzGroesse];
    SatzFuellen(satz, schluessel[i], wert, o.tiefe);
    // Appends of one record are whole; a failure only costs the resume this value.
    const ssize_t geschrieben = write(journal, satz, sizeof satz);
    (void)geschrieben;
    geteilt->fertig.fetch_add(1);
  }
  _exit(0);
}

enum class TSuchAusgang { Fertig, Zeit, Fehler };

using TUhrzeit = std::chrono::steady_clock::time_point;

// Values of the first `grenze` positions (colour 1 to move) by o.arbeiter worker
// processes; the values are incomplete when that is not all of them, or when the workers
// are stopped at the deadline (when there is one).
TSuchAusgang ParallelSuchen(const std::vector<TSchluessel>& schluessel, size_t grenze, std::vector<int32_t>& werte,
                            const TBuchOptionen& o, int journal, const TUhrzeit* frist, std::string& fehler) {
  werte.assign(schluessel.size(), kUngesucht);
  grenze = std::min(grenze, schluessel.size());
  if (grenze == 0) return schluessel.empty() ? TSuchAusgang::Fertig : TSuchAusgang::Zeit;
  const size_t groesse = sizeof(TGeteilt) + schluessel.size() * sizeof(int32_t);
  void* speicher = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (speicher == MAP_FAILED) {
    fehler = "cannot map shared memory for the workers";
    return TSuchAusgang::Fehler;
  }
  TGeteilt* geteilt = new (speicher) TGeteilt{};
  int32_t* geteilteWerte = reinterpret_cast<int32_t*>(static_cast<unsigned char*>(speicher) + sizeof(TGeteilt));
  std::fill(geteilteWerte, geteilteWerte + schluessel.size(), kUngesucht);
  std::fflush(stdout);
  std::fflush(stderr);
  const int anzahl = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(o.arbeiter, 1)), grenze));
  std::vector<pid_t> kinder;
  bool ok = true;
  for (int a = 0; a < anzahl; ++a) {
    const pid_t pid = fork();
    if (pid == 0) Arbeiten(schluessel, static_cast<uint32_t>(grenze), geteilt, geteilteWerte, o, journal);
    if (pid < 0) {
      fehler = "cannot start a worker process";
      ok = false;
      geteilt->naechster.store(static_cast<uint32_t>(schluessel.size()));  // the others stop early
      break;
    }
    kinder.push_back(pid);
  }
  // Wait for every worker; progress now and then.
  const auto start = std::chrono::steady_clock::now();
  double gemeldet = 0.0;
  size_t laufend = kinder.size();
  bool abgelaufen = false;
  while (laufend > 0) {
    if (!abgelaufen && frist != nullptr && std::chrono::steady_clock::now() >= *frist) {
      abgelaufen = true;
      for (pid_t pid : kinder)
        if (pid > 0) kill(pid, SIGTERM);
    }
    for (pid_t& pid : kinder) {
      if (pid <= 0) continue;
      int status = 0;
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno != EINTR)) {
        if (!abgelaufen && (r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
          fehler = "a worker process failed";
          ok = false;
        }
        pid = 0;
        --laufend;
      }
    }
    if (laufend == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double s = Sekunden(start);
    if (!o.still && s - gemeldet >= kMeldeAbstandSekunden) {
      gemeldet = s;
      const uint32_t fertig = geteilt->fertig.load();
      std::printf("    %u of %zu searched, %.0f s, %.1f per second\n", fertig, grenze, s, fertig / s);
      std::fflush(stdout);
    }
  }
  if (ok && !abgelaufen && geteilt->fertig.load() != grenze) {
    fehler = "the workers left positions unsearched";
    ok = false;
  }
  std::copy(geteilteWerte, geteilteWerte + schluessel.size(), werte.begin());
  munmap(speicher, groesse);
  if (!ok) return TSuchAusgang::Fehler;
  return abgelaufen || grenze < schluessel.size() ? TSuchAusgang::Zeit : TSuchAusgang::Fertig;
}

TKnoten& Knoten(TKnotenTabelle& tabelle, const TSchluessel& k) { return tabelle.find(k)->second; }

// After a run cut short on a ply: its answering positions with an unvalued successor
// become leaves (the ones that pass after their successor on the same ply), and the
// positions created on the ply that no answering position needs any more are dropped.
void SchichtKuerzen(TKnotenTabelle& knoten, std::vector<TSchluessel>& schicht, const std::vector<TSchluessel>& neue) {
  const auto bewertet = [&](const TSchluessel& k) {
    const auto it = knoten.find(k);
    return it != knoten.end() && (it->second.bewertet || it->second.antwortet);
  };
  for (const bool passRunde : {false, true}) {
    for (const TSchluessel& schluessel : schicht) {
      const auto it = knoten.find(schluessel);
      if (it == knoten.end()) continue;
      TKnoten& n = it->second;
      if (n.passt != passRunde || !n.antwortet) continue;
      if (std::all_of(n.kinder.begin(), n.kinder.end(), bewertet)) continue;
      n.antwortet = n.passt = false;
      n.kinder.clear();
      if (!n.bewertet) knoten.erase(schluessel);  // a pass successor has no search value
    }
  }
  std::erase_if(schicht, [&](const TSchluessel& k) { return knoten.find(k) == knoten.end() || !Knoten(knoten, k).antwortet; });
  std::unordered_map<TSchluessel, bool, TSchluesselHash> gebraucht;
  for (const TSchluessel& k : schicht)
    for (const TSchluessel& kind : Knoten(knoten, k).kinder) gebraucht[kind] = true;
  for (const TSchluessel& k : neue) {
    const auto it = knoten.find(k);
    if (it != knoten.end() && !it->second.antwortet && gebraucht.count(k) == 0) knoten.erase(it);
  }
}

}  // namespace

std::string JournalDatei(const std::string& ziel) { return ziel + ".journal"; }

TStellung SchluesselStellung(const TSchluessel& schluessel) {
  TStellung s;
  s.Leeren();
  for (int j = 0; j < 64; ++j) {
    const uint32_t inhalt = (schluessel[j / 16] >> (2 * (j % 16))) & 3u;
    const int feld = ReihenFeld(j / 8, j % 8);
    if (inhalt == 1) s.SteinSetzen(feld, kFarbe1);
    if (inhalt == 2) s.SteinSetzen(feld, kFarbe2);
  }
  return s;
}

int32_t BlattWert(const TStellung& stellung, int farbe, int32_t tiefe, int hashIndex) {
  TBlattSucher sucher(hashIndex);
  return sucher.Wert(stellung, farbe, tiefe);
}

bool BuchBauen(const std::string& ziel, const TBuchOptionen& o, TBuchErgebnis& ergebnis, std::string& fehler) {
  const auto start = std::chrono::steady_clock::now();
  ergebnis = TBuchErgebnis{};
  std::unordered_map<TSchluessel, int32_t, TSchluesselHash> journalWerte;
  const int journal = JournalOeffnen(JournalDatei(ziel), o.tiefe, journalWerte, fehler);
  if (journal < 0) return false;
  if (!o.still && !journalWerte.empty())
    std::printf("journal: %zu leaf values of depth %d from an earlier run\n", journalWerte.size(), o.tiefe);

  TKnotenTabelle knoten;
  TStellung grund;
  grund.Grundstellung();
  const TSchluessel wurzel = TEroeffnungsbuch::Schluessel(grund, kFarbe1);
  knoten[wurzel].antwortet = true;
  // Answering positions by ply (60 - empties); a pass successor stays on its ply.
  std::vector<std::vector<TSchluessel>> schichten{{wurzel}};
  const TUhrzeit frist = start + std::chrono::seconds(o.sekunden);
  const TUhrzeit* fristZeiger = o.sekunden > 0 ? &frist : nullptr;

  for (size_t p = 0; p < schichten.size(); ++p) {
    const auto schichtStart = std::chrono::steady_clock::now();
    const bool budgetAus = o.stellungen > 0 && ergebnis.gesucht >= o.stellungen;
    if ((fristZeiger != nullptr && schichtStart >= frist) || budgetAus) {
      // No time or leaf searches left for this ply: its positions stay leaves.
      ergebnis.budgetAus = budgetAus;
      for (const TSchluessel& schluessel : schichten[p]) Knoten(knoten, schluessel).antwortet = false;
      schichten.resize(p);
      ergebnis.gekuerzt = true;
      break;
    }
    // The main lines first, so that a run cut short by the time has them complete.
    std::stable_sort(schichten[p].begin(), schichten[p].end(), [&](const TSchluessel& a, const TSchluessel& b) {
      return Knoten(knoten, a).abstand < Knoten(knoten, b).abstand;
    });
    // 1. Successors of the ply's answering positions; new ones are valued from the
    //    journal, by the result of a finished game, or queued for a search.
    std::vector<TSchluessel> zuSuchen;
    std::vector<TSchluessel> neueKnoten;  // created on this ply, dropped if it is left out
    int64_t ausJournal = 0;
    size_t neu = 0;
    for (size_t i = 0; i < schichten[p].size(); ++i) {
      const TSchluessel schluessel = schichten[p][i];
      const TStellung s = SchluesselStellung(schluessel);
      uint64_t felder = s.LegaleFelder(kFarbe1);
      if (felder == 0) {
        // The mover passes: the book then answers for the other side on the same board.
        const TSchluessel kind = TEroeffnungsbuch::Schluessel(s, kFarbe2);
        TKnoten& n = Knoten(knoten, schluessel);
        n.passt = true;
        n.kinder = {kind};
        const auto [it, eingefuegt] = knoten.try_emplace(kind);
        if (eingefuegt) neueKnoten.push_back(kind);
        TKnoten& k = it->second;
        if (!k.antwortet) {
          k.antwortet = true;
          k.abstand = n.abstand;
          schichten[p].push_back(kind);
        }
        continue;
      }
      std::vector<TSchluessel> kinder;
      for (; felder != 0; felder &= felder - 1) {
        TStellung kind = s;
        kind.ZugAusfuehren({kFarbe1, __builtin_ctzll(felder)});
        const TSchluessel ks = TEroeffnungsbuch::Schluessel(kind, kFarbe2);
        if (std::find(kinder.begin(), kinder.end(), ks) != kinder.end()) continue;  // symmetric moves
        kinder.push_back(ks);
        const auto [it, eingefuegt] = knoten.try_emplace(ks);
        if (!eingefuegt) continue;
        neueKnoten.push_back(ks);
        ++neu;
        TKnoten& k = it->second;
        if (!kind.HatZug(kFarbe1) && !kind.HatZug(kFarbe2)) {
          k.ende = k.bewertet = true;
          k.suchWert = SpielEndeWert(kind, kFarbe2);
        } else if (const auto j = journalWerte.find(ks); j != journalWerte.end()) {
          k.bewertet = true;
          k.suchWert = j->second;
          ++ausJournal;
        } else {
          zuSuchen.push_back(ks);
        }
      }
      Knoten(knoten, schluessel).kinder = std::move(kinder);
    }
    if (!o.still) {
      std::printf("ply %zu: %zu answering positions, %zu new successors, %zu to search, %lld from the journal\n", p,
                  schichten[p].size(), neu, zuSuchen.size(), static_cast<long long>(ausJournal));
      std::fflush(stdout);
    }
    // 2. Leaf searches. When the time runs out, the answering positions of this ply with
    //    a successor left unsearched become leaves (the journal keeps what was searched).
    std::vector<int32_t> werte;
    const size_t grenze = o.stellungen > 0 ? static_cast<size_t>(o.stellungen - ergebnis.gesucht) : zuSuchen.size();
    ergebnis.budgetAus = grenze < zuSuchen.size();
    const TSuchAusgang ausgang = ParallelSuchen(zuSuchen, grenze, werte, o, journal, fristZeiger, fehler);
    if (ausgang == TSuchAusgang::Fehler) {
      close(journal);
      return false;
    }
    if (ausgang == TSuchAusgang::Zeit) {
      for (size_t i = 0; i < zuSuchen.size(); ++i) {
        if (werte[i] == kUngesucht) continue;
        TKnoten& k = Knoten(knoten, zuSuchen[i]);
        k.suchWert = werte[i];
        k.bewertet = true;
        ++ergebnis.gesucht;
      }
      ergebnis.ausJournal += ausJournal;
      SchichtKuerzen(knoten, schichten[p], neueKnoten);
      if (!o.still) {
        std::printf("    out of %s: %zu answering positions stay on ply %zu\n",
                    ergebnis.budgetAus ? "leaf searches" : "time", schichten[p].size(), p);
        std::fflush(stdout);
      }
      if (schichten[p].empty()) schichten.resize(p);
      ergebnis.gekuerzt = true;
      break;
    }
    for (size_t i = 0; i < zuSuchen.size(); ++i) {
      TKnoten& k = Knoten(knoten, zuSuchen[i]);
      k.suchWert = werte[i];
      k.bewertet = true;
    }
    ergebnis.gesucht += static_cast<int64_t>(zuSuchen.size());
    ergebnis.ausJournal += ausJournal;
    if (!o.still && !zuSuchen.empty()) {
      std::printf("    done in %.0f s\n", Sekunden(schichtStart));
      std::fflush(stdout);
    }
    // 3. The next answering positions: every successor in the full plies, later those
    //    within the margin of the best; finished games are never answering.
    const int32_t ply = static_cast<int32_t>(p) + 1;
    if (ply >= o.maxZuege) continue;
    std::vector<TSchluessel> naechste;
    for (const TSchluessel& schluessel : schichten[p]) {
      const TKnoten& n = Knoten(knoten, schluessel);
      if (n.passt) continue;
      int32_t bester = -kUnendlich;
      for (const TSchluessel& ks : n.kinder) bester = std::max(bester, -Knoten(knoten, ks).suchWert);
      for (const TSchluessel& ks : n.kinder) {
        TKnoten& k = Knoten(knoten, ks);
        if (k.ende) continue;
        const int32_t abstand = n.abstand + bester + k.suchWert;
        if (k.antwortet) {
          k.abstand = std::min(k.abstand, abstand);
        } else if (ply < o.vollZuege || -k.suchWert >= bester - o.marge) {
          k.antwortet = true;
          k.abstand = abstand;
          naechste.push_back(ks);
        }
      }
    }
    if (!naechste.empty()) schichten.push_back(std::move(naechste));
  }
  close(journal);
  ergebnis.letztePly = static_cast<int32_t>(schichten.size()) - 1;

  // 4. Negamax from the deepest ply up: leaves keep their search value; a position that
  //    passes takes the negated value of its successor (on the same ply, done first).
  for (auto& [schluessel, n] : knoten) {
    if (n.antwortet) continue;
    n.wert = n.suchWert;
    n.tiefe = n.ende ? SchluesselStellung(schluessel).Leer() : o.tiefe;
  }
  for (size_t p = schichten.size(); p-- > 0;) {
    for (const bool passRunde : {false, true}) {
      for (const TSchluessel& schluessel : schichten[p]) {
        TKnoten& n = Knoten(knoten, schluessel);
        if (n.passt != passRunde) continue;
        if (n.passt) {
          const TKnoten& k = Knoten(knoten, n.kinder[0]);
          n.wert = -k.wert;
          n.tiefe = k.tiefe;
          continue;
        }
        n.wert = -kUnendlich - 1;
        for (const TSchluessel& ks : n.kinder) {
          const TKnoten& k = Knoten(knoten, ks);
          if (-k.wert > n.wert) {
            n.wert = -k.wert;
            n.tiefe = k.tiefe + 1;
          }
        }
      }
    }
  }

  // 5. Sorted records: loading then appends every one.
  std::vector<TBuchEntry> eintraege;
  eintraege.reserve(knoten.size());
  for (const auto& [schluessel, n] : knoten) {
    TBuchEntry e;
    e.schluessel = schluessel;
    e.wert = n.wert;
    e.tiefe = n.tiefe;
    eintraege.push_back(e);
    if (n.antwortet && !n.passt) ++ergebnis.antwortend;
  }
  std::sort(eintraege.begin(), eintraege.end());
  TEroeffnungsbuch buch;
  for (const TBuchEntry& e : eintraege) buch.Einfuegen(e);
  if (!buch.Speichern(ziel)) {
    fehler = "cannot write the book '" + ziel + "'";
    return false;
  }
  ergebnis.eintraege = buch.Anzahl();
  ergebnis.sekunden = Sekunden(start);
  return true;
}
