// "Charger" of the traverse dialogs: the whole file is read and looked at before the dialog
// changes; a file that is no observation file (binary, UTF-16, empty, without a station line)
// is refused with a message naming it, and what the dialog held stays. The copy of the report,
// and the altitude button of the placing settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Polygonales/CDlgPolygonale.h"
#include "CUndoMark.h"
#include "Polygonales/CDlgResultatsCalculs.h"
#include "Polygonales/commandesCalculs.h"
#include "Polygonales/miseEnPlaceStations.h"
#include "core/syserror.h"
#include "topo_fixture.h"

namespace {

// The traverse dialogs' reader of observation files, reached without showing a dialog.
class LecteurObs : public CDlgPolygonale {
 public:
  LecteurObs() : CDlgPolygonale(0, 0, nullptr) {}
  using CDlgPolygonale::lireFichierObs;
};

// The traverse dialogs' report window, opened on a page without the dialog.
class MontreRapport : public CDlgPolygonale {
 public:
  MontreRapport() : CDlgPolygonale(0, 0, nullptr) {}
  using CDlgPolygonale::montrerRapport;
};

// The report window's copy, reached without showing the window.
class CopieRapport : public CDlgResultatsCalculs {
 public:
  using CDlgResultatsCalculs::OnSauvegarder;
};

class ChargementObs : public SessionTopo {};

std::string utf16(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST_F(ChargementObs, AFileThatIsNoObservationFileChangesNothing) {
  const std::string ferme = "Angles: degres\nNom=\"ST1\" X= 1 Y= 2 Z= 3 Gis= 4\n\"B\"\t100\t50\t0\n";
  const std::string ouvert = "Depart=\"A\" X= 1 Y= 2 Z= 3 Gis= 4\nArrivee=\"Z\" X= 5 Y= 6 Z= 7 Gis= 8\n\"B\"\t100\t50\t0\n";
  struct Cas {
    const char* quoi;
    sortePolygonale sorte;
    std::string contenu;
    const char* message;  // part of the refusal; null when the file is taken
    const char* station = "";  // when taken: the start station read
    size_t rangees = 0;        // when taken: the rows read
    int unite = 2;             // when taken: the angle unit (2, radians, before the read)
  };
  const Cas cas[] = {
      {"a closed traverse's file", sortePolygonale::fermee, ferme, nullptr, "ST1", 1, 1},
      {"an open traverse's file", sortePolygonale::ouverte, ouvert, nullptr, "A", 1},
      {"a file holding only a station line", sortePolygonale::fermee, "Nom=\"ST1\" X= 1 Y= 2 Z= 3 Gis= 4", nullptr, "ST1",
       0},
      {"an empty file", sortePolygonale::fermee, "", "n'a aucune ligne de station (Nom=, Depart= ou Arrivee= suivi de"},
      {"rows without a station", sortePolygonale::fermee, "\"B\"\t100\t50\t0\n\"C\"\t100\t50\t0\n",
       "n'a aucune ligne de station"},
      // Without any station (its "Nom=" line names none of the open dialog's), with its unit and
      // its row.
      {"a closed traverse's file in the open dialog", sortePolygonale::ouverte, ferme, nullptr, "", 1, 1},
      {"rows without a station in the open dialog", sortePolygonale::ouverte, "Angles: degres\n\"B\"\t100\t50\t0\n",
       "n'a aucune ligne de station"},
      {"the same file in UTF-16", sortePolygonale::fermee, utf16(ferme), "ligne 1, des octets qui ne sont pas du texte"},
      {"a program", sortePolygonale::ouverte, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n", 11) + ouvert,
       "ligne 1, des octets qui ne sont pas du texte"},
      {"a NUL byte far into a sound file", sortePolygonale::fermee, ferme + std::string("\"C\"\t1\t2\0\t3\n", 11),
       "ligne 4, des octets qui ne sont pas du texte"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    dossier.ecrire("lu.obs", c.contenu);
    donneesObs d;
    d.unite = 2;
    d.numero = "AVANT";
    d.depart.nom = "AVANT";
    d.x = 9.0;
    d.lignes.push_back({"R", "1", "2", "3"});
    LecteurObs lecteur;
    if (c.message != nullptr) host.answer("dlg ok");
    const bool lu = lecteur.lireFichierObs((dossier.chemin() + "/lu.obs").c_str(), c.sorte, d);
    const std::vector<std::string> dits = messages();
    if (c.message == nullptr) {
      EXPECT_TRUE(lu);
      EXPECT_TRUE(dits.empty());
      EXPECT_EQ(c.sorte == sortePolygonale::fermee ? d.numero : d.depart.nom, c.station);
      EXPECT_EQ(d.lignes.size(), c.rangees);
      EXPECT_EQ(d.unite, c.unite);
      continue;
    }
    EXPECT_FALSE(lu);
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_NE(dits[0].find("lu.obs"), std::string::npos) << dits[0];
    EXPECT_NE(dits[0].find(c.message), std::string::npos) << dits[0];
    EXPECT_NE(dits[0].find("Rien n'est chargé."), std::string::npos) << dits[0];
    // Nothing the dialog held was touched.
    EXPECT_EQ(d.unite, 2);
    EXPECT_EQ(d.numero, "AVANT");
    EXPECT_EQ(d.depart.nom, "AVANT");
    EXPECT_EQ(d.x, 9.0);
    ASSERT_EQ(d.lignes.size(), 1u);
    EXPECT_EQ(d.lignes[0].nom, "R");
  }
}

// A copy of the report that cannot be made names where and the system's reason.
TEST_F(ChargementObs, AReportCopyThatFailsSaysWhy) {
  dossier.ecrire("rapport.html", "<html></html>");
  struct Cas {
    const char* quoi;
    std::string rapport, cible;
    int raison;
  };
  const Cas cas[] = {
      {"a folder that does not exist", "rapport.html", "absent/copie.html", ENOENT},
      {"a report that is gone", "parti.html", "copie.html", ENOENT},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CopieRapport fenetre;
    fenetre.fichier = (dossier.chemin() + "/" + c.rapport).c_str();
    host.answers({"dlg file " + dossier.chemin() + "/" + c.cible, "dlg ok"});
    fenetre.OnSauvegarder();
    const std::vector<std::string> dits = messages();
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_EQ(dits[0], "Le rapport n'a pu être copié dans " + dossier.chemin() + "/" + c.cible + " : " +
                           zr::systemErrorText(c.raison) + ".");
  }
  // A copy that can be made says nothing.
  CopieRapport fenetre;
  fenetre.fichier = (dossier.chemin() + "/rapport.html").c_str();
  host.answer("dlg file " + dossier.chemin() + "/copie.html");
  fenetre.OnSauvegarder();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(dossier.lire("copie.html"), "<html></html>");
}

// A report written to a temporary file for its window goes with the window; a page written where
// the person asked stays.
TEST_F(ChargementObs, TheTemporaryReportGoesWhenItsWindowCloses) {
  enregistrerModelesCalculs();
  const std::string temporaire = dossier.chemin() + "/tmp";
  std::filesystem::create_directory(temporaire);
  const char* ancien = std::getenv("TMPDIR");
  const std::string avant = ancien != nullptr ? ancien : "";
  setenv("TMPDIR", temporaire.c_str(), 1);
  CModuleResourceGuard ressources;
  MontreRapport dialogue;
  CHtmlDocument rapport;
  rapport.addBodyLine("<p>Erreur angulaire</p>");
  // The window shows the page: its copy is the page.
  host.answers({"click 1106", "file copie.html", "ok"});
  dialogue.montrerRapport(rapport);
  EXPECT_NE(dossier.lire("copie.html").find("<p>Erreur angulaire</p>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(temporaire));

  CHtmlDocument choisi;
  choisi.setFileName((dossier.chemin() + "/garde.html").c_str());
  host.answers({"ok"});
  dialogue.montrerRapport(choisi);
  EXPECT_TRUE(dossier.existe("garde.html"));
  if (ancien != nullptr) setenv("TMPDIR", avant.c_str(), 1);
  else unsetenv("TMPDIR");
}

// The placing settings' altitude button says what OK will do: "Ne pas placer les altitudes" at
// first; each click turns it over, its caption and the result following.
TEST_F(ChargementObs, TheAltitudeButtonSaysWhatWillHappen) {
  enregistrerModelesCalculs();
  struct Vue124 : CDlgParamsMiseEnPlace {
    BOOL OnInitDialog() override {
      const BOOL fait = CDlgParamsMiseEnPlace::OnInitDialog();
      noter();
      return fait;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override {
      const BOOL fait = CDlgParamsMiseEnPlace::OnCommand(wp, lp);
      if (IsWindow() && LOWORD(wp) == 1102 && HIWORD(wp) == BN_CLICKED) noter();
      return fait;
    }
    void noter() {
      CWnd* bouton = GetDlgItem(1102);
      legendes.push_back(bouton->GetWindowText() + (static_cast<CButton*>(bouton)->GetCheck() == BST_CHECKED ? " [x]" : " [ ]"));
    }
    std::vector<std::string> legendes;
  };
  CModuleResourceGuard ressources;
  for (int clics = 0; clics <= 2; ++clics) {
    SCOPED_TRACE(clics);
    Vue124 d;
    for (int i = 0; i < clics; ++i) host.answer("click 1102");
    host.answer("ok");
    ASSERT_EQ(d.DoModal(), IDOK);
    const std::vector<std::string> attendues = {"Ne pas placer les altitudes [ ]", "Placer les altitudes [x]",
                                                "Ne pas placer les altitudes [ ]"};
    EXPECT_EQ(d.legendes, std::vector<std::string>(attendues.begin(), attendues.begin() + clics + 1));
    EXPECT_EQ(d.placerAltitudes, clics % 2);
  }
  // What the traverse dialogs are given: placed after one click.
  int code = 0, altitudes = 0, mesuree = 0, compensee = 0;
  host.answers({"click 1102", "ok"});
  ASSERT_TRUE(demanderParamsMiseEnPlace(code, altitudes, mesuree, compensee));
  EXPECT_EQ(altitudes, 1);
  EXPECT_EQ(code, 100);
}

}  // namespace
