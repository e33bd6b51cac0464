// Where the engine side of the NBoard protocol writes its answers: one line at a time,
// without the line end; each line reaches the peer before the call returns.
#pragma once

#include <string>

class TNBoardAusgabe {
 public:
  virtual ~TNBoardAusgabe() = default;
  virtual void Senden(const std::string& zeile) = 0;
};
