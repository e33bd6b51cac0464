#include "tools/KonsolenBox.h"

#include <cstdio>
#include <utility>

TKonsolenBox::TKonsolenBox(std::string befehl, std::string datei) : befehl_(std::move(befehl)), datei_(std::move(datei)) {}

TBoxAntwort TKonsolenBox::Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol) {
  if (datei_.empty()) {
    std::fprintf(stderr, "orvandel-cli %s: %s\n", befehl_.c_str(), text.c_str());
  } else {
    std::fprintf(stderr, "orvandel-cli %s: %s: %s\n", befehl_.c_str(), datei_.c_str(), text.c_str());
  }
  return knoepfe == TBoxKnoepfe::JaNein ? TBoxAntwort::Nein : TBoxAntwort::Ok;
}
