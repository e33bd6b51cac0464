// Ids of the menu and tool-bar commands; the hint of a command is the string of the
// same number.
#pragma once

// File.
constexpr int kBefehlLaden = 111;
constexpr int kBefehlSpeichern = 112;
constexpr int kBefehlDrucken = 113;
constexpr int kBefehlDruckerSetup = 114;
constexpr int kBefehlVorschau = 115;
constexpr int kBefehlBeenden = 24310;
// Game.
constexpr int kBefehlNeuesSpiel = 121;
constexpr int kBefehlStufen = 122;
constexpr int kBefehlZugErlauben = 123;
constexpr int kBefehlZugStoppen = 124;
constexpr int kBefehlZugErzwingen = 125;
constexpr int kBefehlVor = 126;
constexpr int kBefehlZurueck = 127;
constexpr int kBefehlAnfang = 128;
constexpr int kBefehlEnde = 129;
constexpr int kBefehlUhrStopp = 130;
constexpr int kBefehlUhrStart = 131;
// Options.
constexpr int kBefehlFarben = 141;
// View.
constexpr int kBefehlBrett = 151;
constexpr int kBefehlNotation = 152;
constexpr int kBefehlUhr = 153;
constexpr int kBefehlAnalyse = 154;
// Edit.
constexpr int kBefehlKopieren = 181;
constexpr int kBefehlKopierenGgf = 182;
constexpr int kBefehlKopierenBrett = 183;
constexpr int kBefehlEinfuegen = 184;
constexpr int kBefehlImportieren = 185;
constexpr int kBefehlExportieren = 186;
constexpr int kBefehlAufstellung = 187;
// Analysis.
constexpr int kBefehlZugwerte = 171;
constexpr int kBefehlPartieAnalysieren = 172;
constexpr int kBefehlAnalyseAbbrechen = 173;
constexpr int kBefehlBewertungsgraph = 174;
constexpr int kBefehlAnalyseOptionen = 175;
constexpr int kBefehlPruefungsliste = 176;
// Window.
constexpr int kBefehlUeberlappend = 191;
constexpr int kBefehlNebeneinander = 192;
// Help.
constexpr int kBefehlHilfe = 161;
constexpr int kBefehlAbout = 163;
