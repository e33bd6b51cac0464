#include "ui/ProjectRCVersion.h"

#include "ui/VersionsDaten.h"

const TVersionsDatensatz* ProgrammVersionsDatensatz() {
  static const TVersionsDatensatz datensatz{ORVANDEL_VERSION_PRODUKTNAME, ORVANDEL_VERSION_PRODUKTVERSION,
                                            ORVANDEL_VERSION_COPYRIGHT, ORVANDEL_VERSION_HOMEPAGE,
                                            ORVANDEL_VERSION_SPECIALBUILD};
  return &datensatz;
}

TProjectRCVersion::TProjectRCVersion() : daten(ProgrammVersionsDatensatz()) {}

TProjectRCVersion::TProjectRCVersion(const TVersionsDatensatz* datensatz) : daten(datensatz) {}

bool TProjectRCVersion::Feld(const char* wert, const char*& text) {
  if (wert == nullptr || *wert == '\0') return false;
  text = wert;
  return true;
}
