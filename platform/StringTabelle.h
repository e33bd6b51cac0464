// The program's string table: every text the user reads, by number. A missing number
// yields "Resource %d not found." with the number, as the loader's 256-character buffer
// would receive it; texts longer than 255 characters are cut there.
#pragma once

#include <string>

// Numbers of the analysis report labels.
constexpr int kStrSpieler1 = 24602;          // "Player 1"
constexpr int kStrSpieler2 = 24603;          // "Player 2"
constexpr int kStrSucheStart = 24604;        // "Starting search"
constexpr int kStrAnfangsBewertung = 25002;  // "Initial evaluation"
constexpr int kStrRuheBewertung = 25003;     // "Quiet scene  eval."
constexpr int kStrMittelspielTiefe = 25004;  // "Midgame search, depth"
constexpr int kStrEndspielTiefe = 25005;     // "Endgame search, depth"
constexpr int kStrIntervall = 25006;         // "interval"
constexpr int kStrToleranz = 25007;          // "tolerance"
constexpr int kStrUnendlich = 25008;         // "inf"
constexpr int kStrSteine = 25009;            // "discs"
constexpr int kStrSieg = 25010;              // "Win"
constexpr int kStrRemis = 25011;             // "Draw"
constexpr int kStrNiederlage = 25012;        // "Loss"
constexpr int kStrBuch = 25013;              // "book"
constexpr int kStrNichtImBuch = 25014;       // "not in book"
constexpr int kStrAbbruch = 25015;           // "Abort by user"
constexpr int kStrBlaetter = 25016;          // "leafs,"
constexpr int kStrKnoten = 25017;            // "nodes,"
constexpr int kStrSumme = 25018;             // "total,"
constexpr int kStrProSekunde = 25019;        // "per second"
constexpr int kStrHashBelegung = 25020;      // "Usage of hash table"
constexpr int kStrEinzigerZug = 25021;       // "Only move"
constexpr int kStrZufallsZug = 25022;        // "Random move"
constexpr int kStrGewaehlterZug = 25023;     // "Move selected"
constexpr int kStrTrennlinie = 25024;        // "====================================="
constexpr int kStrPassen = 25025;            // "Orvandel passes ..."

// Numbers of the desktop program's texts.
constexpr int kStrSpaltenNr = 24010;          // "Nr."
constexpr int kStrSpaltenZug = 24011;         // "Move"
constexpr int kStrSpaltenZeit = 24012;        // "Time"
constexpr int kStrSpaltenGesamt = 24013;      // "Total"
constexpr int kStrPasst = 24016;              // "Passes"
constexpr int kStrEnde = 24018;               // "End"
constexpr int kStrGedruckt = 24019;           // "Game of Orvandel, printed: "
constexpr int kStrFeldTrennung = 23012;       // "Separation of squares"
constexpr int kStrKreuzFarbe = 23013;         // "Cross on non-empties"
constexpr int kStrHintergrund = 23014;        // "Background"
constexpr int kStrSeite = 24510;              // "Page"
constexpr int kStrDruckFehler = 24511;        // "The window could not be printed."
constexpr int kStrVorschau = 24512;           // "Print Preview"
constexpr int kStrSpeedbar = 24620;           // "Speedbar"
constexpr int kStrSpeicherWarnung = 25090;    // hash-table memory question
constexpr int kStrBrett = 32550;              // "Board"
constexpr int kStrBeendenFrage = 32555;       // "Exit Orvandel?"
constexpr int kStrProgramm = 32556;           // "Orvandel"
constexpr int kStrNotation = 32558;           // "Notation"
constexpr int kStrUhr = 32561;                // "Clock"
constexpr int kStrNeuesSpielFrage = 32562;    // "Setup new game?"
constexpr int kStrAnalyse = 32563;            // "Analysis"
constexpr int kStrLadenFrage = 32566;         // "Load another game?"
constexpr int kStrSpeichermangel = 32570;     // out-of-memory text
// Files: what a failed save says when the file could be opened but not written.
constexpr int kStrSpeichernFehler = 26200;    // "Cannot save file."
// The game's line in the status bar, the help window and its message (26250-26299).
constexpr int kStrGewinnt = 26250;               // "%s wins %d:%d"
constexpr int kStrUnentschieden = 26251;         // "Draw"
constexpr int kStrWeiterMitZugErlauben = 26252;  // "Game stopped: Allow move continues"
constexpr int kStrWeiterMitVor = 26253;          // "Game stopped: Step forward, then Allow move continues"
constexpr int kStrWeiterMitNeuemSpiel = 26254;   // "Game stopped: New game starts again"
constexpr int kStrHilfeTitel = 26255;            // "Orvandel - Help"
constexpr int kStrHilfeFehlt = 26256;            // "The help page %s cannot be opened."
// The hints of menu items and tool-bar buttons have the numbers of their commands
// (110 to 163, 201 to 205, 24310).

// Size of the loader's buffer, the terminating zero included.
constexpr int kStringPuffer = 256;

// The text with this number, or "Resource <nummer> not found.".
std::string LadeString(int nummer);

// Whether the table holds this number.
bool StringVorhanden(int nummer);
