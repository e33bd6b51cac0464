// Writing a file so that it is either wholly replaced or left as it was: the new content
// goes into a temporary file in the target's folder, is flushed to the disk and only then
// renamed over the target. A write error leaves the target untouched and the temporary
// file removed; the message says what failed (for the user: "cannot write 'PATH': why").
#pragma once

#include <string>

class TDateiErsatz {
 public:
  explicit TDateiErsatz(std::string ziel);
  // Removes the temporary file unless it became the target.
  ~TDateiErsatz();
  TDateiErsatz(const TDateiErsatz&) = delete;
  TDateiErsatz& operator=(const TDateiErsatz&) = delete;

  // Creates the empty temporary file (with the permissions a new file gets).
  bool Anlegen(std::string& fehler);
  const std::string& TempPfad() const { return temp; }
  const std::string& Ziel() const { return ziel; }

  // Writes `inhalt` into the temporary file and flushes it to the disk.
  bool Schreiben(const std::string& inhalt, std::string& fehler);
  // For a temporary file that another writer filled: flushes it to the disk and checks
  // that it holds `groesse` bytes (a short write shows as a shorter file).
  bool Pruefen(size_t groesse, std::string& fehler);
  // Renames the temporary file over the target.
  bool Uebernehmen(std::string& fehler);

 private:
  bool Fehler(int nummer, std::string& fehler) const;

  std::string ziel;
  std::string temp;
  bool uebernommen = false;
};

// The whole content of a file; false with a message ("cannot read 'PATH': why").
bool DateiLesen(const std::string& pfad, std::string& inhalt, std::string& fehler);
