// A file opened for reading only when it is a regular file. A pipe, a device or a folder is
// refused at once: the open does not wait for a writer, and nothing is read from a source
// that may never end. Lines are read with a bound on their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class TOeffnenErgebnis {
  Geoeffnet,
  Fehlt,        // no such file (or a folder on the way is missing)
  KeineDatei,   // a folder, a pipe, a device or anything else that is not a regular file
  Unlesbar,     // there, but it cannot be opened (permissions, say)
};

enum class TZeilenErgebnis {
  Zeile,     // a line, without its line feed
  Ende,      // no more lines
  ZuLang,    // the line goes on beyond the bound; the file is not read further
  Fehler,    // a read error
};

class TLeseDatei {
 public:
  TLeseDatei() = default;
  ~TLeseDatei();
  TLeseDatei(const TLeseDatei&) = delete;
  TLeseDatei& operator=(const TLeseDatei&) = delete;

  TOeffnenErgebnis Oeffnen(const std::string& pfad);
  bool Offen() const { return fd_ >= 0; }
  // The size of the file when it was opened.
  int64_t Groesse() const { return groesse_; }

  // Up to `anzahl` bytes, fewer only at the end of the file; -1 on a read error.
  int64_t Lesen(void* ziel, size_t anzahl);
  // The next line, ended by a line feed or by the end of the file, of at most `grenze`
  // bytes. A last line without its line feed counts; an empty file has no line.
  TZeilenErgebnis ZeileLesen(std::string& zeile, size_t grenze);

 private:
  int fd_ = -1;
  int64_t groesse_ = 0;
  std::string puffer_;  // bytes read ahead by ZeileLesen
  size_t pufferPos_ = 0;
  bool ende_ = false;
};
