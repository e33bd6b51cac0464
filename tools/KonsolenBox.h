// The message box of the command-line commands: every text goes to standard error after the
// command's name (and the file's, where one is given); a question is answered No.
#pragma once

#include <string>

#include "platform/MeldungsBox.h"

class TKonsolenBox : public TMeldungsBox {
 public:
  explicit TKonsolenBox(std::string befehl, std::string datei = {});
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override;

 private:
  std::string befehl_;
  std::string datei_;
};
