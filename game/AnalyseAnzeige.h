// The analysis window as the game controller sees it: it shows the search's report
// lines one after the other and is emptied when a new game starts. Called on the
// user-interface thread only.
#pragma once

#include <string>

class TAnalyseAnzeige {
 public:
  virtual ~TAnalyseAnzeige() = default;
  // Appends one line at the end.
  virtual void ZeileHinzufuegen(const std::string& zeile) = 0;
  // Removes every line.
  virtual void Leeren() = 0;
};
