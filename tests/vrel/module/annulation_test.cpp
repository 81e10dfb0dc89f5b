// UNDO of the terrain plug-in's data set at the cost of what each call changed: a call that
// changes nothing pictures nothing, a call that changes one profile gives its step that
// profile's picture alone, and UNDO (one step or several at once) puts back each record as it
// was before the earliest step taken back, the profiles left unchanged keeping their objects.
#include <string>

#include <gtest/gtest.h>

#include "Profil/calcul/listeProfils.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/affectationsPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "Donnees/annulationDonnees.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "db/dbdatabase.h"
#include "outils_module.h"
#include "profils_fixture.h"
#include "suiviCalcul.h"
#include "elementsEtude.h"

namespace {

class Annulation : public Profils {
 protected:
  // Before any call: a standard profile "Autre" with an alignment alone, then a road profile
  // "Route" along the fixture's line, ready to compute (ground line, project line from 102 to
  // 103, stations every 20, the default road set, fill and cut surfaces, a title block), current.
  void etude() {
    listeProfils& liste = profils();
    profilTravail& autre = *liste.getProfil(liste.ajouterProfil("Autre", PROFIL_STANDARD));
    autre.modifierTrace().ajouterElement(0, -40, 100, -40, 0);
    profilTravail& p = *liste.getProfil(liste.ajouterProfil("Route", PROFIL_ROUTES));
    modeleTerrain& mnt = *donnees().modeles.getModele(0);
    ASSERT_TRUE(preparerEtudeRoute(p, mnt));
    ::etudeModifiable(p)->modifierCotations().Add(ligneCartouche("Altitude Projet Fini", identifiant(kIdModeleRoutes), 2, kCotationAltitudes));
  }
  profilTravail& route() { return *profils().getProfil(profils().nbProfils() - 1); }  // the last
  void calculer() {
    host.answers({"", ""});  // the frame offered
    ASSERT_TRUE(host.command("CALCULER")) << host.lastError();
    ASSERT_EQ(host.pendingAnswers(), 0u);
  }
  // A call of the plug-in that changes nothing and puts back what UNDO took.
  void appelNeutre() {
    host.answers({"dlg ok"});
    ASSERT_TRUE(host.command("DLGPROFILS")) << host.lastError();
  }
  void annuler(int pas) {
    host.answers({std::to_string(pas)});
    ASSERT_TRUE(host.command("UNDO")) << host.lastError();
  }
  double debutAxe() {
    AcGePoint2d debut;
    route().getTrace().getElement(0)->getPointDebut(debut);
    return debut.x;
  }
};

TEST_F(Annulation, CallsPictureOnlyWhatTheyChangeAndUndoPutsItBack) {
  etude();
  const compteursAnnulation& c = compteursDuModule();
  const profilTravail* autre = profils().getProfil(0);

  // The first call knows the data set (four records), then gives its step the road's picture.
  compteursAnnulation avant = c;
  calculer();
  ASSERT_EQ(::etude(route()).getPtravCalcules().nbProfils(), 6);
  EXPECT_EQ(c.photos - avant.photos, 4 + 1);
  EXPECT_EQ(c.photosEtapes - avant.photosEtapes, 1);
  EXPECT_EQ(c.etapes - avant.etapes, 1);

  // Calls that change nothing picture nothing and give no step anything.
  avant = c;
  const size_t pas = host.database()->undoStepCount();
  appelNeutre();
  host.answers({"dlg show", "dlg ok"});
  ASSERT_TRUE(host.command("CHECKLIST")) << host.lastError();
  ASSERT_TRUE(host.command("LOCALISERPROFIL")) << host.lastError();
  EXPECT_EQ(c.photos, avant.photos);
  EXPECT_EQ(c.photosEtapes, avant.photosEtapes);
  EXPECT_EQ(host.database()->undoStepCount(), pas);

  // An edit of the road alone: its picture alone.
  avant = c;
  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  ASSERT_NEAR(debutAxe(), 100.0, 1e-9);
  EXPECT_EQ(c.photosEtapes - avant.photosEtapes, 1);
  EXPECT_EQ(c.photos - avant.photos, 1);

  // One step back: the alignment as it was, the sections computed kept.
  annuler(1);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);
  EXPECT_EQ(::etude(route()).getPtravCalcules().nbProfils(), 6);
  EXPECT_EQ(profils().getProfil(0), autre);  // untouched: the same object

  // Reversed twice more (two steps), then both and the computation taken back at once: the road
  // as before the computation (for each record, the picture from the earliest step taken back
  // wins).
  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  EXPECT_EQ(host.database()->undoStepCount(), pas + 2);
  annuler(3);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_EQ(::etude(route()).getPtravCalcules().nbProfils(), 0);
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);
  EXPECT_EQ(route().getNom(), "Route");
  EXPECT_EQ(profils().getProfil(0), autre);
  EXPECT_EQ(profils().indiceCourant, 1);

  // After UNDO the pictures follow: a call that changes nothing still pictures nothing.
  avant = c;
  appelNeutre();
  EXPECT_EQ(c.photos, avant.photos);
}

// Functions declared to leave the records as they are (a zoom, a check list, drawing the axis or
// the sheets, a TIN statistic) are not compared at all; one that may change them is, and UNDO
// after a run of the former still takes back what the latter did.
TEST_F(Annulation, FunctionsThatLeaveTheRecordsCostNoComparison) {
  etude();
  const compteursAnnulation& c = compteursDuModule();
  appelNeutre();
  compteursAnnulation avant = c;
  ASSERT_TRUE(host.command("LOCALISERPROFIL")) << host.lastError();
  ASSERT_TRUE(host.command("DESSINERAXE")) << host.lastError();
  host.answers({"dlg ok"});
  ASSERT_TRUE(host.command("CHECKLIST")) << host.lastError();
  ASSERT_TRUE(host.command("STATTRIANG")) << host.lastError();
  EXPECT_EQ(c.comparaisons, avant.comparaisons);
  EXPECT_EQ(c.photos, avant.photos);

  appelNeutre();
  EXPECT_EQ(c.comparaisons, avant.comparaisons + 1);

  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  ASSERT_NEAR(debutAxe(), 100.0, 1e-9);
  ASSERT_TRUE(host.command("LOCALISERPROFIL")) << host.lastError();
  annuler(2);
  appelNeutre();
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);
}

// A call compares only the profiles it handed to a modifier (their change stamp moved): the
// profiles dialog closed with OK compares none, an edit of the road compares the road alone, a
// station asked where one lies and FindPtrav declined hand nothing out, and a modifier taken without changing anything
// (the same sections computed again) costs that comparison but gives the step nothing.
TEST_F(Annulation, ACallComparesOnlyTheProfilesHandedToAModifier) {
  etude();
  const compteursAnnulation& c = compteursDuModule();
  appelNeutre();  // the data set known

  compteursAnnulation avant = c;
  appelNeutre();
  EXPECT_EQ(c.comparaisons, avant.comparaisons + 1);
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares);

  // The sections computed twice alike: the second computation keeps the sections' identities,
  // gives the same record and leaves UNDO nothing to keep.
  calculer();
  avant = c;
  const size_t pas = host.database()->undoStepCount();
  calculer();
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares + 1);
  EXPECT_EQ(c.photosEtapes, avant.photosEtapes);
  EXPECT_EQ(host.database()->undoStepCount(), pas);

  // PlanGrep ended at once hands nothing out, nor does a station asked where one lies (refused
  // before the stations are taken).
  avant = c;
  host.answers({"Fin"});
  ASSERT_TRUE(host.command("PLANGREP")) << host.lastError();
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares);
  host.answers({"Distance", "0", "Fin"});
  ASSERT_TRUE(host.command("PLANGREP")) << host.lastError();
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares);
  // FindPtrav declined at the spacing keeps the stations untouched.
  host.answers({""});
  ASSERT_TRUE(host.command("FINDPTRAV")) << host.lastError();
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares);
  EXPECT_EQ(c.photosEtapes, avant.photosEtapes);
  EXPECT_EQ(host.database()->undoStepCount(), pas);

  // An edit of the road: the road compared and pictured, the other profile neither.
  avant = c;
  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  EXPECT_EQ(c.profilsCompares, avant.profilsCompares + 1);
  EXPECT_EQ(c.photosEtapes, avant.photosEtapes + 1);
}

TEST_F(Annulation, UndoPutsBackADeletedProfileAndTheNumbering) {
  etude();
  const compteursAnnulation& c = compteursDuModule();
  appelNeutre();  // the data set known
  const CString prefixe = parametresNumerotation::lirePrefixe(donnees().numerotation.prefixeGeneral);

  // The profiles dialog deletes "Autre": the deleted profile and the list go into the step.
  compteursAnnulation avant = c;
  host.answers({"dlg click 1114 0", "dlg click 1116", "dlg ok"});
  ASSERT_TRUE(host.command("DLGPROFILS")) << host.lastError();
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_EQ(c.photosEtapes - avant.photosEtapes, 2);
  annuler(1);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_EQ(profils().getProfil(0)->getNom(), "Autre");
  EXPECT_EQ(profils().getProfil(1)->getNom(), "Route");
  EXPECT_EQ(profils().indiceCourant, 1);

  // The data set's numbering settings.
  host.answers({"dlg set 1085 Z", "dlg ok"});
  ASSERT_TRUE(host.command("MDLNUMEROT")) << host.lastError();
  ASSERT_EQ(parametresNumerotation::lirePrefixe(donnees().numerotation.prefixeGeneral), "Z");
  annuler(1);
  appelNeutre();
  EXPECT_EQ(parametresNumerotation::lirePrefixe(donnees().numerotation.prefixeGeneral), prefixe);
}

// REDO gives the data set back as the steps left it: a deleted profile deleted again, a profile
// added there again, one step at a time, and UNDO after REDO takes them back once more.
TEST_F(Annulation, RedoGivesBackTheRecordsTheStepsLeft) {
  etude();
  appelNeutre();
  host.answers({"dlg click 1114 0", "dlg click 1116", "dlg ok"});
  ASSERT_TRUE(host.command("DLGPROFILS")) << host.lastError();  // "Autre" deleted
  ASSERT_TRUE(host.command("INVERSERAXE")) << host.lastError();
  ASSERT_EQ(profils().nbProfils(), 1);
  ASSERT_NEAR(debutAxe(), 100.0, 1e-9);
  annuler(2);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);

  const auto refaire = [&] {
    ASSERT_TRUE(host.command("REDO")) << host.lastError();
    appelNeutre();
  };
  // REDO takes back the whole UNDO 2.
  refaire();
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_EQ(profils().getProfil(0)->getNom(), "Route");
  EXPECT_NEAR(debutAxe(), 100.0, 1e-9);
  annuler(1);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 1);
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);
  refaire();
  EXPECT_NEAR(debutAxe(), 100.0, 1e-9);
  annuler(2);
  appelNeutre();
  ASSERT_EQ(profils().nbProfils(), 2);
  EXPECT_EQ(profils().getProfil(0)->getNom(), "Autre");
  EXPECT_NEAR(debutAxe(), 0.0, 1e-9);
}

}  // namespace
