#include "tools/DatenDatei.h"

#include <filesystem>
#include <system_error>

#include "packaging/ProgrammInfo.h"

namespace {

bool IstDatei(const std::filesystem::path& p) {
  std::error_code fehler;
  return std::filesystem::is_regular_file(p, fehler);
}

}  // namespace

std::string DatenDatei(const std::string& name) {
  if (IstDatei(name)) return name;
  std::error_code fehler;
  const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (fehler) return name;
  for (const char* relativ : {ORVANDEL_DATEN_VON_SPIELEN, ORVANDEL_DATEN_VON_KOPIEN}) {
    const std::filesystem::path kandidat = (programm.parent_path() / relativ / name).lexically_normal();
    if (IstDatei(kandidat)) return kandidat.string();
  }
  return name;
}
