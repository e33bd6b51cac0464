// The reader of the program's version record: product name, version, legal notice, home
// page and special-build text. The record is the one the build fills in; a reader can also
// be given another record, or none (a program without version data). A field that is
// null or empty is absent.
#pragma once

struct TVersionsDatensatz {
  const char* productName = nullptr;
  const char* productVersion = nullptr;
  const char* legalCopyright = nullptr;
  const char* homePage = nullptr;
  const char* specialBuild = nullptr;
};

// The record built into the program.
const TVersionsDatensatz* ProgrammVersionsDatensatz();

class TProjectRCVersion {
 public:
  // The program's own record.
  TProjectRCVersion();
  // Another record; null: no version data at all.
  explicit TProjectRCVersion(const TVersionsDatensatz* datensatz);

  // Each is true, with the text, when the version data exists and holds the field.
  bool ProductName(const char*& text) const { return Feld(daten ? daten->productName : nullptr, text); }
  bool ProductVersion(const char*& text) const { return Feld(daten ? daten->productVersion : nullptr, text); }
  bool LegalCopyright(const char*& text) const { return Feld(daten ? daten->legalCopyright : nullptr, text); }
  bool HomePage(const char*& text) const { return Feld(daten ? daten->homePage : nullptr, text); }
  bool SpecialBuild(const char*& text) const { return Feld(daten ? daten->specialBuild : nullptr, text); }

  bool HatVersionsdaten() const { return daten != nullptr; }

 private:
  static bool Feld(const char* wert, const char*& text);

  const TVersionsDatensatz* daten;
};
