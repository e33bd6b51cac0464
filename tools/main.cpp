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
    {"convert", KonvertierenBefehl,
     "convert IN OUT [--from rev|txt|ggf] [--to rev|txt|ggf]\n"
     "                            a game between game files (.rev), transcripts (.txt) and GGF (.ggf),\n"
     "                            formats from the extensions; a GGF with several games gives one\n"
     "                            rev or txt file per game, OUT-1.rev, OUT-2.rev, ..."},
    {"book", BuchBefehl,
     "book build OUT [--depth N] [--full N] [--plies N] [--margin N] [--workers N] [--hash N]\n"
     "             [--seconds N] [--quiet]\n"
     "                            an opening book: every move before ply --full, then the moves within\n"
     "                            --margin of the best up to ply --plies, leaves searched to --depth,\n"
     "                            values backed up; after --seconds the unfinished positions stay leaves;\n"
     "                            resumes from OUT.journal (defaults 10, 6, 14, 100, cores, 4, none)\n"
     "  book show FILE [POSITION]  records, depth statistics, answering positions per ply, and the\n"
     "                            book's values of the position's successors"},
    {"gen", GenBefehl,
     "gen --out FILE [--games N] [--seed S] [--jobs J] [--random A-B] [--depth D] [--tolerance T]\n"
     "                            [--exact L] [--weights FILE.cpp] training positions from self-play,\n"
     "                            one a line with the game's result (exact from L empties on),\n"
     "                            duplicates removed (1000, 1, 1, 2-12, 4, 100, 14, built-in weights)"},
    {"label", LabelBefehl,
     "label IN OUT [--min-empties A] [--max-empties B] [--per-empties N] [--held-out] [--jobs J]\n"
     "                            exact solve of the training positions with A..B empties (at most N\n"
     "                            each, of the held-out games only with --held-out) into OUT;\n"
     "                            [--hash N] [--compare-depth D] measures the old label and a depth-D\n"
     "                            search against the exact value"},
    {"fit", FitBefehl,
     "fit --data FILE [--data FILE ...] [--out FILE.cpp] [--ridge X,..] [--smooth Y,..] [--before FILE.cpp]\n"
     "                            least-squares fit of the weight table to the labels; prediction\n"
     "                            error on the held-out games before (built-in or --before table) and\n"
     "                            after; --out writes the table"},
    {"match", MatchBefehl,
     "match --weights FILE.cpp [--openings N] [--plies A-B] [--level L] [--seed S] [--jobs J]\n"
     "                            the built-in weights against those of FILE, each random opening\n"
     "                            played with both colours, fixed level, no book (200, 6-8, 2, 1, 1)"},
    {"gen-pattern", MusterGenBefehl,
     "gen-pattern --out FILE --games A-B [--seed S] [--threads T] [--random A-B] [--depth D]\n"
     "             [--tolerance T] [--exact E] [--all-moves M] [--exact-tolerance X]\n"
     "                            training positions for the pattern evaluation: self-play games\n"
     "                            A..B-1, exact values from E empties on (every move's from M),\n"
     "                            resumable (1, 1, 2-14, 4, 100, 22, 20, 2)\n"
     "  gen-pattern --plan FILE --games N --per-job K --dir DIR [options]\n"
     "                            one command line per K games for a job runner"},
    {"fit-pattern", MusterFitBefehl,
     "fit-pattern --data FILE [--data FILE ...] --out FILE [--test FILE ...] [--phase-width W]\n"
     "             [--ridge X] [--smooth Y] [--iterations N] [--game-weight G] [--mobility] [--threads T]\n"
     "                            the pattern evaluation's weights fitted to labelled positions;\n"
     "                            held-out error by empties, described and new; the weights file\n"
     "                            (2, 2, 20, 150, 0.5, off, 1)"},
    {"match-pattern", MusterMatchBefehl,
     "match-pattern [--patterns FILE] [--openings N] [--plies A-B] [--depth D,D,...] [--seed S] [--threads T]\n"
     "                            the pattern evaluation against the described one in the same plain\n"
     "                            fixed-depth alpha-beta: each random opening with both colours, at\n"
     "                            every depth (Patterns.dat, 100, 8-10, 4,6,8, 1, 1)"},
    {"nboard", NBoardBefehl,
     "nboard [--level N] [--hash N] [--variation N] [--book FILE | --no-book]\n"
     "                            the engine for NBoard-compatible programs: the NBoard protocol\n"
     "                            (version 2) on standard input and output; --level is what go plays\n"
     "                            without a depth or a clock (13, 3, 1, Book.dat when present)"},
    {"analyze", AnalyseBefehl,
     "analyze FILE.rev|TRANSCRIPT [--depth N] [--exact E] [--jobs J]\n"
     "                            review of a whole game (a game file, a transcript or GGF file, or a\n"
     "                            transcript): each move's value, the best move and value, the loss,\n"
     "                            each side's total and mean loss; midgame search to depth N, exact\n"
     "                            from E empties, J positions at once (12, 20, cores)"},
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
