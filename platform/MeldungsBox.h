// Message boxes with the caption "Orvandel": the desktop program shows them as dialogs,
// tests record them. Questions have no icon; errors are OK boxes.
#pragma once

#include <string>

enum class TBoxKnoepfe { Ok, JaNein, WiederholenAbbrechen };
enum class TBoxSymbol { Keines, Fehler, Warnung, Information, Frage };
enum class TBoxAntwort { Ok, Ja, Nein, Wiederholen, Abbrechen };

class TMeldungsBox {
 public:
  virtual ~TMeldungsBox() = default;
  virtual TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) = 0;
};

inline constexpr const char* kBoxTitel = "Orvandel";
