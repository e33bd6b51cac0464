// The start-up construction of all tables, in a fixed order of steps.
#include "eval/TabellenAufbau.h"

#include <cstdlib>

#include "board/BrettTabellen.h"
#include "board/Definition.h"
#include "board/Gebiet.h"
#include "eval/GebietsTypus.h"
#include "eval/LeerWerte.h"
#include "eval/Stufen.h"

namespace {

bool gGebaut = false;
int32_t gKonfigurationsZaehler = 0;
int32_t gWertZaehler = 0;

void Weiter(TFortschrittsAnzeige* a) {
  if (a != nullptr) a->NextStage();
}

void Prozent(TFortschrittsAnzeige* a, int p) {
  if (a != nullptr) a->SetStagePercent(p);
}

}  // namespace

bool TabellenGebaut() { return gGebaut; }
int32_t KonfigurationsFortschritt() { return gKonfigurationsZaehler; }
int32_t WertFortschritt() { return gWertZaehler; }

void TabellenAufbauen(TFortschrittsAnzeige* anzeige) {
  if (gGebaut) return;

  // 1. Square records.
  FelderDimensionieren();

  // 2. Region types.
  GebietsTypenAnlegen();

  // 3. Region records.
  Weiter(anzeige);
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const TGebietsTypus* typ = gGebietsTypen[kGebietsTypNummer[r]];
    gGebiete[r].Initialisieren(r, typ, typ->anzahlFelder);
  }
  Prozent(anzeige, 100);

  // 4. Square lists of the regions, region and digit lists of the squares.
  DefinitionEintragen();

  // 5. Configuration records: index, value record, row data and flip tables.
  Weiter(anzeige);
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    TGebiet& g = gGebiete[r];
    const int32_t versatz = g.Versatz();
    for (int32_t i = -versatz; i <= versatz; ++i) {
      ++gKonfigurationsZaehler;
      if (gKonfigurationsZaehler % 1000 == 0 && gKonfigurationsZaehler < kAnzahlLinienKonfigurationen + 1) {
        Prozent(anzeige, gKonfigurationsZaehler * 100 / kAnzahlLinienKonfigurationen);
      }
      TStatusInfo& info = *g.Konfiguration(i);
      info.index = i;
      info.wert = &gGebietsTypen[kGebietsTypNummer[r]]->Wert(std::abs(i));
      if (r < kAnzahlReihen) ReihenDatenBerechnen(r, info);
      if (r < kAnzahlLinien) DrehTabellenBerechnen(r, info);
    }
  }

  // 6. Stage table.
  StufenTabelleAufbauen();

  // 7. Value records.
  Weiter(anzeige);
  for (TGebietsTypus* typ : gGebietsTypen) {
    typ->WerteBerechnen([anzeige] {
      ++gWertZaehler;
      if (gWertZaehler % 1000 == 0) Prozent(anzeige, gWertZaehler * 100 / kAnzahlWerte);
    });
  }

  // 8. Values per empties count, read by the evaluation, and the move flags copied next to
  //    the line configurations.
  LeerWerteAufbauen();
  FlagsUebernehmen();

  // 9. Done.
  gGebaut = true;
}
