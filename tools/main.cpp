// orvandel-cli: the command-line program for the engine. The commands and their help are
// in tools/BefehlsTabelle.cpp.
#include <cstdio>
#include <string>

#include "platform/ProzessorKopie.h"
#include "tools/BefehlsHilfe.h"
#include "tools/BefehlsTabelle.h"

namespace {

bool HilfeWort(const std::string& wort) { return wort == "--help" || wort == "-h"; }

void Ausgeben(const std::string& text, FILE* ziel) { std::fwrite(text.data(), 1, text.size(), ziel); }

}  // namespace

int main(int argc, char** argv) {
#if defined(ORVANDEL_KOPIE_RELATIV)
  // Installed with its copy for x86-64-v3 processors: that copy runs where it can.
  ProzessorKopieStarten(ORVANDEL_KOPIE_RELATIV, argv);
#endif
  if (argc < 2) {
    Ausgeben(Uebersicht(), stderr);
    return kFehlerCode;
  }
  const std::string erstes = argv[1];
  if (HilfeWort(erstes)) {
    Ausgeben(Uebersicht(), stdout);
    return 0;
  }
  if (erstes == "--version") {
    Ausgeben(VersionsText(), stdout);
    return 0;
  }
  const TBefehl* befehl = BefehlSuchen(erstes);
  if (befehl == nullptr) {
    std::fprintf(stderr, "orvandel-cli: unknown %s '%s'; orvandel-cli help lists the commands\n",
                 erstes.size() > 1 && erstes[0] == '-' ? "option" : "command", erstes.c_str());
    return kFehlerCode;
  }
  const TArgumente argumente(argv + 2, argv + argc);
  for (const std::string& a : argumente) {
    if (HilfeWort(a)) {
      Ausgeben(BefehlsHilfe(*befehl), stdout);
      return 0;
    }
  }
  return befehl->ausfuehren(argumente);
}
