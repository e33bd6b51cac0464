// The command table of orvandel-cli. A command's parser lives in its own file
// (tools/*Befehl.cpp); what it accepts is described here, and the tests check that both
// name the same options.
#include "tools/BefehlsTabelle.h"

namespace {

// The words to offer for a level, parted by blanks: 22 of them, for --level of search and nboard
// and for --black and --white of play. match takes only the levels 0..5 and has its own list. A
// new highest level has to be entered here and in the "0..21" of the option texts, as neither is
// derived from the other.
constexpr const char* kStufen = "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21";
// Shared by search, play and nboard, whose range and default are the same. The sizes fit a
// doubling per step: 1.75 MB at index 1, two doublings to 7 at 3, five more to 224 at 8. Other
// commands write their own text because something differs: gen and match start at 1, book has
// default 4, label default 5, and solve adds what the index means for its analysis solver.
constexpr const char* kHashText = "the table size index 0..8 (0: no table, 1: 1.75 MB, ..., 8: 224 MB; default 3: 7 MB)";

// perft
constexpr const char* kPerftBeispiele[] = {"perft 11  # the leaves 11 plies below the start"};

// eval
constexpr TOption kEvalOptionen[] = {
    {"--patterns", "FILE", "the weights of the pattern evaluation (default: Patterns.dat of the working folder)"},
};
// Examples leave out the program's name, which the help puts in front. The position holds a blank,
// so it stands in double quotes, which make it one word for the shell and for the wrapping. In the
// help, eval ends at column 19 and the quoted word of 68 would end at 88, past the 77 allowed, so
// it goes to a second line after a backslash.
constexpr const char* kEvalBeispiele[] = {
    "eval \"---------------------------OX------XO--------------------------- X\"  # the start position"};

// solve
constexpr TOption kLoesenOptionen[] = {
    {"--winloss", nullptr, "solve for win, loss or draw only, not the exact disc difference"},
    {"--complete", nullptr,
     "value every root move, not only the best (with --analysis: a line per move with its exact value first)"},
    {"--hash", "N",
     "the table size index 0..8 (0: no table, 1: 1.75 MB, ..., 8: 224 MB; default 3: 7 MB); with --analysis the "
     "solver's table gets as many entries as the engine's table of that index",
     "0 1 2 3 4 5 6 7 8"},
    {"--quiet", nullptr, "no report lines, only the result lines"},
    {"--analysis", nullptr, "solve with the analysis solver (much faster) instead of the engine's end-game solver"},
    {"--threads", "T", "with --analysis: solve on T threads (1..64, default 1)"},
    {"--patterns", "FILE",
     "with --analysis: the pattern evaluation's weights for the move order (default: Patterns.dat of the working "
     "folder when there is one; without weights the order without them, the same values)"},
};
// Two blanks, # and a blank part the command from its comment, which the help prints on a line of
// its own, indented by 6. positions.txt is the FILE form of the first argument, one position a
// line. --threads has a meaning in the second example only because --analysis stands there too.
constexpr const char* kLoesenBeispiele[] = {
    "solve positions.txt --quiet  # every position of the file, result lines only",
    "solve positions.txt --analysis --threads 4  # the same results from the analysis solver",
};

// search
constexpr TOption kSuchenOptionen[] = {
    {"--level", "N",
     "the level 0..21: 0..5 fixed depths, 6..11 seconds per move, 12..17 minutes per game, 18..21 the win/loss "
     "and exact solves (required)",
     kStufen},
    {"--hash", "N", kHashText, "0 1 2 3 4 5 6 7 8"},
    {"--variation", "N", "0 no variation (the default), 1 low, 2 high: a random choice among near-equal moves",
     "0 1 2"},
    {"--book", "FILE", "the opening book to play from (default: none)"},
    {"--quiet", nullptr, "no report lines, only the move line"},
    {"--expert", "SECONDS", "the Expert search with this time per move (more than 0, at most 86400; decimals allowed)"},
    {"--expert-depth", "N", "the Expert search to depth 1..60 (60: to the end), no time limit"},
    {"--threads", "N", "the Expert search on N threads, 1..64 (default 1)"},
    {"--selectivity", "L",
     "the Expert search's Multi-ProbCut: 0..4 cut with 73, 87, 95, 98, 99 % confidence, 5 never (default 1)",
     "0 1 2 3 4 5"},
    {"--patterns", "FILE",
     "the Expert search's pattern weights (default: Patterns.dat of the working folder; without them the levels' "
     "evaluation)"},
};
// One example for each form of the synopsis: a level, or the Expert search with a time. --level 3
// is one of the fixed-depth levels 0..5 and its comment names the depth, 11, as the example of
// play names 8 for level 2 and 13 for level 4. These depths are plain text and have to be changed
// by hand when the levels' depths change.
constexpr const char* kSuchenBeispiele[] = {
    "search \"---------------------------OX------XO--------------------------- X\" --level 3  # depth 11",
    "search \"-----X---XO-OXX---XOOXX--OOOOO-----XXXO-----X--O---XO----------- X\" --expert 2 --threads 4"};

// bench
constexpr TOption kBenchOptionen[] = {
    {"--expert", nullptr, "the Expert search's own cases and total instead"},
    {"--patterns", "FILE", "with --expert: the pattern weights (default: Patterns.dat of the working folder)"},
};

// play
constexpr TOption kSpielOptionen[] = {
    {"--black", "LEVEL", "the level 0..21 of black (X), who moves first (required)", kStufen},
    {"--white", "LEVEL", "the level 0..21 of white (O) (required)", kStufen},
    {"--save", "FILE.rev", "save the game to this game file; a file that cannot be written makes the exit status 1"},
    {"--analysis", "FILE", "write the computer's report lines to FILE"},
    {"--hash", "N", kHashText, "0 1 2 3 4 5 6 7 8"},
    {"--book", "FILE", "both sides play from this opening book (default: no book)"},
};
// Both levels are required. The comment names black's depth first: level 2 searches to depth 8,
// level 4 to depth 13. The game.rev saved here is the file name that the examples of show, convert
// and analyze read.
constexpr const char* kSpielBeispiele[] = {"play --black 2 --white 4 --save game.rev  # depth 8 against depth 13"};

// show
constexpr const char* kZeigenBeispiele[] = {"show game.rev"};

// convert
constexpr TOption kKonvertierenOptionen[] = {
    {"--from", "rev|txt|ggf", "the format of IN, when its extension does not tell it"},
    {"--to", "rev|txt|ggf", "the format of OUT, when its extension does not tell it"},
};
// Three cases of finding the format. First, both extensions tell it. Second, a GGF file with
// several games gives a file per game, numbered to the width of the count: 3 games give
// games-1.rev to games-3.rev, 12 games give games-01.rev to games-12.rev. Third, .dat tells
// nothing, so --from has to, while OUT still tells its own.
constexpr const char* kKonvertierenBeispiele[] = {
    "convert game.rev game.ggf",
    "convert server.ggf games.rev  # games-1.rev, games-2.rev, ...",
    "convert moves.dat game.rev --from txt",
};

// book
constexpr TOption kBuchOptionen[] = {
    {"--depth", "N", "the depth of every leaf search, 1..30 (default 10)"},
    {"--full", "N", "every move of the positions before this ply answers, 0..60 (default 6)"},
    {"--plies", "N", "the last ply at which positions answer, 0..60 (default 14)"},
    {"--margin", "N",
     "later, the successors within N evaluation units (100 a disc) of the best answer, 0..6400 (default 100)"},
    {"--workers", "N", "search in N processes, 1..64 (default: one per core)"},
    {"--hash", "N", "the table size index 0..8 of each leaf search (default 4)", "0 1 2 3 4 5 6 7 8"},
    {"--seconds", "N",
     "after N seconds the positions still unfinished stay leaves; main lines are worked first (default: no limit)"},
    {"--positions", "N", "stop the same way after N leaf searches, always at the same positions (default: no limit)"},
    {"--quiet", nullptr, "no progress lines"},
};
// The word after book chooses between build and show. Of the build options only --seconds changes
// anything: depth 10, full 6, margin 100 and plies 14 are the defaults spelled out. The margin of
// 100 units is one disc, and after 1800 seconds, half an hour, unfinished positions stay leaves.
// Finished searches stand in OUT.journal, so the same command run again goes on from there.
constexpr const char* kBuchBeispiele[] = {
    "book build /tmp/book/Book.dat --depth 10 --full 6 --margin 100 --plies 14 --seconds 1800",
    "book show data/Book.dat  # counts, depths, answering positions per ply",
};

// gen
constexpr TOption kGenOptionen[] = {
    {"--out", "FILE", "the training file to write (required)"},
    {"--games", "N", "the number of games, 1..100000000 (default 1000)"},
    {"--seed", "S", "the seed of the random choices, 0..2147483647 (default 1)"},
    {"--jobs", "J", "play in J processes, 1..64 (default 1); the result does not depend on it"},
    {"--random", "A-B", "each game opens with A to B random plies, 0 <= A <= B <= 59 (default 2-12)"},
    {"--depth", "D", "the depth of the searches that choose the moves, 1..20 (default 4)"},
    {"--tolerance", "T",
     "choose at random among the moves within T evaluation units of the best, 0..6400 (default 100)"},
    {"--exact", "L", "perfect play by the exact solve from L empties on, 0..30 (default 14)"},
    {"--hash", "N", "the table size index 1..8 of the searches (default 3)", "1 2 3 4 5 6 7 8"},
    {"--weights", "FILE.cpp", "search with the weight table of this source file (default: the built-in weights)"},
};
// Only --games and --jobs differ from the defaults; depth 4, exact from 14 empties, a tolerance of
// 100 and seed 1 are what gen takes anyway, and the openings keep their 2 to 12 random plies. The
// result does not depend on the number of processes, so 7 jobs write the same selfplay.txt as 1
// job.
constexpr const char* kGenBeispiele[] = {
    "gen --out selfplay.txt --games 12000 --jobs 7 --depth 4 --exact 14 --tolerance 100 --seed 1"};

// label
constexpr TOption kLabelOptionen[] = {
    {"--min-empties", "A", "the fewest empty squares of a position labelled, 0..60 (default 0)"},
    {"--max-empties", "B", "the most empty squares of a position labelled, 0..60 (default 14)"},
    {"--per-empties", "N", "at most the first N positions of each count of empties (default: all)"},
    {"--held-out", nullptr, "only positions of the held-out games (game number mod 10 = 7)"},
    {"--jobs", "J", "solve in J processes, 1..64 (default 1)"},
    {"--engine", nullptr, "solve with the engine's own end-game solver instead of the analysis solver (slower)"},
    {"--hash", "N", "with --engine: the table size index 1..8 (default 5)", "1 2 3 4 5 6 7 8"},
    {"--compare-depth", "D",
     "measure the old label and a depth-D search (1..20) with the built-in weights against the exact value"},
};
// Both bounds are given because the default maximum is 14: --min-empties 20 alone would ask for 20
// to 14 empties. With a single count of empties, --per-empties 24 means at most 24 positions in
// all. --held-out takes the games 7, 17, 27 and so on, which fit does not learn from, so these
// labels serve to measure its error.
constexpr const char* kLabelBeispiele[] = {
    "label candidates.txt exact20.txt --min-empties 20 --max-empties 20 --per-empties 24 --held-out --jobs 8"};

// fit
constexpr TOption kFitOptionen[] = {
    {"--data", "FILE", "a training file; repeat it for several (at least one is required)"},
    {"--out", "FILE.cpp",
     "write the fitted table to this weight source file, which must exist (its row comments are kept)"},
    {"--ridge", "X,..", "the ridge penalties to try, numbers >= 0, comma separated (default 3,30)"},
    {"--smooth", "Y,..",
     "the smoothness penalties between neighbouring stages to try, comma separated (default 30,300,3000)"},
    {"--before", "FILE.cpp", "the table the \"before\" error is measured with (default: the built-in table)"},
};
// Every --ridge value is tried with every --smooth value: 3 times 3 gives 9 pairs here, against 2
// times 3 with the defaults. The lists hold no blanks, as a blank would end the argument. The data
// files are those written by the examples of gen and label. The file after --out must already
// exist, because its row comments are kept.
constexpr const char* kFitBeispiele[] = {
    "fit --data selfplay.txt --data exact20.txt --ridge 3,10,30 --smooth 30,100,300 --out eval/Gewichte.cpp"};

// match
constexpr TOption kMatchOptionen[] = {
    {"--weights", "FILE.cpp", "the weight source file of side B (the second form)"},
    {"--openings", "N", "the number of random openings, 1..100000 (default 100; with --weights 200)"},
    {"--plies", "A-B",
     "each opening has A to B random plies, 1 <= A <= B <= 40 (default 8; with --weights 6-8; two players also "
     "take one number)"},
    {"--level", "L", "with --weights: the fixed-depth level 0..5 both sides play (default 2)", "0 1 2 3 4 5"},
    {"--seed", "S", "the seed of the openings, 0..2147483647 (default 1)"},
    {"--jobs", "J", "play in J processes, 1..64 (default 1)"},
    {"--hash", "N", "the table size index 1..8 of the levels (default 3)", "1 2 3 4 5 6 7 8"},
    {"--patterns", "FILE", "the Expert search's pattern weights (default: Patterns.dat of the working folder)"},
    {"--positions", "FILE",
     "two players: write every position a player moved in to FILE, a line each: the board, the side to move, A "
     "or B and the move"},
};
// Two examples with two players, then one with --weights. In the first, 100 openings played twice
// with the colours exchanged make 200 games, 8 at once; the inner quotes keep "2 sec / move" one
// word, so the wrapping does not break it. In the second, @4 sets the first player's threads. In
// the third, openings, plies, level and seed are the defaults of that form.
constexpr const char* kMatchBeispiele[] = {
    "match expert:2 level:6 --openings 100 --plies 8 --jobs 8  # the Expert search against \"2 sec / move\"",
    "match expert:2@4 expert:2 --jobs 4  # four threads against one",
    "match --weights old.cpp --openings 200 --plies 6-8 --level 2 --seed 1 --jobs 8"};

// gen-probcut
constexpr TOption kProbCutGenOptionen[] = {
    {"--out", "FILE", "the data file the finished games are appended to (required)"},
    {"--games", "A-B", "play games A to B-1 (default 0-100); a game's number and the seed decide the game"},
    {"--seed", "S", "the seed, 0..2147483647 (default 1)"},
    {"--threads", "T", "play T games at once, 1..256 (default 1)"},
    {"--depth", "D", "search every position to each depth up to D, 3..20 (default 12)"},
    {"--patterns", "FILE", "the pattern weights (default: Patterns.dat of the working folder)"},
};
// The range leaves out its end: 0-400 plays games 0 to 399. With --depth 14 a searched position
// gets 15 values, for depths 0 to 14, where the default 12 gives 13. A game's number and the seed
// decide the game, so a second run can leave out the games whose closing line is already in the
// file.
constexpr const char* kProbCutGenBeispiele[] = {
    "gen-probcut --out probcut.txt --games 0-400 --depth 14 --threads 12  # resumes where a stopped run ended"};

// fit-probcut
constexpr TOption kProbCutFitOptionen[] = {
    {"--data", "FILE", "a data file of gen-probcut; repeat it for several (at least one is required)"},
    {"--out", "FILE.cpp", "write the rules as this source file (search/ExpertProbCutDaten.cpp)"},
};
// With program name and indent the command takes 81 columns, more than the 77 for an example, so
// the help breaks it before the path. Without --out the errors are printed and no file is written.
// The path is relative, so the command has to run in the folder that holds search.
constexpr const char* kProbCutFitBeispiele[] = {
    "fit-probcut --data probcut.txt --out search/ExpertProbCutDaten.cpp"};

// gen-pattern
constexpr TOption kMusterGenOptionen[] = {
    {"--out", "FILE", "the training file the finished games are appended to"},
    {"--games", "A-B", "play games A to B-1 (N alone: 0 to N-1); a game's number and the seed decide the game"},
    {"--seed", "S", "the seed, 0..2147483647 (default 1)"},
    {"--threads", "T", "play T games at once, 1..256 (default 1)"},
    {"--random", "A-B", "each game opens with A to B random plies, at most 59 (default 2-14)"},
    {"--depth", "D", "the depth of the searches that choose the moves, 1..20 (default 4)"},
    {"--tolerance", "T", "a random one of the moves within T points of the best, 0..6400 (default 100)"},
    {"--exact", "E", "from E empties on every position is solved exactly, 0..30 (default 22)"},
    {"--all-moves", "M",
     "from M empties on every legal move is solved and the positions after them are written too, 0..30 "
     "(default 20, at most E)"},
    {"--exact-tolerance", "X",
     "from M empties on, a random one of the moves within X discs of the best, 0..64 (default 2)"},
    {"--plan", "FILE", "write one command line per K games for a job runner instead of playing"},
    {"--per-job", "K", "with --plan: the games of one job"},
    {"--dir", "DIR", "with --plan: the folder of the jobs' part files"},
};
// One example for each form. In the first, 0-1000 means games 0 to 999. In the second, --games
// takes one number: 20000 games at 200 a job make 100 command lines in jobs.txt, and no game is
// played. --out is absent there because the lines go to the file after --plan, and the games to
// part files in the folder after --dir.
constexpr const char* kMusterGenBeispiele[] = {
    "gen-pattern --out games.txt --games 0-1000 --threads 12  # resumes where a stopped run ended",
    "gen-pattern --plan jobs.txt --games 20000 --per-job 200 --dir parts  # one line per job"};

// fit-pattern
constexpr TOption kMusterFitOptionen[] = {
    {"--data", "FILE", "a training file (of gen-pattern, gen or label); repeat it for several (required)"},
    {"--out", "FILE", "the weights file to write (required)"},
    {"--test", "FILE", "more held-out positions with exact labels to measure the error on; may repeat"},
    {"--phase-width", "W", "empty squares per phase, 1..30 (default 2)"},
    {"--coarse-above", "E", "above E empties the phases are --coarse-width wide, 0..60 (default 60: none)"},
    {"--coarse-width", "C", "empty squares per phase above --coarse-above, 1..30 (default 4)"},
    {"--ridge", "X", "the penalty on each weight's square, a number >= 0 (default 2)"},
    {"--smooth", "Y", "the penalty on the difference to the same weight one phase on, >= 0 (default 20)"},
    {"--iterations", "N", "the conjugate-gradient iterations, 1..100000 (default 150)"},
    {"--game-weight", "G", "what a game result counts against an exact label, >= 0 (default 0.5)"},
    {"--mobility", nullptr, "fit each side's mobility per phase too"},
    {"--threads", "T", "fit on T threads, 1..256 (default 1)"},
};
// --coarse-above 24 comes without the two widths, which keep their defaults: 2 empty squares per
// phase up to 24 empties and 4 above. The weights go to data/Patterns.dat, but the commands that
// read weights look for Patterns.dat in the working folder, so they have to run in data or be
// given the file with --patterns.
constexpr const char* kMusterFitBeispiele[] = {
    "fit-pattern --data games.txt --out data/Patterns.dat --coarse-above 24 --mobility --threads 8"};

// match-pattern
constexpr TOption kMusterMatchOptionen[] = {
    {"--patterns", "FILE", "the weights of the pattern side (default: Patterns.dat of the working folder)"},
    {"--openings", "N", "the number of random openings, 1..100000 (default 100)"},
    {"--plies", "A-B", "each opening has A to B random plies, 0 <= A <= B <= 40 (default 8-10)"},
    {"--depth", "D,D,...", "the search depths 1..20 to play at, comma separated (default 4,6,8)"},
    {"--seed", "S", "the seed of the openings, 0..2147483647 (default 1)"},
    {"--threads", "T", "play on T threads, 1..256 (default 1)"},
};
// The games are the openings times 2 colours times the depths: 200 times 2 times 2 is 800 here,
// while the defaults, 100 openings at 3 depths, make 600. The depth list is one word without
// blanks, since blanks part the arguments.
constexpr const char* kMusterMatchBeispiele[] = {"match-pattern --openings 200 --depth 4,6 --threads 8"};

// nboard
constexpr TOption kNBoardOptionen[] = {
    {"--level", "N",
     "play the level 0..21 instead of the Expert search: go plays it when the GUI sets no depth and the game has "
     "no clock",
     kStufen},
    {"--threads", "N", "the Expert search's threads, 1..64 (default 1)"},
    {"--patterns", "FILE", "the Expert search's pattern weights (default: Patterns.dat of the working folder)"},
    {"--hash", "N", kHashText, "0 1 2 3 4 5 6 7 8"},
    {"--variation", "N", "0 no variation (deterministic), 1 low (the default), 2 high", "0 1 2"},
    {"--book", "FILE", "the opening book; one that cannot be read is an error (default: Book.dat of the working "
                       "folder when it is there)"},
    {"--no-book", nullptr, "play without an opening book"},
};
// The GUI starts this command, so its working folder may not be the one with the book; the full
// path does not depend on it. The two ways also differ when the file is absent: a book named with
// --book that cannot be read is an error, while the default Book.dat is used only when it is
// there.
constexpr const char* kNBoardBeispiele[] = {
    "nboard --book /usr/share/games/orvandel/Book.dat  # the command to give an NBoard-compatible GUI"};

// analyze
constexpr TOption kAnalyseOptionen[] = {
    {"--depth", "N", "the depth of the midgame searches, 1..30 (default 12)"},
    {"--exact", "E", "exact values from E empty squares down, 0..64 (default 20)"},
    {"--jobs", "J", "search J positions at once, 1..256 (default: one per core); the results do not depend on it"},
    {"--levels", nullptr, "the midgame by the levels' search instead of the Expert search"},
    {"--patterns", "FILE",
     "the Expert search's pattern weights (default: Patterns.dat of the working folder; without them the levels' "
     "search)"},
    {"--book", "FILE", "the opening book whose values stand where it knows every move (default: none)"},
};
// The first example rests on the defaults and its comment repeats them, so it has to follow when
// they change. In the second the game is given as text: 20 characters are 10 moves, so the last
// position still has 50 empty squares. That is far above --exact 18, and the whole game is
// searched as midgame, to depth 8.
constexpr const char* kAnalyseBeispiele[] = {
    "analyze game.rev  # depth 12, exact from 20 empties, all cores",
    "analyze f5d6c3d3c4f4f6f3e6e7 --depth 8 --exact 18 --jobs 4",
};

// help
constexpr TOption kHilfeOptionen[] = {
    {"--man", nullptr, "write this program's manual page (roff) to standard output"},
    {"--bash-completion", nullptr, "write the bash completion script of this program to standard output"},
};
// The redirection belongs to the shell; help writes the script alone to standard output. The
// bash-completion package finds a command's completion in this folder by the file's name, so the
// file has to be called orvandel-cli like the program. The folder must exist, as the redirection
// creates only the file.
constexpr const char* kHilfeBeispiele[] = {
    "help solve",
    "help --bash-completion > ~/.local/share/bash-completion/completions/orvandel-cli",
};

// A row holds the name, the function that runs the command, the synopsis, the summary, the
// description, the options and the examples. A line end in the synopsis starts another form,
// without the name, which the code adds; an empty synopsis, as for tables, means no arguments. Two
// line ends in the description start a paragraph. A null summary would make the help print the
// synopsis as its whole text. The rows' order is the overview's, and a name may stand only once,
// since the lookup stops at the first.
constexpr TBefehl kBefehle[] = {
    {"perft", PerftBefehl, "DEPTH [POSITION]", "leaves of the game tree to DEPTH, and the time",
     "Counts the leaves of the game tree DEPTH plies (0..60) below the start position or POSITION and prints the "
     "count, the time and the leaves per second. A side without a move passes, which counts as a ply; a game "
     "that ends before DEPTH counts as one leaf.",
     {}, kPerftBeispiele},
    {"eval", EvalBefehl, "POSITION [--patterns FILE]", "diagram, evaluation, static and quiet search value",
     "Prints the position as a diagram, its empty squares and discs, the evaluation from X's view, the static "
     "evaluation for the side to move and the value of a quiet search of depth 0 for the side to move, then "
     "the pattern evaluation for the side to move in discs when its weights can be read (otherwise standard "
     "error says why).",
     kEvalOptionen, kEvalBeispiele},
    {"tables", TabellenBefehl, "", "build the tables, print time and record counts",
     "Builds the board and evaluation tables as the programs do at start-up and prints the time it took and the "
     "numbers of configuration and value records.",
     {}, {}},
    {"solve", LoesenBefehl,
     "POSITION|FILE [--winloss] [--complete] [--hash N] [--quiet]\n"
     "POSITION|FILE --analysis [--complete] [--threads T] [--hash N] [--patterns FILE] [--winloss] [--quiet]",
     "end-game solve of every root move: best move, result, nodes and time",
     "Solves the position exactly (or for win, loss or draw) with the engine's end-game solver, printing its "
     "report lines and a result line: the best move, the result in discs for the side to move, the nodes, the "
     "time and the speed. A side without a move passes and the opponent is solved; a finished game is only "
     "scored.\n\n"
     "FILE holds one position a line; text after the side to move is ignored, and empty lines and lines "
     "starting with # are skipped. It must be a regular file with at least one position and lines of at most "
     "16384 characters; a total line follows the positions.\n\n"
     "With --analysis the analysis solver gives the same result lines, much faster: the value with perfect "
     "play, empty squares to the winner.",
     kLoesenOptionen, kLoesenBeispiele},
    {"search", SuchenBefehl,
     "POSITION --level N [--hash N] [--variation N] [--book FILE] [--quiet]\n"
     "POSITION --expert SECONDS|--expert-depth N [--threads N] [--selectivity L] [--patterns FILE] [--quiet]",
     "the computer's whole decision at a level, or the Expert search's",
     "Runs the computer player's whole root decision at a level (the random first move, the only move, the "
     "book, the deepening with the win/loss and exact solves) and prints its report lines and the move with the "
     "expected reply, the nodes and the time. The per-game levels count no time as used. A side without a move "
     "is told that it must pass.\n\n"
     "With --expert or --expert-depth the Expert search decides instead (deepening with Multi-ProbCut on the "
     "pattern evaluation, on N threads, the end solved exactly or for win and loss as the time allows) and "
     "prints a line per iteration, then the same move line.",
     kSuchenOptionen, kSuchenBeispiele},
    {"bench", BenchBefehl, "[--expert [--patterns FILE]]", "fixed searches; the total node count is a signature",
     "Runs fixed midgame searches and end-game solves, each a whole root decision with a 7 MB table on a clock "
     "that stands still, and prints one line per case and the total node count last. The count depends only on "
     "the search code: a change that should not alter the search leaves it as it was.\n\n"
     "With --expert the Expert search's cases instead (fixed depths on one thread with a fresh table, and an "
     "exact end), with a total of their own.",
     kBenchOptionen, {}},
    {"play", SpielBefehl,
     "--black LEVEL --white LEVEL [--save FILE.rev] [--analysis FILE] [--hash N] [--book FILE]",
     "a game of the computer against itself at two levels",
     "Plays a whole game of the computer against itself through the game controller, as the desktop program "
     "would with two computer players, black (X) first, and prints each move with its time, then the result "
     "and both sides' total times. The settings live in a fresh temporary folder unless ORVANDEL_SETTINGS_DIR "
     "names one.",
     kSpielOptionen, kSpielBeispiele},
    {"show", ZeigenBefehl, "FILE.rev", "the moves of a game file with times, result, final position",
     "Prints the entries of a game file with their move times and totals, the current entry when the game file "
     "stands before its end, the result and the final position. A file that is not a correct game file gets "
     "the desktop program's message and exit status 1.",
     {}, kZeigenBeispiele},
    {"convert", KonvertierenBefehl, "IN OUT [--from rev|txt|ggf] [--to rev|txt|ggf]",
     "a game between game files (.rev), transcripts (.txt) and GGF (.ggf)",
     "Converts a game between game files (rev), transcripts (txt) and GGF (ggf), each format from its file's "
     "extension unless given. Every game is read and checked before anything is written, and a file is written "
     "whole or not at all. A GGF with several games gives one game file or transcript per game, numbered to the "
     "width of the count (games-01.rev ... games-12.rev); to GGF they stay one file. Of several games each is "
     "taken on its own: one that cannot be read (another board size, a komi or anti game, a fault) or cannot go "
     "into OUT's format (a game from a set-up start into a game file or a transcript) is named on standard "
     "error and left out, the others are written under their numbers, and the exit code is 1. A game file "
     "converted to a game file keeps its record. A transcript cannot hold a game in which White moved first: "
     "such a game is written mirrored, as a standard error message says.",
     kKonvertierenOptionen, kKonvertierenBeispiele},
    {"book", BuchBefehl,
     "build OUT [--depth N] [--full N] [--plies N] [--margin N] [--workers N] [--hash N] [--seconds N] "
     "[--positions N] [--quiet]\n"
     "show FILE [POSITION]",
     "build an opening book, or show one",
     "book build walks the opening tree from the start position: every move of the positions before ply --full "
     "answers, later the successors within --margin of the best, up to ply --plies. Every successor of an "
     "answering position is searched to --depth, and the values are backed up by negamax. Finished searches go "
     "to OUT.journal: a run that is interrupted, or started again with other options, resumes from there. The "
     "book is written as a whole.\n\n"
     "book show prints the records, the depth statistics, the records and answering positions per ply, and for "
     "POSITION the book's values of its successors.",
     kBuchOptionen, kBuchBeispiele},
    {"gen", GenBefehl,
     "--out FILE [--games N] [--seed S] [--jobs J] [--random A-B] [--depth D] [--tolerance T] [--exact L] "
     "[--hash N] [--weights FILE.cpp]",
     "training positions from self-play",
     "Plays games of the engine against itself and writes every position with a side to move once (the opening "
     "book's canonical key, first game first) with its game's final result, one a line: the board, the side to "
     "move, the empties, the game number, the label and its kind. Each game opens with random plies, then both "
     "sides choose at random among the moves within --tolerance of the best; from --exact empties on both play "
     "perfectly, so those labels are exact. Every run gives the same file for its seed.",
     kGenOptionen, kGenBeispiele},
    {"label", LabelBefehl,
     "IN OUT [--min-empties A] [--max-empties B] [--per-empties N] [--held-out] [--jobs J] [--engine] [--hash N] "
     "[--compare-depth D]",
     "exact labels for training positions",
     "Solves the training positions of IN with A to B empty squares exactly and writes them to OUT with the "
     "exact label (kind E), in the order of IN.",
     kLabelOptionen, kLabelBeispiele},
    {"fit", FitBefehl, "--data FILE [--data FILE ...] [--out FILE.cpp] [--ridge X,..] [--smooth Y,..] [--before FILE.cpp]",
     "least-squares fit of the weight table to labelled positions",
     "Fits all columns of the weight table at once by regularised least squares to the labels of the training "
     "files, for every pair of penalties, and keeps the pair with the least error on the held-out games (every "
     "game with number mod 10 = 7, never fitted). The prediction error on the held-out games is printed before "
     "and after, by stage group and kind of label. A position in several files keeps its exact label.",
     kFitOptionen, kFitBeispiele},
    {"match", MatchBefehl,
     "PLAYER PLAYER [--openings N] [--plies A-B] [--seed S] [--jobs J] [--hash N] [--patterns FILE] [--positions FILE]\n"
     "--weights FILE.cpp [--openings N] [--plies A-B] [--level L] [--seed S] [--jobs J] [--hash N]",
     "two players, or the built-in weights against those of a weight source file",
     "Plays player A against player B: each of N distinct random openings twice, A taking black in the first "
     "game and white in the second, J games at once. A player is level:N (a level 0..21 on the real clock, no "
     "book), expert:SECONDS (the Expert search per move), expert-game:MINUTES (on a game clock) or "
     "expert-depth:D, each Expert one optionally with @THREADS and %CONFIDENCE of its selectivity (73, 87, 95, "
     "98, 99 or 100; default 87): expert:2@4, expert-depth:12%95. Prints the wins, draws and losses (a game lost "
     "on time is lost), the points, the mean disc margin with its standard error and each side's time per move.\n\n"
     "With --weights: the built-in weight table (side A) against that of FILE.cpp (side B), both at the same "
     "fixed-depth level, with no book and no variation. Prints the wins, draws and losses, the points and the "
     "mean disc difference for A.",
     kMatchOptionen, kMatchBeispiele},
    {"gen-probcut", ProbCutGenBefehl, "--out FILE [--games A-B] [--seed S] [--threads T] [--depth D] [--patterns FILE]",
     "data for the Expert search's Multi-ProbCut",
     "Plays self-play games (random opening plies, then the Expert search to depth 4 with now and then a random "
     "move) and searches every position with 12 to 58 empties without selectivity to each depth 0..D, a line "
     "each: the board, the side to move, the empties, the game and the values. Each finished game is appended "
     "as a block closed by \"# game N\", so a stopped run started again plays only the rest.",
     kProbCutGenOptionen, kProbCutGenBeispiele},
    {"fit-probcut", ProbCutFitBefehl, "--data FILE [--data FILE ...] [--out FILE.cpp]",
     "the Expert search's Multi-ProbCut rules fitted to data of gen-probcut",
     "Fits, for each depth and empties, the line that predicts the deep value from the shallow one and the "
     "standard error of the prediction, extrapolates deeper depths, prints the errors and with --out writes the "
     "rules as a source file.",
     kProbCutFitOptionen, kProbCutFitBeispiele},
    {"gen-pattern", MusterGenBefehl,
     "--out FILE --games A-B [--seed S] [--threads T] [--random A-B] [--depth D] [--tolerance T] [--exact E] "
     "[--all-moves M] [--exact-tolerance X]\n"
     "--plan FILE --games N --per-job K --dir DIR [options]",
     "training positions for the pattern evaluation from self-play, solved exactly near the end",
     "Plays self-play games for the pattern evaluation: random opening plies, then the moves of gen down to "
     "--exact empties; from there every position is solved exactly by the analysis solver, and from "
     "--all-moves empties every legal move (the positions after them are written as kind K). The positions "
     "above --exact get the exact value of the game's position at --exact empties (kind G). Each finished game "
     "is appended to FILE as a block closed by \"# game N\", so a stopped run started again with the same "
     "command plays only the rest. Games with number mod 10 = 7 are held out of every fit.\n\n"
     "With --plan, one command line per K games goes to FILE instead (each with one thread and its part file "
     "in DIR), for a job runner.",
     kMusterGenOptionen, kMusterGenBeispiele},
    {"fit-pattern", MusterFitBefehl,
     "--data FILE [--data FILE ...] --out FILE [--test FILE ...] [--phase-width W] [--coarse-above E] "
     "[--coarse-width C] [--ridge X] [--smooth Y] [--iterations N] [--game-weight G] [--mobility] [--threads T]",
     "the pattern evaluation's weights fitted to labelled positions",
     "Fits the pattern evaluation's weights of all phases at once to the labelled positions of the files (each "
     "position once, an exact label before a game result; the held-out games left out): least squares on the "
     "value for the side to move with a ridge and a smoothness penalty between neighbouring phases, by "
     "conjugate gradients. Prints the mean absolute error on the held-out positions by empties, for the "
     "described evaluation and the new weights, and writes the weights file.",
     kMusterFitOptionen, kMusterFitBeispiele},
    {"match-pattern", MusterMatchBefehl, "[--patterns FILE] [--openings N] [--plies A-B] [--depth D,D,...] [--seed S] "
     "[--threads T]",
     "the pattern evaluation against the described one, under the same search",
     "Plays the pattern evaluation against the described one in one plain fixed-depth alpha-beta search that "
     "only its leaves tell apart: each random opening twice with the colours exchanged, at every depth. Prints "
     "the score from the pattern side's view with its standard error and the mean final disc difference.",
     kMusterMatchOptionen, kMusterMatchBeispiele},
    {"nboard", NBoardBefehl,
     "[--level N] [--threads N] [--patterns FILE] [--hash N] [--variation N] [--book FILE | --no-book]",
     "the engine for NBoard-compatible programs",
     "Speaks the engine side of the NBoard protocol (version 2) on standard input and output, so that Orvandel "
     "plays and analyses inside NBoard-compatible GUIs and match runners: go, hint, analyze, ping, set depth, set "
     "game, move and the rest. The Expert search plays: go to set depth, else on the game's GGF clock, else as "
     "\"Expert 5 min / game\" counting the move times the GUI reports; hint and analyze to set depth or the "
     "depth of level 2. With --level the levels play instead: go the nearest fixed-depth level to set depth, "
     "else the game's GGF clock, else --level. The program ends when its input ends.",
     kNBoardOptionen, kNBoardBeispiele},
    {"analyze", AnalyseBefehl,
     "FILE.rev|TRANSCRIPT [--depth N] [--exact E] [--jobs J] [--levels] [--patterns FILE] [--book FILE]",
     "review of a whole game: each move's value, the best move, the loss",
     "Reviews a game file (.rev), a file of game text (a transcript, or the first game of a GGF file) or a "
     "transcript given as the argument: one line per entry with the move played and its value, the best move "
     "and its value, the loss and how it was searched (depth N or exact), all in discs from the mover's view; "
     "then the best move of an unfinished game's last position, the result, and each side's total and mean "
     "loss. A game that cannot be read gives exit status 1.\n\n"
     "The midgame is searched by the Expert search (the levels' search with --levels or without pattern "
     "weights); with --book the book's values stand where it knows every move of a position, measured from the "
     "start position's, which is a draw.",
     kAnalyseOptionen, kAnalyseBeispiele},
    {"help", HilfeBefehl, "[COMMAND]\n--man\n--bash-completion", "a command's help, the manual page, the completion",
     "Without COMMAND, the overview of all commands; with it, the command's synopsis, what it does, its options "
     "and examples (COMMAND --help shows the same).",
     kHilfeOptionen, kHilfeBeispiele},
};

}  // namespace

// A view and not a copy. The table has static storage, so pointers to its rows stay valid as long
// as the program runs. The span takes its length from the array, so a new row needs no count
// changed.
std::span<const TBefehl> Befehle() { return kBefehle; }

// The name must match whole and in the same case: gen finds gen and not gen-pattern, and ge finds
// nothing. The pointer leads into the table and must not be freed. Null means there is no such
// command: HilfeBefehl reports that as an error, AufrufHinweis falls back to a bare usage.
const TBefehl* BefehlSuchen(std::string_view name) {
  // By reference, because the row's address is returned; the address of a copy would be dead after
  // the loop.
  for (const TBefehl& b : kBefehle) {
    // The string_view on the left makes this compare the characters and the length; two plain char
    // pointers would only compare addresses.
    if (name == b.name) return &b;
  }
  return nullptr;
}

// Puts the command's name before each form and `zwischen` between two forms. For help and the
// separator of AufrufHinweis the lines are "help [COMMAND]", "     or help --man" and "     or
// help --bash-completion". Nothing is wrapped here, unlike in the help texts, so a long form stays
// on one line.
std::string AufrufZeilen(const TBefehl& befehl, const std::string& zwischen) {
  std::string zeilen;
  // `aufruf` must not be null here; a command without arguments has an empty string instead, as
  // tables does.
  std::string_view rest = befehl.aufruf;
  // `erste` lets the loop run once even for an empty synopsis, so tables still gives its name.
  // After that an empty rest ends it: a line end closing the synopsis adds no form here, while
  // AufrufFormen returns an empty one for it.
  for (bool erste = true; erste || !rest.empty(); erste = false) {
    // Without a further line end this is npos, and the substr below takes all of the rest, so the
    // last form needs no case of its own.
    const size_t ende = rest.find('\n');
    const std::string_view form = rest.substr(0, ende);
    // Put before the later forms rather than behind each one, so no separator is left over at the
    // end.
    if (!erste) zeilen += zwischen;
    zeilen += befehl.name;
    // The blank comes with the arguments, so a form without any leaves the bare name and a hint
    // reads "(usage: tables)".
    if (!form.empty()) {
      zeilen += ' ';
      zeilen += form;
    }
    // npos needs its own case: npos + 1 wraps to 0, substr(0) would give the same rest again and
    // the loop would not end. A line end as the last character is fine, since substr may start at
    // the length and gives an empty view.
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
  }
  return zeilen;
}

// The usage in brackets that goes behind an error message, as in HilfeBefehl. It is made from the
// same synopsis as the help, so a change to the table reaches both.
std::string AufrufHinweis(std::string_view name) {
  const TBefehl* befehl = BefehlSuchen(name);
  // A name without a row still gets a hint, the name and three dots, and the null pointer is not
  // followed below.
  if (befehl == nullptr) return "(usage: " + std::string(name) + " ...)";
  // After its line end the separator has 8 characters, as many as "(usage: ", so the names of all
  // forms stand in one column.
  return "(usage: " + AufrufZeilen(*befehl, "\n     or ") + ")";
}
