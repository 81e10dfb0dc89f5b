// Picking the alignment of a road profile on the bend CLOTHLARCL draws, as a person may miss it:
// a pick beside the first clothoid that takes its annotation polygon (the layer
// "Infos_Alignements"), one that takes the leftover piece of tangent so that the rest of the
// road is refused; each is told on the command line, and UNDO takes each profile back.
// Expected lengths by hand: the leftover piece runs from the tangent point (716716.257,
// 5296716.257) to the crossing (718000, 5298000), 1283.743 x sqrt(2); the polygon from the
// tangent point along the tangent to the crossing of the end tangents (333.607), then to the
// clothoid's end (166.915).
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

class PointagesRoute : public ZurerevRun {};

// The road of the guide up to CLOTHLARCL, then CREERPROFIL with these picks for the first
// clothoid, the arc and the second clothoid.
std::string etude(const std::string& clothoide1) {
  return "TriangulFNXYZ\n" ZR_SOURCE_DIR "/examples/guide/leve.txt\n"
         "LINE\n710000,5290000\n718000,5298000\n728000,5292000\n\n"
         "CLOTHLARCL\n712000,5292000\n724000,5294400\ndlg set 1150 2000\ndlg focus 1137\ndlg set 1137 1000\n"
         "dlg focus 1150\ndlg ok\n"
         "CREERPROFIL\n2\nRoute\n712000,5292000\n" +
         clothoide1 + "\n718066.469,5297460.062\n719341.075,5297192.318\n726000,5293200\nQuitter\n1000\nExacte\n";
}

// Every line, in order, in the output.
void attendre(const std::string& sortie, std::initializer_list<const char*> lignes) {
  size_t depuis = 0;
  for (const char* ligne : lignes) {
    const size_t trouve = sortie.find(ligne, depuis);
    ASSERT_NE(trouve, std::string::npos) << ligne << "\n--- in ---\n" << sortie;
    depuis = trouve + 1;
  }
}

TEST_F(PointagesRoute, DoubtfulPicksAreToldAndUndoTakesTheProfileBack) {
  // Beside the clothoid, nearer its annotation polygon: the polygon is taken and said to be one.
  write("polygone.scr", etude("717018.06,5297003.35") +
                            "UNDO\n\nCHECKLIST\ndlg show\ndlg ok\nDLGPROFILS\n");
  // No profile left for DLGPROFILS: it gives up, the last line of the script.
  const Outcome polygone = zurerev("--script polygone.scr");
  ASSERT_EQ(polygone.status, 1) << polygone.out;
  EXPECT_NE(polygone.out.find("DLGPROFILS abandonnée : ** Pas de profils à gérer **"), std::string::npos) << polygone.out;
  attendre(polygone.out,
           {"\nAjouté : Droite, longueur 9498.222, calque 0.",
            "\nAjouté : Polyligne (2 segments), longueur 500.522, calque Infos_Alignements.",
            "\nAttention : le calque Infos_Alignements porte les annotations des clothoïdes, pas l'axe ;",
            "\nTracé en plan : 6 élément(s), longueur totale 22496.795.", "\nProfil Route créé : longueur 22496.795",
            // Undone: the profile goes with its markers.
            "\nAnnulé : CREERPROFIL", "Non\tProfil choisi", "\nPas de profils à gérer"});

  // On the tangent just past the tangent point: the leftover piece of tangent is taken, the
  // clothoid, the arc and the rest refused; the profile is kept, not called made. Typed as a
  // person types (a script would stop at the first refused pick).
  write("tangente.txt", etude("716834.20,5296834.20") + "UNDO\n\nDLGPROFILS\n");
  const Outcome tangente = zurerev("< tangente.txt");
  ASSERT_EQ(tangente.status, 0) << tangente.out;
  attendre(tangente.out, {"\nAjouté : Droite, longueur 9498.222, calque 0.", "\nAjouté : Droite, longueur 1815.487, calque 0.",
                          "\nElément refusé", "\nElément refusé", "\nElément refusé",
                          "\nTracé en plan : 2 élément(s), longueur totale 11313.708.",
                          "\nProfil Route gardé malgré 3 élément(s) refusé(s) : longueur 11313.708, 14 points cotés."
                          "\nVérifiez son tracé (DessinerAxe) : DefProfil le refait, DLGPROFILS supprime le profil.",
                          "\nAnnulé : CREERPROFIL", "\nPas de profils à gérer"});
  EXPECT_EQ(tangente.out.find("Route créé"), std::string::npos);

  // The same picks in a script stop at the first refused one.
  write("tangente.scr", etude("716834.20,5296834.20"));
  const Outcome script = zurerev("--script tangente.scr");
  EXPECT_EQ(script.status, 1);
  EXPECT_NE(script.out.find("réponse refusée: Elément refusé"), std::string::npos) << script.out;
}

}  // namespace
