// The dialogs of cross-section types driven as a person would, on a drawing of the in-process
// host: the type dialog (models and types made from polylines of the drawing, layer records
// edited, deletions refused while in use), the chooser with its preview, the ditch, slope and
// berm dialogs with their limits and pictures, and the road set dialog working on a copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Commandes/fonctionsPtravType.h"
#include "Profil/calcul/listeProfils.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/paramsPtravDialogue.h"
#include "PtravType/ptravTypeDessin.h"
#include "PtravType/tableModelesPtravDialogue.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "PtravType/calcul/verificationPtravType.h"
#include "suiviCalcul.h"
#include "ui/dc.h"
#include "ui/dcinternal.h"
#include "ui/driver.h"
#include "ui/windowinternal.h"

namespace {

std::string octets(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

class DialoguesPtrav : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    zr::ui::clearDriverFailures();
  }
  // The commands, then every one of them read and none refused.
  void piloter(const std::vector<std::string>& commandes) {
    for (const std::string& c : commandes) host.answer(c);
  }
  void toutLu() {
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(zr::ui::driverFailures().empty()) << zr::ui::driverFailures().front();
    zr::ui::clearDriverFailures();
  }
  // An open polyline (or a closed one) of the drawing.
  void polyligne(const std::vector<AcGePoint2d>& sommets, bool fermee = false) {
    auto* p = new AcDbPolyline();
    for (unsigned i = 0; i < sommets.size(); ++i) p->addVertexAt(i, sommets[i]);
    p->setClosed(fermee);
    ASSERT_EQ(addToModelSpaceOwned(p), Acad::eOk);
  }
  // A model "Talus" with layers A and B, made through "+ Modele".
  modelePtravType* talus() {
    piloter({"dlg click 1183", "dlg set 1278 \" Talus \"", "dlg set 1279 A", "dlg click 1184", "dlg set 1279 B",
             "dlg click 1184", "dlg ok", "dlg ok"});
    editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
    toutLu();
    return table.GetSize() == 2 ? table.GetAt(1) : nullptr;
  }

  zr::test::HostSession host;
  tableModelesPtravType table;
  listeProfils profils;
};

TEST_F(DialoguesPtrav, ANewModelIsNamedTrimmedWithItsLayersInOrder) {
  modelePtravType* modele = talus();
  ASSERT_NE(modele, nullptr);
  EXPECT_EQ(modele->nom, "Talus");
  ASSERT_EQ(modele->getNbCouches(), 2);
  EXPECT_STREQ(modele->getNomCouche(0), "A");
  EXPECT_STREQ(modele->getNomCouche(1), "B");
  EXPECT_EQ(modele->paramsDefaut.GetSize(), 2);

  // Without a layer, or with a blank name, nothing is made; a removed layer is not kept.
  piloter({"dlg click 1183", "dlg set 1278 Vide", "dlg ok",                                           //
           "dlg click 1183", "dlg set 1278 \"  \"", "dlg set 1279 C", "dlg click 1184", "dlg ok",   //
           "dlg click 1183", "dlg set 1278 M", "dlg set 1279 C", "dlg click 1184", "dlg set 1279 D", "dlg click 1184",
           "dlg select 1277 0", "dlg click 1192", "dlg ok",  //
           "dlg show", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  ASSERT_EQ(table.GetSize(), 3);
  EXPECT_EQ(table.GetAt(2)->getNbCouches(), 1);
  EXPECT_STREQ(table.GetAt(2)->getNomCouche(0), "D");
  // The tree shows the models made, never the default model.
  const std::string forme = host.takeOutput();
  EXPECT_NE(forme.find("Talus"), std::string::npos);
  EXPECT_EQ(forme.find("Profils Routes"), std::string::npos);

  // A name longer than the records keep cannot be typed whole.
  const std::string longue(kLongueurMaxNom + 1, 'x');
  piloter({"dlg click 1183", "dlg set 1278 " + longue, "dlg set 1279 " + longue, "dlg click 1184", "dlg ok", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  ASSERT_EQ(table.GetSize(), 4);
  EXPECT_EQ(table.GetAt(3)->nom.GetLength(), kLongueurMaxNom);
  EXPECT_EQ(std::string(table.GetAt(3)->getNomCouche(0)).size(), static_cast<size_t>(kLongueurMaxNom));
}

TEST_F(DialoguesPtrav, ATypeIsDefinedFromOnePolylinePerLayer) {
  polyligne({{-10, 0}, {-2, 1}, {0, 1}});
  polyligne({{10, -1}, {3, 0}});  // drawn right to left
  polyligne({{0, 5}, {4, 5}, {4, 8}}, /*fermee=*/true);
  modelePtravType* modele = talus();
  ASSERT_NE(modele, nullptr);
  host.takeOutput();

  // T1: origin (0,0), both polylines.
  piloter({"dlg select 1250 Talus", "dlg click 1286", "T1", "0,0", "-2,1", "6.5,-0.5", "dlg show", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  ASSERT_EQ(modele->getTypes()->GetSize(), 1);
  const ptravType& t1 = *modele->getTypes()->GetAt(0);
  EXPECT_EQ(t1.nom, "T1");
  EXPECT_EQ(t1.idModele, modele->id);
  ASSERT_EQ(t1.pts.GetSize(), 2);
  ASSERT_EQ(t1.pts[0]->GetSize(), 2);
  ASSERT_EQ(t1.pts[1]->GetSize(), 1);
  const segment2d& s = t1.pts[1]->GetAt(0).segment;
  EXPECT_EQ(std::vector<double>({s.x1, s.y1, s.x2, s.y2}), std::vector<double>({3, 0, 10, -1}));
  std::string sortie = host.takeOutput();
  for (const char* texte : {"\nPolyline pour définir [A]", "\tNombre de sommets dans la pline :3",
                            "\nPolyline pour définir [B]", "\tNombre de sommets dans la pline :2"})
    EXPECT_NE(sortie.find(texte), std::string::npos) << texte;
  // The type and its layers in the tree.
  EXPECT_NE(sortie.find("  T1\n"), std::string::npos) << sortie;

  // A closed polyline, a cancel at the second layer, an empty name: no type.
  piloter({"dlg select 1250 Talus", "dlg click 1286", "T2", "0,0", "2,5",       //
           "dlg click 1286", "T3", "0,0", "-2,1", "*cancel*",                   //
           "dlg click 1286", "",                                                //
           "dlg click 1286", std::string(kLongueurMaxNom + 1, 'n'), "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  EXPECT_EQ(modele->getTypes()->GetSize(), 1);
  sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nLa polyline ne doit pas etre fermee, et doit contenir au moins un sommet"), std::string::npos);
  EXPECT_NE(sortie.find("\nNom trop long : 259 caractères au plus."), std::string::npos);

  // The default model gets no type here, nor does anything without a model selected.
  piloter({"dlg click 1286", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  EXPECT_EQ(table.GetAt(0)->getTypes()->GetSize(), 0);
}

// A model "Talus" (A, B) holding a type "T1", built directly.
class DialogueTypes : public DialoguesPtrav {
 protected:
  void SetUp() override {
    DialoguesPtrav::SetUp();
    modele = new modelePtravType(0);
    modele->nom = "Talus";
    modele->ajouterCouche("A", nullptr);
    modele->ajouterCouche("B", nullptr);
    type = modele->nouveauType();
    type->nom = "T1";
    modele->ajouterType(type);
    table.ajouterModele(modele);
  }
  bool actif(const std::string& forme, int id) {
    const size_t p = forme.rfind("[" + std::to_string(id) + "]");
    return p != std::string::npos && forme.substr(p, forme.find('\n', p) - p).find("(désactivé)") == std::string::npos;
  }
  modelePtravType* modele = nullptr;
  ptravType* type = nullptr;
};

TEST_F(DialogueTypes, ALayerShowsAndStoresItsRecordAtOnce) {
  type->params[1].fossesActives = 0;
  type->params[1].modeExtremites = 1;
  piloter({"dlg show", "dlg select 1250 Talus/T1/B", "dlg show", "dlg check 1171 1", "dlg show",
           "dlg select 1251 2", "dlg show", "dlg check 1177 0", "dlg click 1004", "dlg select 1296 2", "dlg ok",
           "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  const std::string sortie = host.takeOutput();
  std::vector<std::string> formes;
  for (size_t d = sortie.find("=== Profils en travers type ==="); d != std::string::npos;
       d = sortie.find("=== Profils en travers type ===", d + 1))
    formes.push_back(sortie.substr(d, sortie.find("=== ", d + 4) - d));
  ASSERT_GE(formes.size(), 4u);
  // Nothing selected: only the making of models and types.
  for (int id : {1190, 1251, 1171, 1004, 1253, 1254}) EXPECT_FALSE(actif(formes[0], id)) << id;
  for (int id : {1183, 1286}) EXPECT_TRUE(actif(formes[0], id)) << id;
  // The layer B: "Fossés" unchecked and its button off; the end mode shown.
  EXPECT_NE(formes[1].find("[1171] case [ ] \"Fossés\""), std::string::npos) << formes[1];
  EXPECT_FALSE(actif(formes[1], 1004));
  EXPECT_TRUE(actif(formes[1], 1206));
  EXPECT_NE(formes[1].find("1* Prolonger les extrémités"), std::string::npos);
  // Checked: stored at once, its button on.
  EXPECT_TRUE(actif(formes[2], 1004));
  EXPECT_TRUE(actif(formes[3], 1202));
  EXPECT_EQ(type->params[1].fossesActives, 1);
  EXPECT_EQ(type->params[1].modeExtremites, 2);
  EXPECT_EQ(type->params[1].banquettesDeblai, 0);
  // The ditch dialog on B's record: "Droite Seulement" for the foot ditch.
  EXPECT_EQ(type->params[1].fossePiedTalus.cotes, 2);
  EXPECT_EQ(type->params[0].fossePiedTalus.cotes, 0);
}

TEST_F(DialogueTypes, DefaultsGoBetweenTheModelAndItsTypes) {
  modele->paramsDefaut[0].banqDeblaiLargeur = 4.0;
  modele->paramsDefaut[1].banqDeblaiLargeur = 5.0;
  type->params[1].fosseCrete.largeur = 9.0;
  // B's record saved as B's default; A's default loaded into A; then every layer's.
  piloter({"dlg select 1250 Talus/T1/B", "dlg click 1253", "dlg select 1250 Talus/T1/A", "dlg click 1254",
           "dlg select 1250 Talus/T1", "dlg click 1254", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  EXPECT_EQ(modele->paramsDefaut[1].fosseCrete.largeur, 9.0);
  EXPECT_EQ(modele->paramsDefaut[1].banqDeblaiLargeur, 3.0);
  EXPECT_EQ(modele->paramsDefaut[0].banqDeblaiLargeur, 4.0);
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(octets(&type->params[c], sizeof(paramsPtravType)), octets(&modele->paramsDefaut[c], sizeof(paramsPtravType)));
}

TEST_F(DialogueTypes, WhatAProfileUsesIsNotDeleted) {
  profils.ajouterProfil("P", PROFIL_STANDARD);
  affectationsPtrav& affectations = etudeModifiable(*profils.getProfil(0))->modifierAffectations();
  ASSERT_EQ(affectations.affecter(0.0, modele->id, type->id), 1);
  piloter({"dlg select 1250 Talus/T1", "dlg click 1190", "dlg ok", "dlg select 1250 Talus", "dlg click 1190", "dlg ok",
           "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  EXPECT_EQ(modele->getTypes()->GetSize(), 1);
  EXPECT_EQ(host.messageBoxTexts(),
            (std::vector<std::string>{"Erreur, Ce profil en travers type est utilisé !",
                                      "Supprimez d'abord les profils en travers\ntypes avant de supprimer le modèle"}));
  std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nSuppression d'un ptrav type !"), std::string::npos);
  EXPECT_NE(sortie.find("\nSuppression d'un modèle !"), std::string::npos);

  // The entry removed, the type goes; the profile still takes the model as its own.
  affectations.supprimerAt(0);
  piloter({"dlg select 1250 Talus/T1", "dlg click 1190", "dlg show", "dlg select 1250 Talus", "dlg click 1190", "dlg ok",
           "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, &profils));
  toutLu();
  EXPECT_EQ(modele->getTypes()->GetSize(), 0);
  EXPECT_EQ(host.messageBoxTexts().back(), "Erreur, transmettez le fichier !!!");
  sortie = host.takeOutput();
  EXPECT_EQ(sortie.find("  T1\n", sortie.rfind("=== Profils en travers type ===")), std::string::npos);

  // Without profiles, the model goes too.
  piloter({"dlg select 1250 Talus", "dlg click 1190", "dlg ok"});
  editerTypesPtrav(table, utilisationsDesProfils(table, nullptr));
  toutLu();
  ASSERT_EQ(table.GetSize(), 1);
  EXPECT_EQ(table.GetAt(0)->id.getValue(), kIdModeleRoutes);
}

TEST_F(DialogueTypes, TheChooserGivesAModelAndOneOfItsTypesOrNone) {
  auto* t2 = modele->nouveauType();
  t2->nom = "T2";
  modele->ajouterType(t2);
  auto* berges = new modelePtravType(1);
  berges->nom = "Berges";
  berges->ajouterType(berges->nouveauType());
  table.ajouterModele(berges);
  const identifiant aucun(-1);

  const struct {
    const char* cas;
    identifiant modele;
    identifiant initial;
    std::vector<std::string> commandes;
    bool ok;
    identifiant modeleRendu;
    identifiant typeRendu;
  } cas[] = {
      // The models sorted by name, the first shown; OK without a type chosen gives none.
      {"free, no type", aucun, aucun, {"dlg ok"}, true, berges->id, aucun},
      {"free, chosen", aucun, t2->id, {"dlg select 1274 Talus", "dlg select 1276 0", "dlg ok"}, true, modele->id, type->id},
      // The preset type comes back selected when the model holds it.
      {"free, preset", aucun, t2->id, {"dlg select 1274 Talus", "dlg ok"}, true, modele->id, t2->id},
      {"given, preset", modele->id, t2->id, {"dlg ok"}, true, modele->id, t2->id},
      {"given, preset of another model", modele->id, berges->getTypes()->GetAt(0)->id, {"dlg ok"}, true, modele->id, aucun},
      // Cancel writes nothing.
      {"cancel", modele->id, t2->id, {"dlg select 1276 0", "dlg cancel"}, false, modele->id, identifiant(-5)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    piloter(c.commandes);
    identifiant m = c.modele, initial = c.initial, choisi(-5);
    EXPECT_EQ(choisirType(table, &m, &initial, &choisi), c.ok);
    toutLu();
    EXPECT_EQ(m.getValue(), c.modeleRendu.getValue());
    EXPECT_EQ(choisi.getValue(), c.typeRendu.getValue());
  }
  // A given model alone, in a box that cannot change.
  piloter({"dlg show", "dlg cancel"});
  identifiant m = modele->id, initial = type->id;
  choisirType(table, &m, &initial, &initial);
  const std::string forme = host.takeOutput();
  EXPECT_NE(forme.find("[1274] liste déroulante \"Talus\" (désactivé): 0* Talus\n"), std::string::npos) << forme;
  EXPECT_NE(forme.find("*0 T1"), std::string::npos) << forme;
}

TEST(ApercuDessine, TheShapesInBlackAndTheAxesDottedInRedOverWhite) {
  ptravType type;
  auto* forme = new formePtrav();
  segmentTypePtrav s;
  s.segment = segment2d(-5, 0, 5, 0, 2);
  forme->Add(s);
  type.pts.Add(forme);
  HWND fenetre = zr::ui::createWindow(WndKind::Static, 1275, "", SS_BLACKFRAME, CRect(0, 0, 104, 54), nullptr);
  CWnd controle(fenetre);
  EXPECT_EQ(dessinerApercu(type, &controle), 1);
  EXPECT_EQ(dessinerApercu(type, &controle), 1);  // drawn again over the former picture
  const std::vector<DrawOp>& ops = zr::ui::drawingOf(fenetre);
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].kind, DrawOp::FillRect);
  EXPECT_EQ(std::vector<int>({ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2, static_cast<int>(ops[0].brush)}),
            std::vector<int>({0, 0, 104, 54, static_cast<int>(RGB(255, 255, 255))}));
  // The shape from column 2 to 102 on the row bottom - 2.
  EXPECT_EQ(ops[2].kind, DrawOp::LineTo);
  EXPECT_EQ(std::vector<int>({ops[2].x1, ops[2].y1, ops[2].x2, ops[2].y2}), std::vector<int>({2, 52, 102, 52}));
  EXPECT_EQ(ops[2].pen, RGB(0, 0, 0));
  EXPECT_EQ(ops[2].penStyle, PS_SOLID);
  for (size_t i : {4u, 6u}) {
    EXPECT_EQ(ops[i].kind, DrawOp::LineTo);
    EXPECT_EQ(ops[i].pen, RGB(255, 0, 0));
    EXPECT_EQ(ops[i].penStyle, PS_DOT);
  }
  EXPECT_EQ(dessinerApercu(type, nullptr), 0);
  zr::ui::destroyWindow(fenetre);
}

// The ditch, slope and berm dialogs: what they show, the values they refuse, OK and Cancel.
TEST_F(DialoguesPtrav, DitchDialogShowsTheSidesAndItsUnits) {
  paramsPtravType p;
  const paramsPtravType avant = p;
  piloter({"dlg show", "dlg cancel"});
  editerFosses(p);
  toutLu();
  EXPECT_EQ(octets(&p, sizeof p), octets(&avant, sizeof avant));
  const std::string forme = host.takeOutput();
  EXPECT_NE(forme.find("[1298] liste déroulante \"Toujours\": 0 Jamais | 1 Gauche Seulement | 2 Droite Seulement | 3* Toujours"),
            std::string::npos)
      << forme;
  EXPECT_NE(forme.find("[1296] liste déroulante \"Jamais\": 0* Jamais"), std::string::npos);
  EXPECT_NE(forme.find("[1297] liste déroulante \"Jamais\": 0* Jamais"), std::string::npos);
  for (const char* libelle : {"\"Hauteur H1 (m)\"", "\"A (m)\"", "\"Largeur Maximale (m)\"", "\"Pente Berme (m/m)\"",
                              "\"Décalage (m)\"", "bouton \"Annuler\""})
    EXPECT_NE(forme.find(libelle), std::string::npos) << libelle << forme;

  // The values taken: sizes of 0 and more, a berm gradient of either sign.
  p.fosseExtremites.decalage = 7.0;  // not shown: kept
  piloter({"dlg select 1296 \"Droite Seulement\"", "dlg set 1203 -0.5", "dlg set 1228 2.5", "dlg set 1259 0",
           "dlg set 1222 2", "dlg ok"});
  editerFosses(p);
  toutLu();
  const double h1 = p.fossePiedTalus.h1, h2 = p.fosseCrete.h2;  // packed fields: copied out
  EXPECT_EQ(h1, 0.0);
  EXPECT_EQ(h2, 2.0);
  EXPECT_EQ(p.fossePiedTalus.cotes, 2);
  EXPECT_EQ(p.fosseExtremites.penteBerme, -0.5);
  EXPECT_EQ(p.fosseCrete.decalage, 2.5);
  EXPECT_EQ(p.fosseExtremites.decalage, 7.0);
  EXPECT_EQ(p.fosseExtremites.cotes, 3);
}

// A negative size of a ditch turned it inside out and changed the volumes without a word: refused
// at OK as in the road set dialog, naming the field and its ditch, the record left as it was.
// Rows: a field of each column, a size past the bound.
TEST_F(DialoguesPtrav, DitchDialogRefusesNegativeSizesNamingTheField) {
  const struct {
    const char* champ;
    const char* saisie;
    const char* message;
  } cas[] = {
      {"1257", "-0.4", "Valeur -0.4 refusée pour « Hauteur H1 (m) » des fossés aux extrémités : une largeur, une hauteur "
                       "ou un diamètre se donne en mètres, de 0 à 1000000."},
      {"1214", "-1", "Valeur -1 refusée pour « Largeur Maximale (m) » des fossés en pieds de talus"},
      {"1228", "-2", "Valeur -2 refusée pour « Décalage (m) » des fossés de crête"},
      {"1196", "-0.5", "Valeur -0.5 refusée pour « Largeur Berme (m) » des fossés aux extrémités"},
      {"1220", "1e37", "Valeur 1e+37 refusée pour « B (m) » des fossés de crête"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.champ) + " " + c.saisie);
    paramsPtravType p;
    const paramsPtravType avant = p;
    piloter({std::string("dlg set ") + c.champ + " " + c.saisie, "dlg ok", "dlg ok", "dlg cancel"});
    editerFosses(p);
    toutLu();
    EXPECT_EQ(octets(&p, sizeof p), octets(&avant, sizeof avant));
    ASSERT_FALSE(host.messageBoxTexts().empty());
    EXPECT_EQ(host.messageBoxTexts().back().rfind(c.message, 0), 0u) << host.messageBoxTexts().back();
  }
}

TEST_F(DialoguesPtrav, SlopeAndBermDialogsKeepTheirLimits) {
  const std::string entre = "Entrez un nombre compris entre ";
  const struct {
    const char* cas;
    void (*editer)(paramsPtravType&);
    std::vector<std::string> commandes;
    std::vector<std::string> refus;
    double (*lire)(const paramsPtravType&);
    double attendu;
  } cas[] = {
      // A slope's field named by its place (the dialog shows "/" before it).
      {"slope dx 0", &editerTalus, {"dlg set 1255 0", "dlg ok", "dlg ok", "dlg set 1255 3", "dlg ok"},
       {"Valeur 0 refusée pour « dx (m) » des déblais à gauche : de 1e-06 à 1000000."},
       [](const paramsPtravType& p) { return p.talusDeblaiGauche.dx; }, 3.0},
      {"fill slope dy", &editerTalus, {"dlg set 1199 0.5", "dlg ok"}, {},
       [](const paramsPtravType& p) { return p.talusRemblaiDroite.dy; }, 0.5},
      {"cut berm height 0 then 1e-6, minimum height 0",
       &editerBanquettesDeblais,
       {"dlg set 1260 0", "dlg set 1262 0", "dlg ok", "dlg ok", "dlg set 1262 1e-6", "dlg ok"},
       {entre + "1e-06 et 1000000."},
       [](const paramsPtravType& p) { return p.banqDeblaiHauteur + 1000 * p.banqDeblaiHauteurMin; }, 1e-6},
      {"cut berm dx 0.0005", &editerBanquettesDeblais,
       {"dlg set 1175 0.0005", "dlg ok", "dlg ok", "dlg set 1175 0.5", "dlg ok"}, {entre + "0.001 et 1000000."},
       [](const paramsPtravType& p) { return p.banqDeblaiDx; }, 0.5},
      {"fill berm height 0", &editerBanquettesRemblais,
       {"dlg set 1267 0", "dlg ok", "dlg ok", "dlg cancel"}, {entre + "1e-06 et 1000000."},
       [](const paramsPtravType& p) { return p.banqRemblaiHauteur; }, 6.0},
      {"fill berm base slope, any", &editerBanquettesRemblais, {"dlg set 1269 -7", "dlg ok"}, {},
       [](const paramsPtravType& p) { return p.banqRemblaiPenteBase; }, -7.0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    paramsPtravType p;
    const size_t avant = host.messageBoxTexts().size();
    piloter(c.commandes);
    c.editer(p);
    toutLu();
    const std::vector<std::string> boites = host.messageBoxTexts();
    EXPECT_EQ(std::vector<std::string>(boites.begin() + static_cast<long>(avant), boites.end()), c.refus);
    EXPECT_EQ(c.lire(p), c.attendu);
  }
}

TEST_F(DialoguesPtrav, CancelAfterTheBermPicturesLeavesTheRecord) {
  paramsPtravType p;
  const paramsPtravType avant = p;
  piloter({"dlg set 1265 8", "dlg click 1272", "dlg show", "dlg cancel", "dlg click 1273", "dlg cancel", "dlg show",
           "dlg cancel"});
  editerBanquettesRemblais(p);
  toutLu();
  EXPECT_EQ(octets(&p, sizeof p), octets(&avant, sizeof avant));
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("=== Détail info hauteur min banquette en remblais ==="), std::string::npos);
  // The berm dialog as it was before the picture: the value typed still there.
  EXPECT_NE(sortie.find("[1265] champ \"8\"", sortie.rfind("=== Banquettes en remblais ===")), std::string::npos);
}

// The road set dialog works on a copy: OK copies it back, Cancel leaves the set.
TEST_F(DialoguesPtrav, RoadSetDialogStoresWidthsAndSignedFalls) {
  paramsPtravRoute route;
  route.voieGauche.penteAccotement = 0.07;
  route.voieDroite.penteAccotement = 0.09;
  route.type.reserve[0] = 0x5A;
  const paramsPtravRoute avant = route;

  // Confirmed without a change: every byte as it was (both shoulder falls on their own side).
  piloter({"dlg ok"});
  EXPECT_TRUE(editerParamsRoute(route));
  toutLu();
  EXPECT_EQ(octets(&route, sizeof route), octets(&avant, sizeof avant));

  // The ditches changed from the dialog, then Cancel: nothing changes.
  piloter({"dlg click 1186", "dlg select 1298 0", "dlg ok", "dlg set 1289 9", "dlg cancel"});
  EXPECT_FALSE(editerParamsRoute(route));
  toutLu();
  EXPECT_EQ(octets(&route, sizeof route), octets(&avant, sizeof avant));

  // A stripping depth out of range stays refused until it is mended.
  piloter({"dlg set 1289 3.5", "dlg set 1204 -0.02", "dlg set 1180 2000000", "dlg ok", "dlg ok", "dlg set 1180 0.3",
           "dlg check 1293 0", "dlg show", "dlg click 1186", "dlg select 1296 1", "dlg ok", "dlg ok"});
  EXPECT_TRUE(editerParamsRoute(route));
  toutLu();
  EXPECT_EQ(host.messageBoxTexts().back(), "Entrez un nombre compris entre 0 et 1000000.");
  EXPECT_EQ(route.voieGauche.largeur, 3.5);
  EXPECT_EQ(route.voieGauche.pente, -0.02);
  EXPECT_EQ(route.decapage, 0.3);
  EXPECT_EQ(route.type.banquettesDeblai, 0);
  EXPECT_EQ(route.type.fossePiedTalus.cotes, 1);
  EXPECT_EQ(route.getId(), avant.getId());
  EXPECT_EQ(route.voieDroite.penteAccotement, 0.09);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("[1288] bouton \"Banquettes Deblais\" (désactivé)"), std::string::npos) << sortie;
}

// Falls are typed in metres per metre and widths in metres: a crossfall typed as a percentage and
// a negative size are refused with what the field takes, the set left as it was; the ends of the
// ranges are taken. Rows: one field of each kind and side, on both sides of its bound.
TEST_F(DialoguesPtrav, RoadSetDialogRefusesFallsAsPercentagesAndNegativeSizes) {
  const struct {
    const char* champ;
    const char* saisie;
    const char* message;  // empty: taken
  } cas[] = {
      {"1204", "2.5", "Pente 2.5 refusée pour « Pente (m/m) » à gauche : une pente se donne en m/m (0.025 pour 2,5 %), de "
                      "-1 à 1 ; 2.5 ferait 250 %."},
      {"1210", "-1.01", "Pente -1.01 refusée"},
      {"1238", "-4", "Pente -4 refusée"},
      {"1232", "-1", ""},
      {"1204", "0.025", ""},
      {"1289", "-5", "Valeur -5 refusée pour « Largeur (m) » à gauche : une largeur, une hauteur ou un diamètre se donne "
                     "en mètres, de 0 à 1000000."},
      {"1165", "-5", "Valeur -5 refusée pour « Largeur (m) » à droite"},
      {"1178", "-0.5", "Valeur -0.5 refusée"},
      {"1287", "1000001", "Valeur 1000001 refusée"},
      {"1165", "0", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.champ) + " " + c.saisie);
    paramsPtravRoute route;
    const paramsPtravRoute avant = route;
    const bool accepte = *c.message == '\0';
    if (accepte)
      piloter({std::string("dlg set ") + c.champ + " " + c.saisie, "dlg ok"});
    else
      piloter({std::string("dlg set ") + c.champ + " " + c.saisie, "dlg ok", "dlg ok", "dlg cancel"});
    EXPECT_EQ(editerParamsRoute(route), accepte);
    toutLu();
    if (accepte) continue;
    EXPECT_EQ(octets(&route, sizeof route), octets(&avant, sizeof avant));
    ASSERT_FALSE(host.messageBoxTexts().empty());
    EXPECT_EQ(host.messageBoxTexts().back().rfind(c.message, 0), 0u) << host.messageBoxTexts().back();
  }
  // Both berm boxes have their label, above the button they enable.
  piloter({"dlg show", "dlg cancel"});
  paramsPtravRoute vide;
  EXPECT_FALSE(editerParamsRoute(vide));
  toutLu();
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\"Avec banquettes en déblais\""), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\"Avec banquettes en remblais\""), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Pente (m/m)"), std::string::npos) << sortie;
}

// The stripping depth the dialog accepts is the one the check of sets read back keeps. Rows: the
// ends of the dialog's range "0 to 1000000" (its refusal message) and the nearest values beyond.
TEST_F(DialoguesPtrav, RoadSetDialogAndCheckShareTheStrippingRange) {
  const struct {
    const char* saisie;
    double valeur;
    bool accepte;
  } cas[] = {{"0", 0.0, true}, {"1000000", 1e6, true}, {"-0.001", -0.001, false}, {"1000000.5", 1000000.5, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.saisie);
    // Refused: the message answered, the dialog still open, then cancelled.
    // 1000000 m of stripping belongs to no road: kept once confirmed.
    if (c.accepte && c.valeur > 20.0)
      piloter({std::string("dlg set 1180 ") + c.saisie, "dlg ok", "dlg oui"});
    else if (c.accepte)
      piloter({std::string("dlg set 1180 ") + c.saisie, "dlg ok"});
    else
      piloter({std::string("dlg set 1180 ") + c.saisie, "dlg ok", "dlg ok", "dlg cancel"});
    paramsPtravRoute saisie;
    EXPECT_EQ(editerParamsRoute(saisie), c.accepte);
    toutLu();
    if (c.accepte) {
      EXPECT_EQ(saisie.decapage, c.valeur);
    }
    paramsPtravRoute lue;
    lue.decapage = c.valeur;
    messagesCalculRecueillis messages;
    EXPECT_EQ(verifierParamsPtravRoute(lue, "Route", messages) == 0, c.accepte);
  }
}

}  // namespace
