// Access to number values of the settings store by key and value name, for parts of the
// program that must not depend on where the settings live (tests pass a double).
#pragma once

#include <cstdint>
#include <string>

class TZahlEinstellungen {
 public:
  virtual ~TZahlEinstellungen() = default;
  virtual int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) = 0;
  virtual void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) = 0;
};
