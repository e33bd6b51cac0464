// Receiver of the search's report lines, in the order they are written.
#pragma once

#include <string>

class TMeldungsZiel {
 public:
  virtual ~TMeldungsZiel() = default;
  virtual void ZeileHinzufuegen(const std::string& zeile) = 0;
};
