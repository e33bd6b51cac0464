// Move-by-move checks of the text readers.
#include "game/PartieAufbau.h"

#include "board/Konstanten.h"

TPartieAufbau::TPartieAufbau(TTextPartie& p) : partie(p), amZug(0) {
  stellung = p.StellungNach(p.zuege.size(), &amZug);
}

void TPartieAufbau::PassEinfuegen() {
  partie.zuege.push_back(TTextZug{amZug, -1, std::nullopt, std::nullopt});
  amZug = Gegner(amZug);
}

TFormatFehlerArt TPartieAufbau::Anhaengen(int32_t farbe, int32_t feld, std::optional<double> bewertung,
                                         std::optional<double> zeit) {
  if (amZug == 0) return TFormatFehlerArt::NachSpielende;
  const bool kannZiehen = stellung.HatZug(amZug);
  if (feld < 0) {
    // A written pass: of the side to move, and only when it has no move.
    if (farbe != 0 && farbe != amZug) return TFormatFehlerArt::FalscheFarbe;
    if (kannZiehen) return TFormatFehlerArt::FalscherPass;
    partie.zuege.push_back(TTextZug{amZug, -1, bewertung, zeit});
    amZug = Gegner(amZug);
    return TFormatFehlerArt::Keiner;
  }
  // A move of the other colour, or any move while the side to move has none: the side to
  // move passes first, unless it could move.
  const int32_t mover = farbe != 0 ? farbe : (kannZiehen ? amZug : Gegner(amZug));
  if (mover != amZug && kannZiehen) return TFormatFehlerArt::FalscheFarbe;
  if (feld >= kAnzahlFelder || !stellung.IstLegal(feld, mover)) return TFormatFehlerArt::IllegalerZug;
  if (mover != amZug) PassEinfuegen();
  stellung.ZugAusfuehren(TZug{mover, feld});
  partie.zuege.push_back(TTextZug{mover, feld, bewertung, zeit});
  amZug = Gegner(mover);
  if (!stellung.HatZug(amZug) && !stellung.HatZug(mover)) amZug = 0;
  return TFormatFehlerArt::Keiner;
}

void TPartieAufbau::Abschliessen() {
  if (amZug != 0 && !partie.zuege.empty() && !stellung.HatZug(amZug)) PassEinfuegen();
}
