#include "ui/BearbeitenBefehle.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>
#include <cctype>

#include "board/Konstanten.h"
#include "game/BrettText.h"
#include "game/DateiDialog.h"
#include "game/Einstellungen.h"
#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/Spielleitung.h"
#include "game/TextFormat.h"
#include "game/Transkript.h"
#include "platform/AtomarSchreiben.h"
#include "platform/StringTabelle.h"
#include "ui/AufstellungsDialog.h"
#include "ui/Befehle.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"

namespace {

// The players' kinds and the place in the GGF: the program, or a human.
constexpr const char* kArtComputer = "Orvandel";
constexpr const char* kArtMensch = "Human";

// The folder of the last GGF or transcript file, beside the game files' "Partien".
constexpr const char* kSchluesselPfade = "Pfade";
constexpr const char* kNameTexte = "Partietexte";
constexpr const char* kNamePartien = "Partien";
constexpr size_t kOrdnerPuffer = 255;

// How long a note stays in the status bar.
constexpr int kHinweisMs = 10000;

TBearbeitenBefehle::TWahlHaken& WahlHaken() {
  static TBearbeitenBefehle::TWahlHaken haken;
  return haken;
}

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// "label|pattern|" pairs: GGF games, transcripts, all files.
std::string TextDateiFilter() {
  return LadeString(kStrFilterGgf) + " (*.ggf)|*.ggf|" + LadeString(kStrFilterTranskript) + " (*.txt)|*.txt|" +
         LadeString(kStrFilterAlle) + " (*.*)|*.*|";
}

bool EndetAuf(const std::string& pfad, const char* endung) {
  const std::string e = endung;
  if (pfad.size() < e.size()) return false;
  for (size_t i = 0; i < e.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(pfad[pfad.size() - e.size() + i])) != e[i]) return false;
  }
  return true;
}

}  // namespace

TBearbeitenBefehle::TBearbeitenBefehle(QWidget* b) : besitzer(b), dialog(b) {}

bool TBearbeitenBefehle::IstBearbeitenBefehl(int befehl) {
  return befehl >= kBefehlKopieren && befehl <= kBefehlAufstellung;
}

void TBearbeitenBefehle::WahlHakenSetzen(TWahlHaken haken) { WahlHaken() = std::move(haken); }

bool TBearbeitenBefehle::Erlaubt(int befehl) const {
  if (gSpielleitung == nullptr) return false;
  switch (befehl) {
    // Replacing the game waits, as loading does, while the computer thinks.
    case kBefehlEinfuegen:
    case kBefehlImportieren:
      return !gSpielleitung->ComputerDenkt();
    default: return true;
  }
}

void TBearbeitenBefehle::Ausfuehren(int befehl) {
  if (gSpielleitung == nullptr || !Erlaubt(befehl)) return;
  switch (befehl) {
    case kBefehlKopieren: {
      if (!gSpielleitung->Partie().IstStandardStart()) {
        // No transcript holds a set-up start: the game goes as GGF, and the status bar says so.
        Kopieren(GgfText());
        Hinweisen(Text(kStrAufstellungAlsGgf));
        break;
      }
      // Without a move up to the board the transcript is empty: it replaces what the
      // clipboard held all the same (no older game stays there to be pasted), and the
      // status bar says so.
      bool gespiegelt = false;
      const std::string text = TranskriptText(gespiegelt);
      Kopieren(text);
      if (text.empty()) {
        Hinweisen(Text(kStrLeeresTranskript));
      } else if (gespiegelt) {
        SpiegelungMelden();
      }
      break;
    }
    case kBefehlKopierenGgf: Kopieren(GgfText()); break;
    case kBefehlKopierenBrett: Kopieren(BrettText()); break;
    case kBefehlEinfuegen: Einfuegen(); break;
    case kBefehlImportieren: Importieren(); break;
    case kBefehlExportieren: Exportieren(); break;
    case kBefehlAufstellung: Aufstellen(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------
// Copying

TTextPartie TBearbeitenBefehle::AlsTextPartie(int32_t bis) const {
  const TSpielleitung& s = *gSpielleitung;
  TTextPartie partie = TextPartieAusPartie(s.Partie(), bis, s.ErsterZieher());
  partie.ort = kArtComputer;
  partie.datum = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + " GMT";
  partie.spielerSchwarz = s.Konfiguration().IstComputer(kFarbe1) ? kArtComputer : kArtMensch;
  partie.spielerWeiss = s.Konfiguration().IstComputer(kFarbe2) ? kArtComputer : kArtMensch;
  return partie;
}

std::string TBearbeitenBefehle::TranskriptText(bool& gespiegelt) const {
  std::string text;
  gespiegelt = false;
  TranskriptSchreiben(AlsTextPartie(gSpielleitung->Partie().Index()), text, gespiegelt);
  return text;
}

std::string TBearbeitenBefehle::GgfText() const { return GgfSchreiben(AlsTextPartie(gSpielleitung->Partie().Index())); }

int32_t TBearbeitenBefehle::BrettSeite() {
  const TSpielleitung& s = *gSpielleitung;
  const TPartie& p = s.Partie();
  // The side to move on the board: the one asked, else the record's; at the start the
  // first mover; after the end of a game the one that would have been next.
  int32_t farbe = s.AktiverSpieler();
  if (farbe == 0) farbe = p.AmZug();
  if (farbe == 0 && p.Index() == 0) farbe = p.Anzahl() > 0 ? p.Eintrag(1).farbe : s.ErsterZieher();
  if (farbe == 0) farbe = Gegner(p.Eintrag(p.Index()).farbe);
  return farbe == kFarbe2 ? kFarbe2 : kFarbe1;
}

std::string TBearbeitenBefehle::BrettText() const {
  return BrettTextSchreiben(gSpielleitung->Stellung(), BrettSeite());
}

void TBearbeitenBefehle::SpiegelungMelden() const { Hinweisen(Text(kStrGespiegelt)); }

void TBearbeitenBefehle::Hinweisen(const QString& text) const {
  if (auto* haupt = qobject_cast<QMainWindow*>(besitzer->window())) haupt->statusBar()->showMessage(text, kHinweisMs);
}

void TBearbeitenBefehle::Kopieren(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// ---------------------------------------------------------------------------------------
// Pasting and importing

void TBearbeitenBefehle::Melden(const std::string& text) const {
  TQtMeldungsBox::Anzeigen(besitzer, text, TBoxKnoepfe::Ok, TBoxSymbol::Keines);
}

int TBearbeitenBefehle::PartieWaehlen(const TGgfSammlung& sammlung) const {
  const std::vector<TTextPartie>& partien = sammlung.partien;
  if (partien.size() == 1) return 0;
  QStringList liste;
  const QString unbekannt = Text(kStrUnbekannt);
  const auto oder = [&](const std::string& wert) { return wert.empty() ? unbekannt : QString::fromStdString(wert); };
  for (size_t k = 0; k < partien.size(); ++k) {
    const TTextPartie& p = partien[k];
    // Each game keeps its number in the text, also where others before it were refused.
    const int32_t nummer = k < sammlung.nummern.size() ? sammlung.nummern[k] : static_cast<int32_t>(k + 1);
    liste << QString::fromStdString(LadeString(
        kStrPartieEintrag, {std::to_string(nummer), oder(p.spielerSchwarz).toStdString(),
                            oder(p.spielerWeiss).toStdString(), oder(p.ergebnis).toStdString(), p.datum}));
  }
  if (WahlHaken()) return WahlHaken()(liste);
  bool ok = false;
  const QString wahl = QInputDialog::getItem(
      besitzer, Text(kStrPartieWaehlen),
      QString::fromStdString(LadeString(kStrPartienInDatei, {std::to_string(partien.size())})), liste, 0, false, &ok);
  return ok ? static_cast<int>(liste.indexOf(wahl)) : -1;
}

bool TBearbeitenBefehle::Laden(const TTextPartie& partie) {
  TSpielleitung& s = *gSpielleitung;
  // 1. The whole game checked before anything is asked or changed.
  TPartie neu;
  TFormatFehler fehler;
  if (!PartieAusTextPartie(partie, neu, fehler)) {
    Melden(fehler.Text());
    return false;
  }
  // 2. The question of loading a game.
  if (s.LadenFragen() && !TQtMeldungsBox::Frage(besitzer, LadeString(kStrLadenFrage))) {
    return false;
  }
  // 3. A game without moves starts from its start with its side to move (a side to move
  //    without a move passes first); any other replaces the game in one step. Either is
  //    saved nowhere yet: loading another game asks first.
  const bool ohneZug =
      std::none_of(partie.zuege.begin(), partie.zuege.end(), [](const TTextZug& z) { return !z.IstPass(); });
  if (ohneZug) return s.StellungStarten(TStartStellung{partie.start, partie.amZug});
  return s.PartieErsetzen(neu);
}

bool TBearbeitenBefehle::TextLaden(const std::string& text) {
  TGgfSammlung sammlung;
  TTextFormat format;
  TFormatFehler fehler;
  if (!SpielTextSammlungLesen(text, sammlung, format, fehler)) {
    // Of several games, none could be read: each is named.
    Melden(sammlung.abgelehnt.size() > 1 ? AbgelehntText(sammlung) : fehler.Text());
    return false;
  }
  // The games that cannot be read are named before the others are offered.
  if (!sammlung.abgelehnt.empty()) Melden(AbgelehntText(sammlung));
  const int k = PartieWaehlen(sammlung);
  if (k < 0) return false;
  return Laden(sammlung.partien[static_cast<size_t>(k)]);
}

std::string TBearbeitenBefehle::AbgelehntText(const TGgfSammlung& sammlung) {
  // The first ones in full; a file of hundreds names the count of the rest.
  constexpr size_t kGenannt = 10;
  std::string text = LadeString(kStrAbgelehnteSpiele, {std::to_string(sammlung.abgelehnt.size()),
                                                       std::to_string(sammlung.Gesamt())});
  for (size_t i = 0; i < sammlung.abgelehnt.size() && i < kGenannt; ++i) {
    text += '\n';
    text += sammlung.abgelehnt[i].Text();
  }
  if (sammlung.abgelehnt.size() > kGenannt) {
    text += '\n';
    text += LadeString(kStrAbgelehntWeitere, {std::to_string(sammlung.abgelehnt.size() - kGenannt)});
  }
  return text;
}

// ---------------------------------------------------------------------------------------
// Setting up a position

void TBearbeitenBefehle::Aufstellen() {
  TSpielleitung& s = *gSpielleitung;
  // The dialog begins with the board's position and its side to move.
  TStartStellung aktuell;
  aktuell.felder = TStartStellung::BelegungVon(s.Stellung());
  aktuell.amZug = BrettSeite();
  TAufstellungsDialog dialog(besitzer, aktuell);
  if (dialog.exec() != QDialog::Accepted) return;
  // As New game asks while a game runs.
  if (s.SpielLaeuft() && !TQtMeldungsBox::Frage(besitzer, LadeString(kStrNeuesSpielFrage))) return;
  s.StellungStarten(dialog.Start());
}

void TBearbeitenBefehle::Einfuegen() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.trimmed().isEmpty()) {
    Melden(LadeString(kStrAblageLeer));
    return;
  }
  TextLaden(text.toStdString());
}

bool TBearbeitenBefehle::DialogAusfuehren(bool speichern, std::string& pfad) {
  TDateiDialogAnfrage anfrage;
  anfrage.speichern = speichern;
  anfrage.filter = TextDateiFilter();
  anfrage.filterNummer = 1;
  anfrage.startOrdner = LeseText(kSchluesselPfade, kNameTexte, "", kOrdnerPuffer);
  if (anfrage.startOrdner.empty()) anfrage.startOrdner = LeseText(kSchluesselPfade, kNamePartien, "", kOrdnerPuffer);
  anfrage.standardEndung = "ggf";
  anfrage.flags = speichern ? kSpeicherDialogFlags : kLadeDialogFlags;
  if (!dialog.Ausfuehren(anfrage, pfad)) return false;
  SchreibeText(kSchluesselPfade, kNameTexte, OrdnerTeil(pfad));
  return true;
}

void TBearbeitenBefehle::Importieren() {
  std::string pfad;
  if (!DialogAusfuehren(false, pfad)) return;
  std::string text, grund;
  if (!TextDateiLesen(pfad, text, grund)) {
    Melden(LadeString(kStrNichtLesbar, {pfad}));
    return;
  }
  TextLaden(text);
}

void TBearbeitenBefehle::Exportieren() {
  std::string pfad;
  if (!DialogAusfuehren(true, pfad)) return;
  // The whole game, as saving keeps it; a ".txt" name gets the transcript.
  const TTextPartie partie = AlsTextPartie(gSpielleitung->Partie().Anzahl());
  std::string text;
  bool gespiegelt = false;
  if (EndetAuf(pfad, ".txt")) {
    if (!partie.IstStandardStart()) {
      Melden(LadeString(kStrAufstellungTranskript));
      return;
    }
    TranskriptSchreiben(partie, text, gespiegelt);
    if (text.empty()) {
      Melden(LadeString(kStrKeineZuege));
      return;
    }
  } else {
    text = GgfSchreiben(partie);
  }
  text += '\n';
  if (AtomarSchreiben(pfad, text) != TSchreibErgebnis::Geschrieben) {
    Melden(LadeString(kStrNichtSchreibbar, {pfad}));
    return;
  }
  if (gespiegelt) SpiegelungMelden();
}
