// The about box: texts from the version record, with fields missing and without any
// record, and its closing keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "UiTestHilfen.h"
#include "ui/ProjectRCVersion.h"
#include "ui/ReversiAboutDlg.h"
#include "ui/VersionsDaten.h"

namespace {

struct TTexte {
  const char* version;
  const char* copyright;
  const char* homepage;
  const char* special;
};

void TextePruefen(const TReversiAboutDlg& d, const TTexte& t) {
  EXPECT_EQ(d.Text(kIdVersion), QString::fromUtf8(t.version));
  EXPECT_EQ(d.Text(kIdCopyright), QString::fromUtf8(t.copyright));
  EXPECT_EQ(d.Text(kIdHomepage), QString::fromUtf8(t.homepage));
  EXPECT_EQ(d.Text(kIdSpecialBuild), QString::fromUtf8(t.special));
}

TEST(ReversiAboutDlgTest, TextsFollowTheFieldsThatExist) {
  const TVersionsDatensatz voll{"Orvandel", "2.7.1", "(c) the makers", "https://example.org/o", "test build"};
  const TVersionsDatensatz ohneSpecial{"Orvandel", "2.7.1", "(c) the makers", "https://example.org/o", nullptr};
  const TVersionsDatensatz leerSpecial{"Orvandel", "2.7.1", "(c) the makers", "https://example.org/o", ""};
  const TVersionsDatensatz ohneVersion{"Orvandel", nullptr, "(c) the makers", nullptr, nullptr};
  const TVersionsDatensatz ohneName{nullptr, "2.7.1", nullptr, "https://example.org/o", "x"};
  const TVersionsDatensatz leer{};
  const struct {
    const TVersionsDatensatz* datensatz;
    TTexte texte;
  } kFaelle[] = {
      {&voll, {"Orvandel Version 2.7.1", "(c) the makers", "https://example.org/o", "test build"}},
      {&ohneSpecial, {"Orvandel Version 2.7.1", "(c) the makers", "https://example.org/o", ""}},
      {&leerSpecial, {"Orvandel Version 2.7.1", "(c) the makers", "https://example.org/o", ""}},
      {&ohneVersion, {"Version", "(c) the makers", "Hompage", ""}},
      {&ohneName, {"Version", "Copyright", "https://example.org/o", "x"}},
      {&leer, {"Version", "Copyright", "Hompage", ""}},
      {nullptr, {"Version", "Copyright", "Hompage", ""}},
  };
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(f.texte.version);
    TReversiAboutDlg d(nullptr, f.datensatz);
    TextePruefen(d, f.texte);
  }
}

TEST(ReversiAboutDlgTest, ReaderReportsPresenceOfEachField) {
  const TVersionsDatensatz d{"A", "", nullptr, "H", "S"};
  const TProjectRCVersion r(&d);
  const char* text = nullptr;
  EXPECT_TRUE(r.HatVersionsdaten());
  ASSERT_TRUE(r.ProductName(text));
  EXPECT_STREQ(text, "A");
  EXPECT_FALSE(r.ProductVersion(text));
  EXPECT_FALSE(r.LegalCopyright(text));
  ASSERT_TRUE(r.HomePage(text));
  EXPECT_STREQ(text, "H");
  ASSERT_TRUE(r.SpecialBuild(text));
  EXPECT_STREQ(text, "S");
  const TProjectRCVersion ohne(nullptr);
  EXPECT_FALSE(ohne.HatVersionsdaten());
  for (auto feld : {&TProjectRCVersion::ProductName, &TProjectRCVersion::ProductVersion,
                    &TProjectRCVersion::LegalCopyright, &TProjectRCVersion::HomePage, &TProjectRCVersion::SpecialBuild})
    EXPECT_FALSE((ohne.*feld)(text));
}

TEST(ReversiAboutDlgTest, ProgramRecordCarriesTheBuildsVersion) {
  TProjectRCVersion r;
  const char* text = nullptr;
  ASSERT_TRUE(r.ProductName(text));
  EXPECT_STREQ(text, "Orvandel");
  ASSERT_TRUE(r.ProductVersion(text));
  EXPECT_STREQ(text, ORVANDEL_VERSION_PRODUKTVERSION);
  EXPECT_FALSE(std::string(text).empty());
  EXPECT_TRUE(r.LegalCopyright(text));
  // The home page is the build's; without one the field is absent and the line keeps its
  // resource text.
  const std::string homepage = ORVANDEL_VERSION_HOMEPAGE;
  EXPECT_EQ(r.HomePage(text), !homepage.empty());
  TReversiAboutDlg d(nullptr);
  EXPECT_EQ(d.Text(kIdVersion), QStringLiteral("Orvandel Version ") + ORVANDEL_VERSION_PRODUKTVERSION);
  EXPECT_EQ(d.Text(kIdHomepage), homepage.empty() ? QStringLiteral("Hompage") : QString::fromStdString(homepage));
  EXPECT_EQ(homepage.find("example"), std::string::npos);
  EXPECT_EQ(d.Text(kIdSpecialBuild), QString::fromUtf8(ORVANDEL_VERSION_SPECIALBUILD));
}

TEST(ReversiAboutDlgTest, CaptionStaticsIconAndButton) {
  TReversiAboutDlg d(nullptr, nullptr);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("\u00dcber Orvandel"));
  EXPECT_TRUE(d.isModal());
  EXPECT_EQ(d.size(), QSize(std::lround(204 * TReversiAboutDlg::kDluX), std::lround(73 * TReversiAboutDlg::kDluY)));
  const struct {
    int id;
    int x, y, b;
    Qt::Alignment horizontal;
  } kStatics[] = {{22001, 2, 18, 200, Qt::AlignHCenter},
                  {22002, 2, 31, 200, Qt::AlignHCenter},
                  {22003, 2, 43, 200, Qt::AlignHCenter},
                  {22004, 136, 55, 66, Qt::AlignRight}};
  for (const auto& s : kStatics) {
    SCOPED_TRACE(s.id);
    QLabel* l = d.Static(s.id);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(d.findChild<QLabel*>(QString::number(s.id)), l);
    EXPECT_EQ(l->geometry().topLeft(),
              QPoint(std::lround(s.x * TReversiAboutDlg::kDluX), std::lround(s.y * TReversiAboutDlg::kDluY)));
    EXPECT_EQ(l->width(), std::lround(s.b * TReversiAboutDlg::kDluX));
    EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, s.horizontal);
  }
  // The unnumbered title static.
  int titel = 0;
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->text() == "Orvandel" && l->objectName().isEmpty()) ++titel;
  EXPECT_EQ(titel, 1);
  auto* ok = d.findChild<QPushButton*>("1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_NE(d.findChild<QLabel*>("1003"), nullptr);
}

TEST(ReversiAboutDlgTest, LongTextsAreCutAtTheStaticsLimit) {
  const std::string lang(400, 'x');
  const TVersionsDatensatz d{"Orvandel", "1.0", lang.c_str(), nullptr, nullptr};
  TReversiAboutDlg dlg(nullptr, &d);
  EXPECT_EQ(dlg.Text(kIdCopyright), QString(255, 'x'));
}

TEST(ReversiAboutDlgTest, ClosesWithOkEnterAndEscapeAndChangesNothing) {
  const TVersionsDatensatz v{"Orvandel", "3.0", "C", "H", "S"};
  const struct {
    int art;
    QDialog::DialogCode ergebnis;
  } kFaelle[] = {{0, QDialog::Accepted}, {1, QDialog::Accepted}, {2, QDialog::Accepted}, {3, QDialog::Rejected}};
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(f.art);
    TReversiAboutDlg d(nullptr, &v);
    d.show();
    ASSERT_TRUE(d.isVisible());
    auto* ok = d.findChild<QPushButton*>("1");
    if (f.art == 0) QTest::mouseClick(ok, Qt::LeftButton);
    if (f.art == 1) QTest::keyClick(&d, Qt::Key_Return);
    if (f.art == 2) QTest::keyClick(&d, Qt::Key_Enter);
    if (f.art == 3) QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), f.ergebnis);
    TextePruefen(d, {"Orvandel Version 3.0", "C", "H", "S"});
  }
}

}  // namespace
