// orvandel-cli: the command-line program for the engine.
#include <cstdio>
#include <cstring>

#include "tools/Befehle.h"

namespace {

struct TBefehl {
  const char* name;
  int (*ausfuehren)(const TArgumente&);
  const char* hilfe;
};

constexpr TBefehl kBefehle[] = {
    {"perft", PerftBefehl, "perft DEPTH [POSITION]   leaves of the game tree to DEPTH, and the time"},
    {"eval", EvalBefehl, "eval POSITION             diagram, evaluation, static and quiet search value"},
    {"tables", TabellenBefehl, "tables                    build the tables, print time and record counts"},
    {"solve", LoesenBefehl,
     "solve POSITION|FILE [--winloss] [--complete] [--hash N] [--quiet]\n"
     "                            end-game solve of every root move (exact, or win/loss), best move,\n"
     "                            result, nodes and time; FILE: one position a line; a side without\n"
     "                            a move passes and the opponent is solved; hash size index 0..8 (3)"},
    {"search", SuchenBefehl,
     "search POSITION --level N [--hash N] [--variation N] [--book FILE] [--quiet]\n"
     "                            the computer's whole decision at level 0..21, with its report"},
    {"bench", BenchBefehl, "bench                     fixed midgame searches and end-game solves; total node count"},
    {"play", SpielBefehl,
     "play --black LEVEL --white LEVEL [--save FILE.rev] [--analysis FILE] [--hash N] [--book FILE]\n"
     "                            a game of the computer against itself at levels 0..21, black (X)\n"
     "                            first: each move with its time, the result; --save writes the game,\n"
     "                            --analysis the report lines; hash size index 0..8 (3); no book\n"
     "                            unless given"},
    {"show", ZeigenBefehl,
     "show FILE.rev             the entries of a game file with their times, the result and the\n"
     "                            final position"},
};

void Hilfe(FILE* ziel) {
  std::fprintf(ziel, "usage: orvandel-cli COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const TBefehl& b : kBefehle) std::fprintf(ziel, "  %s\n", b.hilfe);
  std::fprintf(ziel,
               "\nPOSITION: 64 characters a1 b1 ... h1 a2 ... h8 (X or * black, O white, - or . empty),\n"
               "white space and the side to move (X or O), as one quoted argument or as two.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Hilfe(stderr);
    return kFehlerCode;
  }
  if (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Hilfe(stdout);
    return 0;
  }
  for (const TBefehl& b : kBefehle) {
    if (std::strcmp(argv[1], b.name) == 0) return b.ausfuehren(TArgumente(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "orvandel-cli: unknown command '%s'\n\n", argv[1]);
  Hilfe(stderr);
  return kFehlerCode;
}
