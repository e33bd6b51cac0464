// The string table as one constant array sorted by number, searched by halving.
#include "platform/StringTabelle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

struct TStringEintrag {
  int nummer;
  std::string_view text;
};

// One row per text: number, text. Sorted by number (checked below).
constexpr std::array kStringTabelle = {
    TStringEintrag{110, "File-Operations"},
    TStringEintrag{111, "Load a previously saved game"},
    TStringEintrag{112, "Save actual game"},
    TStringEintrag{113, "Print current window"},
    TStringEintrag{114, "Change printer settings"},
    TStringEintrag{115, "Preview the print of current window"},
    TStringEintrag{120, "Game options"},
    TStringEintrag{121, "Setup of a new game"},
    TStringEintrag{122, "Select contrahents, levels and interaction with user"},
    TStringEintrag{123, "Enabels interaction of human or searching of Orvandel"},
    TStringEintrag{124, "Disabels interaction of human or searching of Orvandel"},
    TStringEintrag{125, "Forces Orvandel to move with best move found so far"},
    TStringEintrag{126, "Play next move on the board"},
    TStringEintrag{127, "Take back last move on the board"},
    TStringEintrag{128, "Setup start position on the board"},
    TStringEintrag{129, "Setup last position on the board"},
    TStringEintrag{130, "Stops clock without interuption of game"},
    TStringEintrag{131, "Restarts clock"},
    TStringEintrag{140, "Options"},
    TStringEintrag{141, "Colors and other options"},
    TStringEintrag{151, "Windows"},
    TStringEintrag{152, "Notation of the current game"},
    TStringEintrag{153, "Clock with consumed time"},
    TStringEintrag{154, "Analysis of Orvandel"},
    TStringEintrag{160, "Online help"},
    TStringEintrag{161, "Short description of the game, history, etc."},
    TStringEintrag{163, "Author, version, etc ..."},
    TStringEintrag{170, "Analysis of moves and games"},
    TStringEintrag{171, "Shows the value of every legal move on the board"},
    TStringEintrag{172, "Analyses every move of the game"},
    TStringEintrag{173, "Stops the analysis of the game"},
    TStringEintrag{174, "Evaluation of the game move by move, with the losses"},
    TStringEintrag{175, "Which move values the board shows, and how deep the game analysis searches"},
    TStringEintrag{176, "The analysed moves with their values and losses, each side's totals and the largest losses"},
    TStringEintrag{180, "Copy, paste, import and export games as text"},
    TStringEintrag{181, "Copy the moves up to the board's position as a transcript"},
    TStringEintrag{182, "Copy the game up to the board's position in GGF"},
    TStringEintrag{183, "Copy the board's position as a board text"},
    TStringEintrag{184, "Load the game, board or GGF game that the clipboard holds"},
    TStringEintrag{185, "Load a game from a GGF or transcript file"},
    TStringEintrag{186, "Save the game as a GGF or transcript file"},
    TStringEintrag{187, "Set up a position on a board of its own and start a game from it"},
    TStringEintrag{190, "Arrangement of the windows"},
    TStringEintrag{191, "Arranges the windows overlapping, one behind the other"},
    TStringEintrag{192, "Arranges the windows side by side"},
    TStringEintrag{201, "Setup of a new game"},
    TStringEintrag{202, "Play next move on the board"},
    TStringEintrag{203, "Take back last move on the board"},
    TStringEintrag{204, "Select contrahents, levels and interaction with user"},
    TStringEintrag{205, "Colors and other options"},
    TStringEintrag{kStrFeldTrennung, "Separation of squares"},
    TStringEintrag{kStrKreuzFarbe, "Cross on non-empties"},
    TStringEintrag{kStrHintergrund, "Background"},
    TStringEintrag{kStrSpaltenNr, "Nr."},
    TStringEintrag{kStrSpaltenZug, "Move"},
    TStringEintrag{kStrSpaltenZeit, "Time"},
    TStringEintrag{kStrSpaltenGesamt, "Total"},
    TStringEintrag{kStrPasst, "Passes"},
    TStringEintrag{kStrEnde, "End"},
    TStringEintrag{kStrGedruckt, "Game of Orvandel, printed: "},
    TStringEintrag{24310, "Exit Orvandel"},
    TStringEintrag{kStrSeite, "Page"},
    TStringEintrag{kStrDruckFehler, "The window could not be printed."},
    TStringEintrag{kStrVorschau, "Print Preview"},
    TStringEintrag{kStrSpieler1, "Player 1"},
    TStringEintrag{kStrSpieler2, "Player 2"},
    TStringEintrag{kStrSucheStart, "Starting search"},
    TStringEintrag{kStrSpeedbar, "Speedbar"},
    TStringEintrag{kStrAnfangsBewertung, "Initial evaluation"},
    TStringEintrag{kStrRuheBewertung, "Quiet scene  eval."},
    TStringEintrag{kStrMittelspielTiefe, "Midgame search, depth"},
    TStringEintrag{kStrEndspielTiefe, "Endgame search, depth"},
    TStringEintrag{kStrIntervall, "interval"},
    TStringEintrag{kStrToleranz, "tolerance"},
    TStringEintrag{kStrUnendlich, "inf"},
    TStringEintrag{kStrSteine, "discs"},
    TStringEintrag{kStrSieg, "Win"},
    TStringEintrag{kStrRemis, "Draw"},
    TStringEintrag{kStrNiederlage, "Loss"},
    TStringEintrag{kStrBuch, "book"},
    TStringEintrag{kStrNichtImBuch, "not in book"},
    TStringEintrag{kStrAbbruch, "Abort by user"},
    TStringEintrag{kStrBlaetter, "leafs,"},
    TStringEintrag{kStrKnoten, "nodes,"},
    TStringEintrag{kStrSumme, "total,"},
    TStringEintrag{kStrProSekunde, "per second"},
    TStringEintrag{kStrHashBelegung, "Usage of hash table"},
    TStringEintrag{kStrEinzigerZug, "Only move"},
    TStringEintrag{kStrZufallsZug, "Random move"},
    TStringEintrag{kStrGewaehlterZug, "Move selected"},
    TStringEintrag{kStrTrennlinie, "====================================="},
    TStringEintrag{kStrPassen, "Orvandel passes ..."},
    TStringEintrag{kStrSpeicherWarnung, "You will need at least %1.0f MB new memory for hash tables, available are (from %1.1f MB physical memory) only %1.1f MB. Do you want to continue?"},
    TStringEintrag{kStrAnalyseMenue, "&Analysis"},
    TStringEintrag{kStrMenueZugwerte, "&Show move values\tCtrl+M"},
    TStringEintrag{kStrMenuePartieAnalyse, "Analyse &game\tCtrl+Shift+A"},
    TStringEintrag{kStrMenueAnalyseAbbrechen, "&Cancel game analysis"},
    TStringEintrag{kStrMenueGraph, "Evaluation &graph\tCtrl+Shift+G"},
    TStringEintrag{kStrZugwerteTiefe, "Move values: depth %d"},
    TStringEintrag{kStrZugwerteExaktTeil, "Move values: %d of %d exact, depth %d"},
    TStringEintrag{kStrZugwerteExakt, "Move values: exact"},
    TStringEintrag{kStrZugwerteWarten, "Move values: waiting"},
    TStringEintrag{kStrZugwertePause, "Move values: paused while Orvandel thinks"},
    TStringEintrag{kStrZugwertePruefung, "Move values: paused for the game analysis"},
    TStringEintrag{kStrPruefungFortschritt, "Game analysis: %v of %m"},
    TStringEintrag{kStrPruefungAbbrechen, "Cancel"},
    TStringEintrag{kStrPruefungAbbrechenTipp, "Stop the analysis of the game"},
    TStringEintrag{kStrGraphTitel, "Evaluation graph"},
    TStringEintrag{kStrGraphLeer, "No game analysed yet. Choose Analyse game in the Analysis menu."},
    TStringEintrag{kStrGraphVerlust, "Loss"},
    TStringEintrag{kStrGraphZug, "%d. %s %s: %s, best %s %s, loss %s (%s)"},
    TStringEintrag{kStrGraphEnde, "End, %s to move: best %s %s (%s)"},
    TStringEintrag{kStrGraphExakt, "exact"},
    TStringEintrag{kStrGraphTiefe, "depth %d"},
    TStringEintrag{kStrGraphPass, "%d. %s passes"},
    TStringEintrag{kStrGraphVeraltet, "The game has changed since it was analysed."},
    TStringEintrag{kStrGraphAchse, "Discs for %s"},
    TStringEintrag{kStrGraphSpielEnde, "End of the game: %s discs for %s"},
    TStringEintrag{kStrNurStandardStart, "Only games from the standard start position can be loaded."},
    TStringEintrag{kStrKeinSpiel, "The text holds no game."},
    TStringEintrag{kStrUnbekanntesFormat, "The text is neither a transcript, a board nor a GGF game."},
    TStringEintrag{kStrOrtZeile, "Line %1, column %2: "},
    TStringEintrag{kStrOrtPartieZeile, "Game %1, line %2, column %3: "},
    TStringEintrag{kStrOrtPartie, "Game %1: "},
    TStringEintrag{kStrSchwarz, "Black"},
    TStringEintrag{kStrWeiss, "White"},
    TStringEintrag{kStrKeinZug, "'%1' is not a move."},
    TStringEintrag{kStrIllegalerZug, "move %1 (%2) is not legal."},
    TStringEintrag{kStrFalscherPass, "move %1 is a pass, but %2 can move."},
    TStringEintrag{kStrNachSpielende, "move %1 (%2) comes after the end of the game."},
    TStringEintrag{kStrFalscheFarbe, "move %1 (%2): %3 is to move."},
    TStringEintrag{kStrBrettLaenge, "the board has only %1 squares; it needs 64."},
    TStringEintrag{kStrBrettZeichen, "'%1' is not a square of the board (X, *, O, 0, - or .)."},
    TStringEintrag{kStrSeiteFehlt, "the side to move (X or O) is missing after the board."},
    TStringEintrag{kStrSeiteFalsch, "'%1' is not a side to move (X or O)."},
    TStringEintrag{kStrTextNachSeite, "unexpected text after the side to move: '%1'."},
    TStringEintrag{kStrGgfAnfang, "a GGF game must start with '(;', not '%1'."},
    TStringEintrag{kStrGgfWertOffen, "the value of %1 has no closing ']'."},
    TStringEintrag{kStrGgfEndeFehlt, "the game has no closing ';)'."},
    TStringEintrag{kStrGgfEigenschaft, "'%1' is not a property name."},
    TStringEintrag{kStrGgfKeinOthello, "GM[%1] is not an Othello game."},
    TStringEintrag{kStrGgfTyp, "only standard 8x8 games can be read, not TY[%1]."},
    TStringEintrag{kStrGgfBrett, "BO[%1] is not an 8x8 board with a side to move."},
    TStringEintrag{kStrGgfZugWert, "'%1' is not a move (a square or PA, then /eval/time)."},
    TStringEintrag{kStrZeitZuLang, "move %1 (%2): the times add up to more than 100 hours."},
    TStringEintrag{kStrGespiegelt, "White moved first: transcript mirrored (colours exchanged, rows reversed)."},
    TStringEintrag{kStrMenueBearbeiten, "&Edit"},
    TStringEintrag{kStrMenueKopieren, "&Copy game\tCtrl+C"},
    TStringEintrag{kStrMenueKopierenGgf, "Copy game as &GGF\tCtrl+Shift+C"},
    TStringEintrag{kStrMenueKopierenBrett, "Copy &position\tCtrl+Alt+C"},
    TStringEintrag{kStrMenueEinfuegen, "&Paste game\tCtrl+V"},
    TStringEintrag{kStrMenueImport, "&Import game...\tCtrl+I"},
    TStringEintrag{kStrMenueExport, "E&xport game...\tCtrl+E"},
    TStringEintrag{kStrFilterGgf, "GGF games"},
    TStringEintrag{kStrFilterTranskript, "Transcripts"},
    TStringEintrag{kStrFilterAlle, "All files"},
    TStringEintrag{kStrNichtLesbar, "Cannot read the file %1."},
    TStringEintrag{kStrNichtSchreibbar, "Cannot write the file %1."},
    TStringEintrag{kStrPartieWaehlen, "Choose a game"},
    TStringEintrag{kStrPartienInDatei, "There are %1 games. Load game:"},
    TStringEintrag{kStrAblageLeer, "The clipboard holds no text."},
    TStringEintrag{kStrPartieEintrag, "%1. %2 - %3 (%4) %5"},
    TStringEintrag{kStrUnbekannt, "?"},
    TStringEintrag{kStrKeineZuege, "The game has no moves, which no transcript can hold."},
    TStringEintrag{kStrSpeichernFehler, "Cannot save file."},
    TStringEintrag{kStrGewinnt, "%s wins %d:%d"},
    TStringEintrag{kStrUnentschieden, "Draw"},
    TStringEintrag{kStrWeiterMitZugErlauben, "Game stopped: Allow move continues"},
    TStringEintrag{kStrWeiterMitVor, "Game stopped: Step forward, then Allow move continues"},
    TStringEintrag{kStrWeiterMitNeuemSpiel, "Game stopped: New game starts again"},
    TStringEintrag{kStrHilfeTitel, "Orvandel - Help"},
    TStringEintrag{kStrHilfeFehlt, "The help page %s cannot be opened."},
    TStringEintrag{kStrAufstellungKeineDatei, "A game file holds only games from the standard start position; this game began from a set-up position."},
    TStringEintrag{kStrAufstellungSpeichernFrage, "This game began from a set-up position, which a game file cannot hold. Export it as GGF instead?"},
    TStringEintrag{kStrAufstellungTranskript, "This game began from a set-up position, which a transcript cannot hold. Export it as GGF instead."},
    TStringEintrag{kStrAufstellungAlsGgf, "A transcript cannot hold a game from a set-up position: the game was copied as GGF."},
    TStringEintrag{kStrKeinZugMoeglich, "neither side can move in this position, so no game can start from it."},
    TStringEintrag{kStrAbgelehnteSpiele, "%1 of the %2 games cannot be read:"},
    TStringEintrag{kStrAbgelehntWeitere, "... and %1 more."},
    TStringEintrag{kStrMenueAufstellung, "Set &up position..."},
    TStringEintrag{kStrAufstellungTitel, "Set up position"},
    TStringEintrag{kStrAufstellungKlick, "A click puts:"},
    TStringEintrag{kStrAufstellungWechsel, "&Next (empty, black, white)"},
    TStringEintrag{kStrAufstellungSchwarz, "&Black"},
    TStringEintrag{kStrAufstellungWeiss, "&White"},
    TStringEintrag{kStrAufstellungLeer, "E&mpty"},
    TStringEintrag{kStrAufstellungAmZug, "To move:"},
    TStringEintrag{kStrAufstellungSchwarzAmZug, "Blac&k"},
    TStringEintrag{kStrAufstellungWeissAmZug, "W&hite"},
    TStringEintrag{kStrAufstellungLeeren, "&Clear board"},
    TStringEintrag{kStrAufstellungGrund, "&Start position"},
    TStringEintrag{kStrAufstellungAktuell, "Current p&osition"},
    TStringEintrag{kStrAufstellungEinfuegen, "&Paste board"},
    TStringEintrag{kStrAufstellungStarten, "Start &game"},
    TStringEintrag{kStrAufstellungZaehler, "Black %1, White %2, empty %3"},
    TStringEintrag{kStrAufstellungSpielbar, "%1 to move."},
    TStringEintrag{kStrAufstellungPass, "%1 has no move and passes: %2 moves first."},
    TStringEintrag{kStrAufstellungKeinZug, "Neither side can move: no game can start from this position."},
    TStringEintrag{kStrAufstellungTipp, "Left button: put the chosen disc (drag for several squares); right button: empty the square."},
    TStringEintrag{kStrAufstellungKeinBrett, "The clipboard holds no board: %1"},
    TStringEintrag{kStrDruckStart, "Set-up start: %1"},
    TStringEintrag{kStrMenueFenster, "&Window"},
    TStringEintrag{kStrMenueUeberlappend, "&Cascade"},
    TStringEintrag{kStrMenueNebeneinander, "&Tile"},
    TStringEintrag{kStrFensterZeigenTipp, "Brings this window to the front"},
    TStringEintrag{kStrMenueAnalyseOptionen, "Analysis &options..."},
    TStringEintrag{kStrAnalyseOptionenTitel, "Analysis options"},
    TStringEintrag{kStrAnalyseOptionenWerte, "Move values on the board"},
    TStringEintrag{kStrAnalyseOptionenAlle, "&Every legal move"},
    TStringEintrag{kStrAnalyseOptionenBester, "The &best move only"},
    TStringEintrag{kStrAnalyseOptionenBesteN, "&The best"},
    TStringEintrag{kStrAnalyseOptionenZuege, "moves"},
    TStringEintrag{kStrAnalyseOptionenNurMensch, "Only where a &human is to move"},
    TStringEintrag{kStrAnalyseOptionenPruefung, "Game analysis"},
    TStringEintrag{kStrAnalyseOptionenTiefe, "&Midgame depth:"},
    TStringEintrag{kStrAnalyseOptionenExakt, "E&xact from:"},
    TStringEintrag{kStrAnalyseOptionenLeer, " empty squares"},
    TStringEintrag{kStrAnalyseOptionenVorgaben, "&Defaults"},
    TStringEintrag{kStrAnalyseOptionenExpert, "Midgame values by the &Expert search (else the levels' search)"},
    TStringEintrag{kStrMenuePruefung, "Game &review\tCtrl+Shift+R"},
    TStringEintrag{kStrPruefungTitel, "Game review"},
    TStringEintrag{kStrSpalteWert, "Value"},
    TStringEintrag{kStrSpalteBester, "Best"},
    TStringEintrag{kStrSpalteBesterWert, "Best value"},
    TStringEintrag{kStrSpalteSuche, "Search"},
    TStringEintrag{kStrPruefungSeite, "%1: total loss %2 discs, mean %3 per move (%4 moves)"},
    TStringEintrag{kStrPruefungSeiteTeil, "%1: total loss %2 discs, mean %3 per move (%4 of %5 moves)"},
    TStringEintrag{kStrPruefungSuche, "Depth %1, exact from %2 empty squares"},
    TStringEintrag{kStrPruefungAbgebrochen, "Analysis cancelled: %1 of %2 positions valued."},
    TStringEintrag{kStrPruefungLaeuftText, "Analysing: %1 of %2 positions valued."},
    TStringEintrag{kStrGroessteVerluste, "Largest losses"},
    TStringEintrag{kStrGraphUnvollstaendig, "Incomplete: %1 of %2 positions"},
    TStringEintrag{kStrLeeresTranskript, "No moves up to the board's position: an empty transcript was copied."},
    TStringEintrag{kStrBrett, "Board"},
    TStringEintrag{kStrBeendenFrage, "Exit Orvandel?"},
    TStringEintrag{kStrProgramm, "Orvandel"},
    TStringEintrag{kStrNotation, "Notation"},
    TStringEintrag{kStrUhr, "Clock"},
    TStringEintrag{kStrNeuesSpielFrage, "Setup new game?"},
    TStringEintrag{kStrAnalyse, "Analysis"},
    TStringEintrag{kStrLadenFrage, "Load another game?"},
    TStringEintrag{kStrSpeichermangel, "You need at least 16 MB (virtual, better physical) memory to use Orvandel. This does not include memory needed for hash tables. Please exit other programs."},
};

constexpr bool StrengSortiert() {
  for (size_t i = 1; i < kStringTabelle.size(); ++i) {
    if (kStringTabelle[i - 1].nummer >= kStringTabelle[i].nummer) return false;
  }
  return true;
}
static_assert(StrengSortiert(), "the string table must be sorted by number without duplicates");

const TStringEintrag* Finden(int nummer) {
  const auto it = std::lower_bound(kStringTabelle.begin(), kStringTabelle.end(), nummer,
                                   [](const TStringEintrag& e, int n) { return e.nummer < n; });
  if (it == kStringTabelle.end() || it->nummer != nummer) return nullptr;
  return &*it;
}

}  // namespace

std::string LadeString(int nummer) {
  const TStringEintrag* e = Finden(nummer);
  if (e == nullptr) {
    char puffer[kStringPuffer];
    std::snprintf(puffer, sizeof puffer, "Resource %d not found.", nummer);
    return puffer;
  }
  return std::string(e->text.substr(0, kStringPuffer - 1));
}

bool StringVorhanden(int nummer) { return Finden(nummer) != nullptr; }

namespace {

// `muster` with "%1" ... replaced by the `anzahl` values from `werte`.
std::string Einsetzen(const std::string& muster, const std::string_view* werte, size_t anzahl) {
  std::string text;
  for (size_t i = 0; i < muster.size(); ++i) {
    const size_t k = i + 1 < muster.size() ? static_cast<size_t>(muster[i + 1] - '1') : anzahl;
    if (muster[i] == '%' && k < anzahl) {
      text += werte[k];
      ++i;
    } else {
      text += muster[i];
    }
  }
  return text;
}

}  // namespace

std::string LadeString(int nummer, std::initializer_list<std::string_view> werte) {
  return Einsetzen(LadeString(nummer), werte.begin(), werte.size());
}

std::string LadeString(int nummer, const std::vector<std::string>& werte) {
  const std::vector<std::string_view> sichten(werte.begin(), werte.end());
  return Einsetzen(LadeString(nummer), sichten.data(), sichten.size());
}
