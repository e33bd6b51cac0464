// The observer of the game record: the notation window. The record hands itself over
// when the window is attached and asks for a refresh after each of its changes.
#pragma once

class TPartie;

class TNotationsAnzeige {
 public:
  virtual ~TNotationsAnzeige() = default;
  // Rebuild the shown list from the record.
  virtual void Aktualisieren() = 0;
  // The observed record; the window rebuilds its list when it is not null.
  virtual void SetzePartie(TPartie* partie) = 0;
};
