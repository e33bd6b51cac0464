// Access to string values of the settings store by key and value name, for parts of the
// program that must not depend on where the settings live (tests pass a double).
#pragma once

#include <string>

class TTextEinstellungen {
 public:
  virtual ~TTextEinstellungen() = default;
  // The stored text if it is shorter than `groesse` characters, the empty string if it is
  // longer, `vorgabe` if there is none.
  virtual std::string LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                               int groesse) = 0;
  virtual void SchreibeText(const std::string& schluessel, const std::string& name, const std::string& text) = 0;
};
