// The program's string table: every text the user reads, by number. A missing number
// yields "Resource %d not found." with the number, as the loader's 256-character buffer
// would receive it; texts longer than 255 characters are cut there.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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
// Numbers of the game texts: the readers' messages, the Edit menu, its dialogs.
constexpr int kStrNurStandardStart = 26100;   // "Only games from the standard start position can be loaded."
constexpr int kStrKeinSpiel = 26101;          // "The text holds no game."
constexpr int kStrUnbekanntesFormat = 26102;  // "The text is neither a transcript, ..."
constexpr int kStrOrtZeile = 26103;           // "Line %1, column %2: "
constexpr int kStrOrtPartieZeile = 26104;     // "Game %1, line %2, column %3: "
constexpr int kStrOrtPartie = 26105;          // "Game %1: "
constexpr int kStrSchwarz = 26106;            // "Black"
constexpr int kStrWeiss = 26107;              // "White"
constexpr int kStrKeinZug = 26110;            // "'%1' is not a move."
constexpr int kStrIllegalerZug = 26111;       // "move %1 (%2) is not legal."
constexpr int kStrFalscherPass = 26112;       // "move %1 is a pass, but %2 can move."
constexpr int kStrNachSpielende = 26113;      // "move %1 (%2) comes after the end of the game."
constexpr int kStrFalscheFarbe = 26114;       // "move %1 (%2): %3 is to move."
constexpr int kStrBrettLaenge = 26115;        // "the board has only %1 squares; it needs 64."
constexpr int kStrBrettZeichen = 26116;       // "'%1' is not a square of the board ..."
constexpr int kStrSeiteFehlt = 26117;         // "the side to move (X or O) is missing after the board."
constexpr int kStrSeiteFalsch = 26118;        // "'%1' is not a side to move (X or O)."
constexpr int kStrTextNachSeite = 26119;      // "unexpected text after the side to move: '%1'."
constexpr int kStrGgfAnfang = 26120;          // "a GGF game must start with '(;', not '%1'."
constexpr int kStrGgfWertOffen = 26121;       // "the value of %1 has no closing ']'."
constexpr int kStrGgfEndeFehlt = 26122;       // "the game has no closing ';)'."
constexpr int kStrGgfEigenschaft = 26123;     // "'%1' is not a property name."
constexpr int kStrGgfKeinOthello = 26124;     // "GM[%1] is not an Othello game."
constexpr int kStrGgfTyp = 26125;             // "only standard 8x8 games can be read, not TY[%1]."
constexpr int kStrGgfBrett = 26126;           // "BO[%1] is not an 8x8 board with a side to move."
constexpr int kStrGgfZugWert = 26127;         // "'%1' is not a move (a square or PA, then /eval/time)."
constexpr int kStrZeitZuLang = 26128;         // "move %1 (%2): the times add up to more than 100 hours."
constexpr int kStrGespiegelt = 26130;         // White moved first: the transcript is mirrored
constexpr int kStrMenueBearbeiten = 26140;    // "&Edit"
constexpr int kStrMenueKopieren = 26141;      // "&Copy game\tCtrl+C"
constexpr int kStrMenueKopierenGgf = 26142;   // "Copy game as &GGF\tCtrl+Shift+C"
constexpr int kStrMenueKopierenBrett = 26143; // "Copy &position\tCtrl+Alt+C"
constexpr int kStrMenueEinfuegen = 26144;     // "&Paste game\tCtrl+V"
constexpr int kStrMenueImport = 26145;        // "&Import game...\tCtrl+I"
constexpr int kStrMenueExport = 26146;        // "E&xport game...\tCtrl+E"
constexpr int kStrFilterGgf = 26150;          // "GGF games"
constexpr int kStrFilterTranskript = 26151;   // "Transcripts"
constexpr int kStrFilterAlle = 26152;         // "All files"
constexpr int kStrNichtLesbar = 26155;        // "Cannot read the file %1."
constexpr int kStrNichtSchreibbar = 26156;    // "Cannot write the file %1."
constexpr int kStrPartieWaehlen = 26157;      // "Choose a game"
constexpr int kStrPartienInDatei = 26158;     // "There are %1 games. Load game:"
constexpr int kStrAblageLeer = 26159;         // "The clipboard holds no text."
constexpr int kStrPartieEintrag = 26160;      // "%1. %2 - %3 (%4) %5"
constexpr int kStrUnbekannt = 26161;          // "?"
constexpr int kStrKeineZuege = 26162;         // "The game has no moves, which no transcript can hold."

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
// Games from a set-up position, the dialog that sets one up, and the games a text with
// several cannot give (26300-26349).
constexpr int kStrAufstellungKeineDatei = 26300;   // a game file holds only the standard start
constexpr int kStrAufstellungSpeichernFrage = 26301;  // Save of a set-up game: export as GGF?
constexpr int kStrAufstellungTranskript = 26302;   // a transcript holds only the standard start
constexpr int kStrAufstellungAlsGgf = 26303;       // Copy game of a set-up game: copied as GGF
constexpr int kStrKeinZugMoeglich = 26304;         // "neither side can move in this position, ..."
constexpr int kStrAbgelehnteSpiele = 26305;        // "%1 of the %2 games cannot be read:"
constexpr int kStrAbgelehntWeitere = 26306;        // "... and %1 more."
constexpr int kStrMenueAufstellung = 26310;        // "Set &up position..."
constexpr int kStrAufstellungTitel = 26311;        // "Set up position"
constexpr int kStrAufstellungKlick = 26312;        // "A click puts:"
constexpr int kStrAufstellungWechsel = 26313;      // "&Next (empty, black, white)"
constexpr int kStrAufstellungSchwarz = 26314;      // "&Black"
constexpr int kStrAufstellungWeiss = 26315;        // "&White"
constexpr int kStrAufstellungLeer = 26316;         // "E&mpty"
constexpr int kStrAufstellungAmZug = 26317;        // "To move:"
constexpr int kStrAufstellungSchwarzAmZug = 26318; // "Blac&k"
constexpr int kStrAufstellungWeissAmZug = 26319;   // "W&hite"
constexpr int kStrAufstellungLeeren = 26320;       // "&Clear board"
constexpr int kStrAufstellungGrund = 26321;        // "&Start position"
constexpr int kStrAufstellungAktuell = 26322;      // "Current p&osition"
constexpr int kStrAufstellungEinfuegen = 26323;    // "&Paste board"
constexpr int kStrAufstellungStarten = 26324;      // "Start &game"
constexpr int kStrAufstellungZaehler = 26325;      // "Black %1, White %2, empty %3"
constexpr int kStrAufstellungSpielbar = 26326;     // "%1 to move."
constexpr int kStrAufstellungPass = 26327;         // "%1 has no move and passes: %2 moves first."
constexpr int kStrAufstellungKeinZug = 26328;      // "Neither side can move: no game can start here."
constexpr int kStrAufstellungTipp = 26329;         // how the board takes clicks
constexpr int kStrAufstellungKeinBrett = 26330;    // "The clipboard holds no board: ..."
constexpr int kStrDruckStart = 26331;              // "Set-up start: %1"
// The hints of menu items and tool-bar buttons have the numbers of their commands
// (110 to 163, 170 to 176, 180 to 187, 190 to 192, 201 to 205, 24310).
// The Window menu (26600-26619).
constexpr int kStrMenueFenster = 26600;          // "&Window"
constexpr int kStrMenueUeberlappend = 26601;     // "&Cascade"
constexpr int kStrMenueNebeneinander = 26602;    // "&Tile"
constexpr int kStrFensterZeigenTipp = 26603;     // "Brings this window to the front"
// The analysis options and the review window (26620-26699).
constexpr int kStrMenueAnalyseOptionen = 26620;   // "Analysis &options..."
constexpr int kStrAnalyseOptionenTitel = 26621;   // "Analysis options"
constexpr int kStrAnalyseOptionenWerte = 26622;   // "Move values on the board"
constexpr int kStrAnalyseOptionenAlle = 26623;    // "&Every legal move"
constexpr int kStrAnalyseOptionenBester = 26624;  // "The &best move only"
constexpr int kStrAnalyseOptionenBesteN = 26625;  // "&The best"
constexpr int kStrAnalyseOptionenZuege = 26626;   // "moves"
constexpr int kStrAnalyseOptionenNurMensch = 26627;  // "Only where a &human is to move"
constexpr int kStrAnalyseOptionenPruefung = 26628;   // "Game analysis"
constexpr int kStrAnalyseOptionenTiefe = 26629;      // "&Midgame depth:"
constexpr int kStrAnalyseOptionenExakt = 26630;      // "E&xact from:"
constexpr int kStrAnalyseOptionenLeer = 26631;       // " empty squares"
constexpr int kStrAnalyseOptionenVorgaben = 26632;   // "&Defaults"
constexpr int kStrAnalyseOptionenExpert = 26633;     // "Midgame values by the &Expert search"
constexpr int kStrMenuePruefung = 26640;             // "Game &review\tCtrl+Shift+R"
constexpr int kStrPruefungTitel = 26641;             // "Game review"
constexpr int kStrSpalteWert = 26642;                // "Value"
constexpr int kStrSpalteBester = 26643;              // "Best"
constexpr int kStrSpalteBesterWert = 26644;          // "Best value"
constexpr int kStrSpalteSuche = 26645;               // "Search"
constexpr int kStrPruefungSeite = 26646;             // "%1: total loss %2 discs, mean %3 per move (%4 moves)"
constexpr int kStrPruefungSeiteTeil = 26647;         // "... (%4 of %5 moves)"
constexpr int kStrPruefungSuche = 26648;             // "Depth %1, exact from %2 empty squares"
constexpr int kStrPruefungAbgebrochen = 26649;       // "Analysis cancelled: %1 of %2 positions valued."
constexpr int kStrPruefungLaeuftText = 26650;        // "Analysing: %1 of %2 positions valued."
constexpr int kStrGroessteVerluste = 26651;          // "Largest losses"
constexpr int kStrGraphUnvollstaendig = 26652;       // "Incomplete: %1 of %2 positions"
constexpr int kStrLeeresTranskript = 26660;          // no moves: an empty transcript was copied

// Numbers of the analysis's texts: the Analysis menu, the move values, the game analysis
// and the "Evaluation graph" window.
constexpr int kStrAnalyseMenue = 26000;          // "&Analysis"
constexpr int kStrMenueZugwerte = 26001;         // "&Show move values\tCtrl+M"
constexpr int kStrMenuePartieAnalyse = 26002;    // "Analyse &game\tCtrl+Shift+A"
constexpr int kStrMenueAnalyseAbbrechen = 26003; // "&Cancel game analysis"
constexpr int kStrMenueGraph = 26004;            // "Evaluation &graph\tCtrl+Shift+G"
constexpr int kStrZugwerteTiefe = 26010;         // "Move values: depth %d"
constexpr int kStrZugwerteExaktTeil = 26011;     // "Move values: %d of %d exact, depth %d"
constexpr int kStrZugwerteExakt = 26012;         // "Move values: exact"
constexpr int kStrZugwerteWarten = 26013;        // "Move values: waiting"
constexpr int kStrZugwertePause = 26014;         // "Move values: paused while Orvandel thinks"
constexpr int kStrZugwertePruefung = 26015;      // "Move values: paused for the game analysis"
constexpr int kStrPruefungFortschritt = 26020;   // "Game analysis: %v of %m"
constexpr int kStrPruefungAbbrechen = 26021;     // "Cancel"
constexpr int kStrPruefungAbbrechenTipp = 26022; // "Stop the analysis of the game"
constexpr int kStrGraphTitel = 26030;            // "Evaluation graph"
constexpr int kStrGraphLeer = 26031;             // "No game analysed yet: ..."
constexpr int kStrGraphVerlust = 26032;          // "Loss"
constexpr int kStrGraphZug = 26033;              // tool tip of a move
constexpr int kStrGraphEnde = 26034;             // tool tip of the last position
constexpr int kStrGraphExakt = 26035;            // "exact"
constexpr int kStrGraphTiefe = 26036;            // "depth %d"
constexpr int kStrGraphPass = 26037;             // tool tip of a pass
constexpr int kStrGraphVeraltet = 26038;         // "The game has changed since the analysis."
constexpr int kStrGraphAchse = 26039;            // "Discs for %s"
constexpr int kStrGraphSpielEnde = 26040;        // "End of the game: %s discs for %s"

// Size of the loader's buffer, the terminating zero included.
constexpr int kStringPuffer = 256;

// The text with this number, or "Resource <nummer> not found.".
std::string LadeString(int nummer);

// Whether the table holds this number.
bool StringVorhanden(int nummer);

// The text with this number, its "%1", "%2", ... replaced by the values in order.
std::string LadeString(int nummer, std::initializer_list<std::string_view> werte);
std::string LadeString(int nummer, const std::vector<std::string>& werte);
