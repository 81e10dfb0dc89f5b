// The profile seen and edited from the drawing through the loaded plug-in: the profile view and
// its station lines, the project line read from a line over the view, the editing loops on the
// view and in plan, the ".PL" export dialog, the ".PRV" export, the alignment listing dialog,
// the offset lines, the alignment reversed, the terrain cross-section sheets, the type markers
// and the contour settings' state check.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/syserror.h"
#include "profils_fixture.h"
#include "Ptrav/calcul/etudePtrav.h"

namespace {

class VuesProfil : public Profils {
 protected:
  profilTravail& courant() { return *profils().getProfilCourant(); }
  // Entities of a class carrying the profile data of that kind.
  template <class T>
  std::vector<AcDbObjectId> marques(int genre) {
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : entitesDe<T>(host.database())) {
      AcDbObjectPointer<T> e(id, AcDb::kForRead);
      resbuf* x = e->xData(kApplicationProfil);
      const marqueProfil m = lireMarqueProfil(x);
      acutRelRb(x);
      if (m.avecGenre && m.genre == genre) ids.push_back(id);
    }
    return ids;
  }
  static std::string poignee(AcDbObjectId id) {
    char texte[32];
    id.handle().getIntoAsciiBuffer(texte);
    return std::string("#") + texte;
  }
  // The station marker of the profile at distance d, as a line or as a text.
  template <class T>
  AcDbObjectId repere(double d) {
    for (const AcDbObjectId& id : marques<T>(kGenreRepereStation)) {
      AcDbObjectPointer<T> e(id, AcDb::kForRead);
      resbuf* x = e->xData(kApplicationProfil);
      const marqueProfil m = lireMarqueProfil(x);
      acutRelRb(x);
      if (!m.reels.empty() && std::abs(m.reels[0] - d) < 1e-6) return id;
    }
    return AcDbObjectId();
  }
  std::vector<double> stations() {
    std::vector<double> d;
    for (const pointCote& p : courant().getPointsCotes().points) d.push_back(p.distance);
    return d;
  }
  // The pieces of a vertical line as (x1, z1, x2, z2).
  static std::vector<std::vector<double>> pieces(const axeElevation& l) {
    std::vector<std::vector<double>> v;
    for (int i = 0; i < l.nbElements(); ++i) {
      const elementAxeElevation& e = *l.getElement(i);
      v.push_back({e.getXDebut(), e.getZDebut(), e.getXFin(), e.getZFin()});
    }
    return v;
  }
  static void proches(const std::vector<std::vector<double>>& lu, const std::vector<std::vector<double>>& attendu) {
    ASSERT_EQ(lu.size(), attendu.size());
    for (size_t i = 0; i < lu.size(); ++i)
      for (size_t k = 0; k < lu[i].size(); ++k) EXPECT_NEAR(lu[i][k], attendu[i][k], 1e-9) << i << " " << k;
  }
  void vue() {
    host.answers({"0,200", "", ""});
    ASSERT_TRUE(host.command("VoirPlong"));
  }
  void commande(const std::string& nom, std::initializer_list<std::string> reponses) {
    host.answers(reponses);
    ASSERT_TRUE(host.command(nom)) << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u) << nom;
  }
  // A command that gives up (a script would stop at its line), saying `raison`.
  void abandon(const std::string& nom, std::initializer_list<std::string> reponses, const std::string& raison) {
    host.answers(reponses);
    EXPECT_FALSE(host.command(nom));
    EXPECT_NE(host.lastError().find(raison), std::string::npos) << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u) << nom;
  }
  // A command whose loop refuses answers and asks again: every answer is taken, and the line
  // reports the first refusal (a script would stop there).
  void commandeRefusant(const std::string& nom, std::initializer_list<std::string> reponses, const std::string& refus) {
    host.answers(reponses);
    EXPECT_FALSE(host.command(nom));
    EXPECT_EQ(host.lastError(), "réponse refusée: " + refus) << nom;
    EXPECT_EQ(host.pendingAnswers(), 0u) << nom;
  }
};

TEST_F(VuesProfil, ViewStationLinesAndProjectLine) {
  creer("P1");
  vue();
  EXPECT_NE(host.takeOutput().find("\nPlan de comparaison zmin=      100.0000 <      100.0000> "), std::string::npos);
  const std::vector<AcDbObjectId> bandes = marques<AcDbPolyline>(kGenreLigneProfil);
  ASSERT_EQ(bandes.size(), 1u);  // the ground line; the project line has no piece yet
  {
    AcDbObjectPointer<AcDbPolyline> pl(bandes[0], AcDb::kForRead);
    ASSERT_EQ(pl->numVerts(), 4u);
    AcGePoint2d p;
    pl->getPointAt(2, p);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 210, 1e-9);
  }
  // The project line from a LINE over the view: (0, 230)-(100, 250) is 103 to 105.
  ligne(0, 230, 100, 250);
  commande("GetProjet", {"50,205", "50,240"});
  proches(pieces(*courant().getElevationProjet()), {{0, 103, 100, 105}});
  // Refused readings keep the line: a closed polyline, one not ordered along the view, a pick
  // that is no drawn line of the profile.
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                        "(70 . 1) (10 0.0 300.0) (10 50.0 310.0) (10 100.0 300.0)))",
                        resultat));
  ASSERT_TRUE(host.lisp("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                        "(70 . 0) (10 0.0 330.0) (10 60.0 340.0) (10 40.0 350.0)))",
                        resultat));
  host.takeOutput();
  commande("GetProjet", {"50,205", "50,310"});
  commande("GetProjet", {"50,205", "60,340"});
  commande("GetProjet", {"50,240"});
  const std::string refus = host.takeOutput();
  EXPECT_NE(refus.find("\nEchec, polyline fermee"), std::string::npos) << refus;
  EXPECT_NE(refus.find("\nCette polyline n'est pas correctement ordonnee"), std::string::npos);
  EXPECT_NE(refus.find("\nMauvais choix"), std::string::npos);
  proches(pieces(*courant().getElevationProjet()), {{0, 103, 100, 105}});
  // A line past both ends is kept over the alignment.
  ligne(-50, 225, 200, 255);
  commande("GetProjet", {"50,205", "-40,226.2"});
  proches(pieces(*courant().getElevationProjet()), {{0, 103.1, 100, 104.3}});

  // Station lines up to the highest line at each station.
  commande("RepOnPlong", {"50,205"});
  const std::vector<AcDbObjectId> rappels = marques<AcDbLine>(kGenreLigneRappel);
  ASSERT_EQ(rappels.size(), 11u);
  AcDbObjectPointer<AcDbLine> l(rappels[5], AcDb::kForRead);
  EXPECT_NEAR(l->startPoint().x, 50, 1e-9);
  EXPECT_NEAR(l->startPoint().y, 200, 1e-9);
  EXPECT_NEAR(l->endPoint().y, 200 + 37, 1e-9);
  EXPECT_EQ(l->colorIndex(), 1);
  abandon("RepOnPlong", {"50,240"}, "REPONPLONG abandonnée : Aucune ligne de rappel dessinée");
  EXPECT_NE(host.takeOutput().find("\nMauvais choix, recommencez"), std::string::npos);
}

TEST_F(VuesProfil, StationLinesAddedAndRemovedOnTheView) {
  creer("P1");
  vue();
  host.takeOutput();
  commandeRefusant("GPrvPlong", {"50,205", "55,0", "150,0", "0,0", "S", "55,202", "50,205", "A", "F"},
                   "Point hors limites");
  const std::string s = host.takeOutput();
  EXPECT_NE(s.find("\nPoint hors limites"), std::string::npos) << s;
  EXPECT_NE(s.find("\nEchec, ce n'est pas une ligne de rappel"), std::string::npos) << s;
  EXPECT_EQ(stations().size(), 11u);
  ASSERT_EQ(marques<AcDbLine>(kGenreLigneRappel).size(), 0u);
  // Enter and Escape end the loop; a point where no line has an altitude is refused.
  commande("GPrvPlong", {"50,205", "55,0", ""});
  EXPECT_EQ(stations().size(), 12u);
  courant().modifierElevationTn(0)->vider();
  commandeRefusant("GPrvPlong", {"50,205", "65,0", "*cancel*"}, "Ce point n'a pas d'altitude");
  const std::string fin = host.takeOutput();
  EXPECT_NE(fin.find("\nCe point n'a pas d'altitude"), std::string::npos) << fin;
  EXPECT_NE(fin.find("\nCommande arretee par l'utilisateur"), std::string::npos) << fin;
  EXPECT_EQ(stations().size(), 12u);
}

TEST_F(VuesProfil, PlanMarkersAddedRemovedAndRelabelled) {
  creer("P1");
  courant().modifierPointsCotes().params.origine = 1000;
  const AcDbObjectId ligne20 = repere<AcDbLine>(20), texte40 = repere<AcDbText>(40);
  ASSERT_FALSE(ligne20.isNull());
  ASSERT_FALSE(texte40.isNull());
  // A chainage typed, a point picked, the marker at 20 removed, the label at 40 typed.
  commande("PlanGrep", {"D", "1055", "P", "35,3", "S", poignee(ligne20), "E", poignee(texte40), "X1", "F"});
  EXPECT_EQ(stations(), (std::vector<double>{0, 10, 30, 35, 40, 50, 55, 60, 70, 80, 90, 100}));
  EXPECT_TRUE(ligne20.isErased());
  AcDbObjectPointer<AcDbText> t(texte40, AcDb::kForRead);
  char* lu = t->textString();
  EXPECT_STREQ(lu, "X1");
  std::free(lu);
  // The new stations have their markers, relabelled with the others (the typed label takes no
  // number: 0, 10, 30, 35, 50, 55).
  ASSERT_FALSE(repere<AcDbText>(55).isNull());
  AcDbObjectPointer<AcDbText> t55(repere<AcDbText>(55), AcDb::kForRead);
  lu = t55->textString();
  EXPECT_STREQ(lu, "6");
  std::free(lu);
  // Chainages past the end and before the start (the origin is 1000) refused, saying the range;
  // refused picks say why. Nothing is added.
  host.takeOutput();
  commandeRefusant("PlanGrep", {"D", "1200", "950", "S", "50,0", poignee(texte40), "F"},
                   "Attention vous avez dépassé la longueur totale qui est de 100.0000 : 1200.0000 refusé, donnez de "
                   "1000.0000 à 1100.0000.");
  const std::string s = host.takeOutput();
  EXPECT_NE(s.find("\n950.0000 refusé : avant le début du profil, donnez de 1000.0000 à 1100.0000."), std::string::npos)
      << s;
  EXPECT_NE(s.find("\nErreur ce n'est pas un repère de profil en traver"), std::string::npos) << s;
  EXPECT_NE(s.find("\nEchec, ce n'est pas une ligne"), std::string::npos);
  EXPECT_EQ(stations().size(), 12u);
}

TEST_F(VuesProfil, ExportDialogWritesTheChosenProfilesInTheirOrder) {
  creer("P1");
  ligne(0, -40, 100, -40);
  creer("P2", "50,-40");
  // A write that failed: the command gave up, though the dialog let the person choose again.
  abandon("EXPORTTOPL", {"dlg click 159", "dlg ok", "dlg select 1103 0 1", "dlg click 1118", "dlg set 1086 0",
                         "dlg focus 1088", "dlg set 1102 absent/sortie.PL", "dlg click 159", "dlg ok",
                         "dlg set 1102 sortie.PL", "dlg click 159", "dlg ok", "dlg cancel"},
          "EXPORTTOPL abandonnée : Echec lors de la création du fichier .PL « absent/sortie.PL »");
  const std::vector<std::string> dits = host.messageBoxTexts();
  ASSERT_EQ(dits.size(), 3u);
  EXPECT_EQ(dits[0], "Vous n'avez pas sélectionné de profil à exporter");
  // The file and the system's reason.
  EXPECT_EQ(dits[1].rfind("Echec lors de la création du fichier .PL « absent/sortie.PL » : ", 0), 0u) << dits[1];
  EXPECT_NE(dits[1].find(zr::systemErrorText(ENOENT)), std::string::npos) << dits[1];
  EXPECT_EQ(dits[2], "Exportation vers fichier .PL terminée");
  const std::string fichier = dossier.lire("sortie.PL");
  // Each moved row went to the top: P2 first. The text size typed as 0 came back as 2.5.
  const size_t p1 = fichier.find("Profil \"P1\""), p2 = fichier.find("Profil \"P2\"");
  ASSERT_NE(p1, std::string::npos);
  EXPECT_LT(p2, p1);
  EXPECT_EQ(fichier.rfind("TAILLE TEXTES \t2.50\r\nECHELLE VERTICALE \t10.00\r\nDISTANCES CUMULEES \r\n", 0), 0u);
  EXPECT_NE(fichier.find("\"11\"\t100.0000\t101.0000\r\n"), std::string::npos);
}

TEST_F(VuesProfil, CrossSectionsExportedAndAppended) {
  creer("P1");
  commande("EXPORTTOPTRAV", {"", "", "coupes.prv"});
  commande("EXPORTTOPTRAV", {"0.5", "L", "coupes.prv", "oui"});  // asked before adding to it
  const std::string f = dossier.lire("coupes.prv");
  // No empty line first: the first station's line opens the file.
  EXPECT_EQ(f.rfind("AD 1 0.00 ____.__  \t-15.00\t100.00\t", 0), 0u) << f;
  EXPECT_NE(f.find("\r\nAD 11 10.00 ____.__  \t-15.00\t101.00\t"), std::string::npos);
  // The second export follows the first, one small profile per station, 1 m each side.
  EXPECT_NE(f.find("\r\n\r\nDISTANCES CUMULEES\r\nPROFIL \"1\" TN\r\nPC\t100.00\r\n1\t-1.00\t100.00"), std::string::npos)
      << f;
  // Cancelled at the file: nothing written.
  commande("EXPORTTOPTRAV", {"", "", "*cancel*"});
  EXPECT_EQ(dossier.lire("coupes.prv"), f);
}

TEST_F(VuesProfil, ListingDialogSavesThePage) {
  creer("P1");
  commande("OUTAXEPLAN", {"dlg click 1333", "dlg click 1330", "dlg click 1334", "dlg file liste.htm", "dlg ok",
                          "dlg ok"});
  const std::string page = dossier.lire("liste.htm");
  EXPECT_NE(page.find("Axe P1 ( longueur=100.000 )"), std::string::npos) << page;
  EXPECT_EQ(host.messageBoxTexts(), std::vector<std::string>{"Fichier [liste.htm] crée"});
  // With no profile chosen the saved page has no body.
  commande("OUTAXEPLAN", {"dlg click 1330", "dlg click 1332", "dlg click 1334", "dlg file vide.htm", "dlg ok", "dlg ok"});
  const std::string vide = dossier.lire("vide.htm");
  EXPECT_NE(vide.find("<BODY"), std::string::npos);
  EXPECT_EQ(vide.find("Axe"), std::string::npos);
}

TEST_F(VuesProfil, OffsetLinesAtDistancesAndOnLimits) {
  creer("P1");
  auto ordonnees = [&](const char* calque) {
    std::vector<double> y;
    for (const AcDbObjectId& id : entitesDe<AcDbPolyline>(host.database())) {
      AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
      if (std::string(pl->layer()) != calque) continue;
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        y.push_back(p.y);
      }
    }
    return y;
  };
  commande("AXEDEPORTE", {"5", "3", "dlg ok"});
  EXPECT_EQ(ordonnees("Axe deporte a gauche"), std::vector<double>(11, 5.0));
  EXPECT_EQ(ordonnees("Axe deporte a droite"), std::vector<double>(11, -3.0));
  // A distance typed on the left is the default of the right, and of the next use.
  commande("AXEDEPORTE", {"7", "", "dlg ok"});
  commande("AXEDEPORTE", {"", "", "dlg ok"});
  std::vector<double> gauche = ordonnees("Axe deporte a gauche");
  EXPECT_EQ(std::count(gauche.begin(), gauche.end(), 7.0), 22);
  std::vector<double> droite = ordonnees("Axe deporte a droite");
  EXPECT_EQ(std::count(droite.begin(), droite.end(), -7.0), 22);
  // Limits: a line 20 north (beyond the maximum 10) and a line 8 south.
  ligne(-10, 20, 110, 20);
  const AcDbObjectId nord = entitesDe<AcDbLine>(host.database()).back();
  ligne(-10, -8, 110, -8);
  const AcDbObjectId sud = entitesDe<AcDbLine>(host.database()).back();
  commande("AXEDEPORTE", {"S", poignee(nord), "", poignee(sud), "", "", "dlg ok"});
  gauche = ordonnees("Axe deporte a gauche");
  droite = ordonnees("Axe deporte a droite");
  EXPECT_EQ(std::count(gauche.begin(), gauche.end(), 10.0), 11);
  EXPECT_EQ(std::count(droite.begin(), droite.end(), -8.0), 11);
}

TEST_F(VuesProfil, ReversedAlignmentSamplesAgainAndReversesTheDesignLine) {
  creer("P1");
  courant().modifierElevationProjet()->ajouterSegment(0, 103, 100, 105);
  commande("INVERSERAXE", {});
  proches(pieces(*courant().getElevationTn(0)), {{0, 101, 100, 100}});
  proches(pieces(*courant().getElevationProjet()), {{0, 105, 100, 103}});
  EXPECT_EQ(stations().size(), 11u);
  commande("INVERSERAXE", {});
  proches(pieces(*courant().getElevationTn(0)), {{0, 100, 100, 101}});
  proches(pieces(*courant().getElevationProjet()), {{0, 103, 100, 105}});
}

TEST_F(VuesProfil, TerrainSectionSheetsAndTypeMarkers) {
  creer("P1");
  commande("VOIRCOUPESTN", {"dlg cancel"});
  const size_t avant = entitesDe<AcDbPolyline>(host.database()).size();
  commande("VOIRCOUPESTN", {"dlg ok", "0,-300", "", "", ""});
  std::vector<AcGePoint2d> coins;
  size_t terrains = 0;
  for (const AcDbObjectId& id : entitesDe<AcDbPolyline>(host.database())) {
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (std::string(pl->layer()) == "Terrain Naturel") ++terrains;
    if (pl->isClosed() && pl->numVerts() == 4) {
      AcGePoint2d p;
      pl->getPointAt(0, p);
      coins.push_back(p);
    }
  }
  EXPECT_EQ(terrains, 11u);
  ASSERT_EQ(coins.size(), 11u);
  EXPECT_EQ(entitesDe<AcDbPolyline>(host.database()).size(), avant + 22);
  // Four frames per line: the fifth starts the second line.
  EXPECT_DOUBLE_EQ(coins[4].x, 0);
  EXPECT_LT(coins[4].y, -300);
  EXPECT_DOUBLE_EQ(coins[3].y, -300);

  // Type markers need an assignment.
  abandon("REPPTRAVTYPE", {}, "Profils en travers types non mis en place");
  etudeModifiable(courant())->modifierAffectations().affecter(50, identifiant(7), identifiant(8));
  commande("REPPTRAVTYPE", {});
  const std::vector<AcDbObjectId> types = marques<AcDbLine>(kGenreRepereType);
  ASSERT_EQ(types.size(), 1u);
  AcDbObjectPointer<AcDbLine> l(types[0], AcDb::kForRead);
  EXPECT_NEAR(l->startPoint().distanceTo(l->endPoint()), 40, 1e-9);
}

TEST_F(VuesProfil, ContourSettingsNeedATerrainAndShowTheContoursAgain) {
  auto vecteurs = [&] {
    size_t n = 0;
    for (const auto& [vue, liste] : host.view().graphics) n += liste.size();
    return n;
  };
  const size_t avant = vecteurs();
  commande("ParamVisu", {"dlg ok"});
  EXPECT_GT(vecteurs(), avant);
  host.newDrawing();
  abandon("ParamVisu", {}, "PARAMVISU abandonnée : ** Terrain intial inconnu ! **");
  EXPECT_EQ(host.alerts().back(), "Terrain intial inconnu !");
}

}  // namespace
