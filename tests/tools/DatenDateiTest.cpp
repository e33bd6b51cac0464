// orvandel-cli installed: the pattern weights come from the working folder, else from the
// installed data folder, seen from the program's own folder or from that of its copies.
#include <filesystem>
#include <string>

#include "packaging/ProgrammInfo.h"
#include "tools/CliOrdnerTest.h"

namespace {

constexpr const char* kMitte = "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X";

class DatenDateiTest : public TCliOrdnerTest {
 protected:
  // The program copied to FOLDER/orvandel-cli below the test's folder.
  std::string Einrichten(const std::string& programmOrdner) {
    const std::filesystem::path ziel = ordner / programmOrdner / "orvandel-cli";
    std::filesystem::create_directories(ziel.parent_path());
    std::filesystem::copy_file(Programm(), ziel);
    return ziel.string();
  }
  void GewichteInstallieren() {
    const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
    const std::filesystem::path daten = ordner / ORVANDEL_DATEN_ORDNER;
    std::filesystem::create_directories(daten);
    std::filesystem::copy_file(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat",
                               daten / "Patterns.dat");
  }
  static bool HatMusterZeile(const TCliLauf& lauf) {
    return lauf.ausgabe.find("pattern evaluation (side to move): ") != std::string::npos;
  }
};

TEST_F(DatenDateiTest, FindsTheInstalledWeightsFromTheProgramsAndTheCopiesFolder) {
  for (const char* programmOrdner : {ORVANDEL_SPIELE_ORDNER, ORVANDEL_KOPIEN_ORDNER}) {
    SCOPED_TRACE(programmOrdner);
    std::filesystem::remove_all(ordner);
    const std::string programm = Einrichten(programmOrdner);
    TCliOptionen optionen;
    optionen.programm = programm;
    const TCliLauf ohne = CliStarten({"eval", kMitte}, optionen);
    ASSERT_EQ(ohne.code, 0) << ohne.fehler;
    EXPECT_FALSE(HatMusterZeile(ohne)) << ohne.ausgabe;
    EXPECT_NE(ohne.fehler.find("cannot open the pattern weights 'Patterns.dat'"), std::string::npos) << ohne.fehler;

    GewichteInstallieren();
    const TCliLauf mit = CliStarten({"eval", kMitte}, optionen);
    ASSERT_EQ(mit.code, 0) << mit.fehler;
    EXPECT_TRUE(HatMusterZeile(mit)) << mit.ausgabe << mit.fehler;
    EXPECT_EQ(mit.fehler, "");
    // A file named on the command line is taken as named, with no second place to look.
    const TCliLauf genannt = CliStarten({"eval", kMitte, "--patterns", "Patterns.dat"}, optionen);
    EXPECT_FALSE(HatMusterZeile(genannt)) << genannt.ausgabe;
  }
}

}  // namespace
