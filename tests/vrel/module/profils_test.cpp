// The profile functions of the terrain plug-in as the host drives them: creating a profile from a
// picked line (its refusals change nothing), its stations, labels and plan markers, the numbering
// dialogs relabelling the markers, choosing a profile from the drawing, sampling the reference
// terrain again (its model kept, or gone and replaced only with the person's word), the profiles
// dialog, the zoom on an alignment, and the checklist.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "Donnees/donneesDessin.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "outils_module.h"
#include "outils_terrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "profils_fixture.h"

namespace {

TEST_F(Profils, CreatingSamplesPlacesLabelsAndMarks) {
  creer("P1");
  ASSERT_EQ(profils().nbProfils(), 1);
  const profilTravail& p = *profils().getProfilCourant();
  EXPECT_EQ(p.getNom(), "P1");
  ASSERT_EQ(p.nbElevationsTn(), 1);
  const axeElevation& tn = *p.getElevationTn(0);
  ASSERT_EQ(tn.nbElements(), 1);
  EXPECT_NEAR(tn.getElement(0)->getZDebut(), 100.0, 1e-9);
  EXPECT_NEAR(tn.getElement(0)->getZFin(), 101.0, 1e-9);
  ASSERT_EQ(p.getPointsCotes().nombre(), 11);
  std::vector<std::string> attendus;
  for (int i = 1; i <= 11; ++i) attendus.push_back(std::to_string(i));
  EXPECT_EQ(textesReperes(p), attendus);
  // Markers: a line and a text per station, all in the profile's group.
  AcDbGroup* groupe = nullptr;
  AcDbDictionary* groupes = nullptr;
  ASSERT_EQ(host.database()->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  AcDbObjectId idGroupe;
  EXPECT_EQ(groupes->getAt(("ZUREREV-GROUP-" + std::to_string(p.getId().getValue())).c_str(), idGroupe), Acad::eOk);
  groupes->close();
  ASSERT_EQ(acdbOpenObject(groupe, idGroupe, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(groupe->numEntities(), 22u);
  groupe->close();

  // The profile's own settings relabel its markers; a marker whose text is gone gets a new one.
  const std::vector<AcDbObjectId> textes = entitesDe<AcDbText>(host.database());
  {
    AcDbObjectPointer<AcDbText> t(textes[3], AcDb::kForWrite);
    t->erase();
  }
  host.answers({"dlg set 1085 S", "dlg ok"});
  ASSERT_TRUE(host.command("EDITNUMEROT")) << host.lastError();
  std::vector<std::string> prefixes;
  for (int i = 1; i <= 11; ++i) prefixes.push_back(std::string("S").append(std::to_string(i)));
  std::vector<std::string> lus = textesReperes(p);
  std::sort(lus.begin(), lus.end());
  std::sort(prefixes.begin(), prefixes.end());
  EXPECT_EQ(lus, prefixes);
  // The drawing's settings reach only profiles made afterwards.
  host.answers({"dlg set 1091 DA", "dlg ok"});
  ASSERT_TRUE(host.command("MDLNUMEROT"));
  EXPECT_EQ(parametresNumerotation::lirePrefixe(p.getPointsCotes().params.prefixeDebutArc), "OC");
  EXPECT_EQ(parametresNumerotation::lirePrefixe(donnees().numerotation.prefixeDebutArc), "DA");
}

TEST_F(Profils, NumberingDialogEnablesItsGroupsChecksAndCuts) {
  host.answers({"dlg check 1101 0", "dlg show", "dlg check 1100 0", "dlg show", "dlg check 1100 1", "dlg check 1101 1",
                "dlg set 1085 ABCDEFGHIJKL", "dlg set 1303 0", "dlg ok", "dlg ok", "dlg set 1303 4", "dlg set 1098 1000",
                "dlg ok"});
  // The line reports the refused value (a script would stop there).
  EXPECT_FALSE(host.command("MDLNUMEROT"));
  EXPECT_EQ(host.lastError(),
            "réponse refusée: Num 1ère clothoide (1303) : Entrez un nombre entier compris entre 1 et 1000000.");
  const std::string s = host.takeOutput();
  // Arcs apart off: the arc and clothoid fields off; sequential off: the prefix, numbers, arc
  // fields and the arcs box off, the clothoid fields left as they were.
  const size_t premier = s.find("=== Numérotation ==="), second = s.find("=== Numérotation ===", premier + 1);
  ASSERT_NE(second, std::string::npos) << s;
  const std::string a = s.substr(premier, second - premier), b = s.substr(second);
  EXPECT_NE(a.find("[1085] champ \"\"\n"), std::string::npos) << a;
  EXPECT_NE(a.find("[1303] champ \"1\" (désactivé)"), std::string::npos) << a;
  EXPECT_NE(b.find("[1085] champ \"\" (désactivé)"), std::string::npos) << b;
  EXPECT_NE(b.find("[1101] case [ ] \"Numéroter les arcs et clothoides séparèment\" (désactivé)"), std::string::npos) << b;
  EXPECT_NE(b.find("[1303] champ \"1\" (désactivé)"), std::string::npos) << b;
  EXPECT_EQ(host.messageBoxTexts().size(), 1u);
  const parametresNumerotation& p = donnees().numerotation;
  const int clothoide = p.numeroPremiereClothoide;
  const double origine = p.origine;
  EXPECT_EQ(parametresNumerotation::lirePrefixe(p.prefixeGeneral), "ABCDEFGHI");
  EXPECT_EQ(clothoide, 4);
  EXPECT_EQ(origine, 1000.0);
  EXPECT_EQ(p.arcsSepares, 1);
  EXPECT_EQ(p.numerotationSequentielle, 1);
  // Cancel changes nothing.
  host.answers({"dlg set 1085 Z", "dlg cancel"});
  ASSERT_TRUE(host.command("MDLNUMEROT"));
  EXPECT_EQ(parametresNumerotation::lirePrefixe(donnees().numerotation.prefixeGeneral), "ABCDEFGHI");
}

TEST_F(Profils, RefusedAnswersCreateNothing) {
  creer("Premier");
  const profilTravail* premier = profils().getProfilCourant();
  // A third type ends before the name; an empty name; a builder cancelled.
  const std::vector<std::vector<std::string>> cas = {{"3"}, {"1", ""}, {"2", "Route", "*cancel*"}};
  for (const auto& reponses : cas) {
    for (const std::string& r : reponses) host.answer(r);
    host.takeOutput();
    ASSERT_TRUE(host.command("CREERPROFIL"));
    EXPECT_EQ(host.pendingAnswers(), 0u);
    if (reponses.size() == 1) {
      EXPECT_EQ(host.takeOutput().find("Nom du profil"), std::string::npos);
    }
    EXPECT_EQ(profils().nbProfils(), 1);
    EXPECT_EQ(profils().getProfilCourant(), premier);
  }
  // Enter at the spacing keeps the stations the profile had (none goes before both answers), and
  // says so.
  const int avant = profils().getProfilCourant()->getPointsCotes().nombre();
  ASSERT_GT(avant, 0);
  host.answers({""});
  host.takeOutput();
  ASSERT_TRUE(host.command("FindPtrav"));
  EXPECT_EQ(profils().getProfilCourant()->getPointsCotes().nombre(), avant);
  EXPECT_NE(host.takeOutput().find("\nPoints cotés inchangés : " + std::to_string(avant) + "."), std::string::npos);
  // A spacing of nothing, here far too small for the length, is asked again; the line reports
  // the refusal (a script would stop there).
  host.answers({"0.0000001", "25", "E"});
  EXPECT_FALSE(host.command("FindPtrav"));
  EXPECT_EQ(host.lastError(),
            "réponse refusée: La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100.");
  EXPECT_NE(host.takeOutput().find("\nLa distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."),
            std::string::npos);
  EXPECT_EQ(profils().getProfilCourant()->getPointsCotes().nombre(), 5);
}

TEST_F(Profils, APickRefusedIsToldNotMade) {
  // The far line touches nothing: the profile keeps the first line only and is not "créé".
  ligne(0, 30, 100, 30);
  host.takeOutput();
  host.answers({"1", "Bis", "50,0", "50,30", "Q", "10", ""});
  // The line reports the refused pick (a script would stop there); the command goes on, as for
  // a person.
  EXPECT_FALSE(host.command("CREERPROFIL"));
  EXPECT_EQ(host.lastError().rfind("réponse refusée: Elément refusé", 0), 0u) << host.lastError();
  EXPECT_EQ(host.pendingAnswers(), 0u);
  const std::string sortie = host.takeOutput();
  EXPECT_EQ(sortie.find("Bis créé"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nTracé en plan : 1 élément(s), longueur totale 100.000."), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nProfil Bis gardé malgré 1 élément(s) refusé(s) : longueur 100.000, 11 points cotés."
                        "\nVérifiez son tracé (DessinerAxe) : DefProfil le refait, DLGPROFILS supprime le profil."),
            std::string::npos)
      << sortie;
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_EQ(profils().getProfilCourant()->getNom(), "Bis");
}

TEST_F(Profils, UndoTakesTheProfileBackWithItsMarkers) {
  creer("P1");
  const size_t textesP1 = entitesDe<AcDbText>(host.database()).size();
  creer("P2");
  ASSERT_EQ(profils().nbProfils(), 2);
  host.answers({""});
  ASSERT_TRUE(host.command("UNDO")) << host.lastError();
  EXPECT_EQ(entitesDe<AcDbText>(host.database()).size(), textesP1);
  // The next call of the plug-in finds the list as it was before: P1 alone, current, whole.
  host.answers({"dlg show", "dlg ok"});
  host.takeOutput();
  ASSERT_TRUE(host.command("DLGPROFILS"));
  const std::string liste = host.takeOutput();
  EXPECT_NE(liste.find("P1"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("P2"), std::string::npos) << liste;
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_EQ(profils().getProfilCourant()->getNom(), "P1");
  EXPECT_EQ(profils().getProfilCourant()->getPointsCotes().nombre(), 11);

  // Two steps back at once: none is left; a profile made afterwards stays through calls that
  // change nothing (the dialog closed as it opened).
  creer("P3");
  host.answers({"2"});
  ASSERT_TRUE(host.command("UNDO")) << host.lastError();
  EXPECT_FALSE(host.command("DLGPROFILS"));  // no profile: it gives up
  EXPECT_EQ(host.alerts().back(), "\nPas de profils à gérer");
  EXPECT_EQ(profils().nbProfils(), 0);
  creer("P4");
  host.answers({"dlg ok"});
  ASSERT_TRUE(host.command("DLGPROFILS"));
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_EQ(profils().getProfilCourant()->getNom(), "P4");
}

TEST_F(Profils, ChoosingFromTheDrawing) {
  creer("P1");
  ligne(0, -40, 100, -40);
  creer("P2", "50,-40");
  ASSERT_EQ(profils().indiceCourant, 1);
  // A marker of P1 (its line across the alignment at 30), then the alignment line of P2.
  host.answers({"30,10"});
  ASSERT_TRUE(host.command("CHOISIRPROFIL"));
  EXPECT_EQ(profils().indiceCourant, 0);
  EXPECT_NE(host.takeOutput().find("\nProfil choisi: P1  Longueur = 100.0000, Nombre de points cotés= 11"),
            std::string::npos);
  host.answers({"75,-40"});
  ASSERT_TRUE(host.command("CHOISIRPROFIL"));
  EXPECT_EQ(profils().indiceCourant, 1);
  // A line under no alignment, and a marker whose profile is no longer in the list: nothing
  // chosen, each gives up.
  ligne(0, 30, 100, 35);
  host.answers({"50,32.5"});
  EXPECT_FALSE(host.command("CHOISIRPROFIL"));
  profils().supprimerProfil(0);
  host.answers({"30,10"});
  EXPECT_FALSE(host.command("CHOISIRPROFIL"));
  EXPECT_NE(host.lastError().find("CHOISIRPROFIL abandonnée : "), std::string::npos) << host.lastError();
  const std::string echec = "\nEchec, \nessayez de charger le fichier projet contenant ce profil,\nOu recommencez ";
  EXPECT_EQ(host.alerts(), (std::vector<std::string>{echec, echec}));
  EXPECT_EQ(profils().indiceCourant, 0);
}

TEST_F(Profils, SamplingAgainKeepsOrReplacesTheReferenceTerrain) {
  creer("P1");
  profilTravail& p = *profils().getProfilCourant();
  const identifiant reference = donnees().modeles.getModele(0)->id();
  // Another model current: the reference terrain is sampled without a question.
  host.answers({"dlg set 1237 x", "dlg click 1234", "dlg ok"});
  ASSERT_TRUE(host.command("GERERMNT"));
  donnees().modeles.indiceCourant = 1;
  p.modifierElevationTn(0)->vider();
  ASSERT_TRUE(host.command("PrelevAltis"));
  EXPECT_EQ(p.getElevationTn(0)->nbElements(), 1);
  EXPECT_TRUE(host.messageBoxTexts().empty());
  EXPECT_EQ(p.getElevationTn(0)->getIdentifiant(), reference);

  // The reference deleted: replaced by the current model only on OK.
  elementACalculer surface;
  surface.idDessus = reference;
  etudeModifiable(p)->modifierSurfaces().Add(surface);
  donnees().modeles.supprimer(0);
  donnees().modeles.indiceCourant = 0;
  std::vector<PointTest> points = {{-60, -60, 5}, {160, -60, 5}, {160, 60, 5}, {-60, 60, 5}};
  trianguler(*donnees().modeles.getModele(0), points);
  host.answers({"dlg cancel"});
  ASSERT_TRUE(host.command("PrelevAltis"));
  EXPECT_EQ(p.getElevationTn(0)->getIdentifiant(), reference);
  EXPECT_EQ(host.messageBoxTexts().size(), 1u);
  host.answers({"dlg ok"});
  ASSERT_TRUE(host.command("PrelevAltis"));
  const identifiant courant = donnees().modeles.getModele(0)->id();
  EXPECT_EQ(p.getElevationTn(0)->getIdentifiant(), courant);
  EXPECT_EQ(etude(p).getSurfaces()[0].idDessus, courant);
  ASSERT_EQ(p.getElevationTn(0)->nbElements(), 1);
  EXPECT_NEAR(p.getElevationTn(0)->getElement(0)->getZFin(), 5.0, 1e-9);

  // A profile without ground line: made from the current model and sampled; on a drawing
  // without terrain, said and nothing else.
  p.tronquerElevationsTn(0);
  ASSERT_TRUE(host.command("PrelevAltis"));
  ASSERT_EQ(p.nbElevationsTn(), 1);
  EXPECT_EQ(p.getElevationTn(0)->getIdentifiant(), courant);
  EXPECT_EQ(p.getElevationTn(0)->nbElements(), 1);
  donnees().modeles.getModele(0)->modifierTin().vider();
  p.tronquerElevationsTn(0);
  host.takeOutput();
  EXPECT_FALSE(host.command("PrelevAltis"));  // no model: it gives up
  EXPECT_EQ(host.alerts().back(), "\nTerrain non spécifié");
  EXPECT_EQ(p.nbElevationsTn(), 0);
}

TEST_F(Profils, ProfilesDialogZoomAndChecklist) {
  EXPECT_FALSE(host.command("DLGPROFILS"));  // nothing to work on: each gives up
  EXPECT_EQ(host.alerts(), (std::vector<std::string>{"\nPas de profils à gérer"}));
  EXPECT_FALSE(host.command("LocaliserProfil"));
  EXPECT_EQ(host.alerts().back(), "\nPas de profil en cours");
  host.takeOutput();
  host.answers({"dlg show", "dlg ok"});
  ASSERT_TRUE(host.command("CHECKLIST"));
  const std::string sansProfil = host.takeOutput();
  EXPECT_NE(sansProfil.find("Oui\tTerrain connu"), std::string::npos);
  EXPECT_NE(sansProfil.find("Non\tProfil choisi"), std::string::npos);

  ligne(0, -40, 0, 10);
  creer("A");
  creer("B", "0,-20");
  creer("C", "45,0");
  // Deleting a profile before the current one keeps it current; the current one cannot go.
  host.answers({"dlg click 1114 0", "dlg click 1116", "dlg click 1114 1", "dlg click 1116", "dlg ok", "dlg ok"});
  ASSERT_TRUE(host.command("DLGPROFILS"));
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_EQ(profils().getProfilCourant()->getNom(), "C");
  EXPECT_EQ(host.messageBoxTexts().back(), "\nVous ne pouvez pas supprimer le profil en cours");
  host.answers({"dlg click 1114 0", "dlg click 1115", "dlg ok"});
  ASSERT_TRUE(host.command("DLGPROFILS"));
  EXPECT_EQ(profils().getProfilCourant()->getNom(), "B");

  // The zoom on B's alignment, one vertical straight from (0, -40) to (0, 10).
  ASSERT_TRUE(host.command("LocaliserProfil"));
  EXPECT_NEAR(host.view().viewCenter[0], 0.0, 1e-9);
  EXPECT_NEAR(host.view().viewCenter[1], -15.0, 1e-9);
  EXPECT_NEAR(host.view().viewSize, 60.0, 1e-9);
}

// DEFPROFIL keeps what is measured along the alignment: answered Non and Quitter, nothing changes
// and that is said; a shorter alignment keeps the stations, the design line and the road design
// up to its end, its end station moved to the new end, and names what lay beyond; the markers
// follow the stations.
TEST_F(Profils, DefProfilKeepsTheStudyAlongTheAlignment) {
  host.answers({"2", "R", "50,0", "Q", "10", ""});
  ASSERT_TRUE(host.command("CREERPROFIL")) << host.lastError();
  profilTravail& p = *profils().getProfilCourant();
  p.modifierElevationProjet()->insererSegment(0, 101, 100, 102);
  paramsPtravRoute a, b;
  const identifiant routes(kIdModeleRoutes);
  etudeModifiable(p)->modifierParamsVoirie().Add(a);
  etudeModifiable(p)->modifierParamsVoirie().Add(b);
  etudeModifiable(p)->modifierAffectations().affecter(0, routes, identifiant(a.getId()));
  etudeModifiable(p)->modifierAffectations().affecter(85, routes, identifiant(b.getId()));
  const auto libelles = [&p] {
    std::vector<std::string> v;
    for (const pointCote& s : p.getPointsCotes().points) v.push_back(s.getLibelle().GetString());
    return v;
  };
  const std::vector<std::string> avant = libelles();
  ASSERT_EQ(avant.size(), 11u);
  host.takeOutput();
  host.answers({"Non", "Quitter"});
  ASSERT_TRUE(host.command("DEFPROFIL")) << host.lastError();
  EXPECT_NE(host.takeOutput().find("\nTracé en plan inchangé : le profil R garde ses 11 point(s) coté(s), sa ligne projet, "
                                   "son affectation (2) et ses 2 jeu(x) de paramètres route."),
            std::string::npos);
  EXPECT_EQ(libelles(), avant);
  EXPECT_EQ(p.getElevationProjet()->nbElements(), 1);
  EXPECT_EQ(etude(p).getAffectations().nbAffect(), 2);
  EXPECT_EQ(etude(p).getParamsVoirie().GetSize(), 2);

  // A shorter alignment, (0, 0) to (72.5, 0).
  ligne(0, 0, 72.5, 0);
  const std::string courte = host.lispPrinted("(cdr (assoc 5 (entget (entlast))))");
  host.answers({"Oui", "#" + courte.substr(1, courte.size() - 2), "Quitter"});
  ASSERT_TRUE(host.command("DEFPROFIL")) << host.lastError();
  const std::string sortie = host.takeOutput();
  EXPECT_NEAR(p.longueur(), 72.5, 1e-9);
  const std::vector<std::string> attendus = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  EXPECT_EQ(libelles(), attendus);
  EXPECT_NEAR(p.getPointsCotes().getAt(8).distance, 72.5, 1e-9);
  double debut = 0.0, fin = 0.0;
  ASSERT_TRUE(p.getElevationProjet()->etendue(&debut, &fin));
  EXPECT_NEAR(fin, 72.5, 1e-9);
  EXPECT_EQ(etude(p).getAffectations().nbAffect(), 1);
  EXPECT_EQ(etude(p).getParamsVoirie().GetSize(), 2);
  for (const char* dit : {"Au-delà de la nouvelle fin du tracé (72.500) : 2 point(s) coté(s) supprimé(s) (de 80.000 à "
                          "90.000), ligne projet rognée (elle allait à 100.000), 1 affectation(s) supprimée(s) (de "
                          "85.000 à 85.000).",
                          "Point coté de fin déplacé de 100.000 à 72.500."}) {
    EXPECT_NE(sortie.find(dit), std::string::npos) << dit << "\n" << sortie;
  }
  std::vector<std::string> textes = textesReperes(p);
  std::sort(textes.begin(), textes.end());
  EXPECT_EQ(textes, attendus);
}

// The plan markers follow the stations after a command that places or relabels them; PLANVREP
// draws them again in place of those drawn before.
TEST_F(Profils, MarkersFollowTheStationsAndPlanVRepReplacesThem) {
  creer("P1");
  const profilTravail& p = *profils().getProfilCourant();
  host.answers({"25", "Longueur"});
  ASSERT_TRUE(host.command("FINDPTRAV")) << host.lastError();
  ASSERT_EQ(p.getPointsCotes().nombre(), 5);
  EXPECT_EQ(textesReperes(p), std::vector<std::string>(5, "*"));
  ASSERT_TRUE(host.command("RENUMPTRAV")) << host.lastError();
  EXPECT_EQ(textesReperes(p), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  ASSERT_TRUE(host.command("PLANVREP")) << host.lastError();
  ASSERT_TRUE(host.command("PLANVREP")) << host.lastError();
  EXPECT_EQ(textesReperes(p), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

}  // namespace
