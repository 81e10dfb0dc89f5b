// The layer record and the road set as stored bytes, the interpolation of road sets, the lookups
// and removals of the type table, and the checks made after a table or road sets were read back:
// the default model put back, types missing layers dropped, invalid values replaced by defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "Profil/calcul/listeProfils.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/verificationJeuxRoute.h"
#include "PtravType/calcul/verificationPtravType.h"

namespace {

// The positions of the fields are the stored layout.
TEST(EnregistrementsPtrav, FieldsLieAtTheirStoredOffsets) {
  // Each row pairs a field name with its measured offset and the offset of the stored layout; the
  // name is streamed with a failure, so a mismatch names its field.
  const struct {
    const char* champ;
    size_t position;
    size_t attendu;
  } cas[] = {
      {"fosseExtremites", offsetof(paramsPtravType, fosseExtremites), 8},
      {"fossePiedTalus", offsetof(paramsPtravType, fossePiedTalus), 84},
      {"fosseCrete", offsetof(paramsPtravType, fosseCrete), 160},
      {"talusDeblaiGauche", offsetof(paramsPtravType, talusDeblaiGauche), 236},
      {"talusRemblaiDroite", offsetof(paramsPtravType, talusRemblaiDroite), 284},
      {"banquettesDeblai", offsetof(paramsPtravType, banquettesDeblai), 304},
      {"banqDeblaiPenteBase", offsetof(paramsPtravType, banqDeblaiPenteBase), 312},
      {"banqDeblaiHauteurMin", offsetof(paramsPtravType, banqDeblaiHauteurMin), 352},
      {"banqRemblaiLargeur", offsetof(paramsPtravType, banqRemblaiLargeur), 360},
      {"banqRemblaiPenteBase", offsetof(paramsPtravType, banqRemblaiPenteBase), 376},
      {"banqRemblaiDy", offsetof(paramsPtravType, banqRemblaiDy), 400},
      {"paramsFosse::decalage", offsetof(paramsFosse, decalage), 64},
      {"paramsFosse::cotes", offsetof(paramsFosse, cotes), 72},
      {"decapage", offsetof(paramsPtravRoute, decapage), 408},
      {"voieGauche", offsetof(paramsPtravRoute, voieGauche), 416},
      {"voieDroite", offsetof(paramsPtravRoute, voieDroite), 480},
      {"voieDroite.penteAccotement", offsetof(paramsPtravRoute, voieDroite) + offsetof(voieRoute, penteAccotement), 536},
      {"corpsChaussee", offsetof(paramsPtravRoute, corpsChaussee), 544},
      {"tpcPenteDroite", offsetof(paramsPtravRoute, tpcPenteDroite), 576},
      {"diametreBuse", offsetof(paramsPtravRoute, diametreBuse), 584},
      {"epaisseurs", offsetof(paramsPtravRoute, epaisseurs), 592},
      {"id", offsetof(paramsPtravRoute, id), 636},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every misplaced field is reported in one run, not only the
  // first.
  for (const auto& c : cas) EXPECT_EQ(c.position, c.attendu) << c.champ;
}

TEST(EnregistrementsPtrav, InterpolationTakesTheRoadValuesBetweenAndTheTypeFromTheFirstSet) {
  paramsPtravRoute a, b;
  b.voieGauche.largeur = 6.5;
  b.type.fosseExtremites.largeur = 2.0;
  b.type.talusDeblaiGauche.dx = 3.0;
  paramsPtravRoute m;
  // At 25 between positions 0 and 100, b weighs 0.25, so a's width of 4.5 becomes 4.5 + 0.25 ×
  // (6.5 − 4.5) = 5.0.
  m.interpoler(25.0, a, 0.0, b, 100.0);
  EXPECT_DOUBLE_EQ(m.voieGauche.largeur, 5.0);
  // Comparing the whole type record byte for byte shows that neither of b's changed type fields
  // leaked into the result.
  EXPECT_EQ(std::memcmp(&m.type, &a.type, sizeof m.type), 0);
}

// A table of two models beside the default one: "Talus" (layers A and B, two types) and "Vide".
struct TableTest {
  tableModelesPtravType table;
  // Allocated here but handed to the table in the constructor, which then owns it; the fixture
  // never deletes it itself.
  modelePtravType* talus = new modelePtravType(0);
  ptravType* t1 = nullptr;
  ptravType* t2 = nullptr;

  // The layers are added before the types are made, so each new type carries one record per layer,
  // two here.
  TableTest() {
    talus->nom = "Talus";
    talus->ajouterCouche("A", nullptr);
    talus->ajouterCouche("B", nullptr);
    // nouveauType only creates the type; ajouterType below inserts it, so T1 lands at index 0 and
    // T2 at index 1.
    t1 = talus->nouveauType();
    t1->nom = "T1";
    t2 = talus->nouveauType();
    t2->nom = "T2";
    talus->ajouterType(t1);
    talus->ajouterType(t2);
    table.ajouterModele(talus);
    auto* vide = new modelePtravType(1);
    vide->nom = "Vide";
    // The table now holds three models: the default one at index 0, Talus at 1 and Vide at 2.
    table.ajouterModele(vide);
  }
};

TEST(TablePtrav, LookupsFindModelsAndTypesByIdentifier) {
  TableTest t;
  // No model or type in the fixture has the identifier -7.
  const identifiant talus = t.talus->id, absent(-7);
  EXPECT_EQ(t.table.trouverModele(talus), t.talus);
  EXPECT_EQ(t.table.getTypesDuModele(talus), t.talus->getTypes());
  EXPECT_EQ(t.table.getTypesDuModele(absent), nullptr);
  EXPECT_EQ(t.table.getType(talus, t.t2->id), t.t2);
  EXPECT_EQ(t.table.getType(talus, absent), nullptr);
  // getType searches only the model it is given, so a Talus type is not found under the default
  // model's identifier.
  EXPECT_EQ(t.table.getType(identifiant(kIdModeleRoutes), t.t2->id), nullptr);  // a type of another model
  // Unlike getType, chercherTypeParId takes a raw value and is not confined to one model.
  EXPECT_EQ(t.table.chercherTypeParId(t.t2->id.getValue()), t.t2);
  EXPECT_EQ(t.table.chercherTypeParId(-7), nullptr);
  EXPECT_EQ(t.talus->getTypes()->indexDe(t.t2->id), 1);
  EXPECT_EQ(t.talus->getTypes()->indexDe(absent), -1);
  EXPECT_EQ(t.table.signalerUtilise(nullptr), 0);
}

// The table owns what it holds: removing deletes (the leak checker of the sanitizer build would
// see a type or model only taken out of its array).
TEST(TablePtrav, RemovingATypeOrAModelDeletesIt) {
  TableTest t;
  listePtravTypes& types = *t.talus->getTypes();
  // Indices past the end and below zero are ignored: the size stays 2.
  types.supprimerA(5);
  types.supprimerA(-1);
  ASSERT_EQ(types.GetSize(), 2);
  // Removing index 0 shifts T2 down to index 0.
  types.supprimerA(0);
  ASSERT_EQ(types.GetSize(), 1);
  EXPECT_EQ(types.GetAt(0), t.t2);
  // With three models, index 3 is out of range and nothing happens.
  t.table.supprimerModeleA(3);
  ASSERT_EQ(t.table.GetSize(), 3);
  // This removes Talus; t.talus and t.t2 are not used after it.
  t.table.supprimerModeleA(1);
  ASSERT_EQ(t.table.GetSize(), 2);
  EXPECT_EQ(t.table.GetAt(1)->nom, "Vide");
}

// The raw bytes of the whole record, reserved bytes included, so a comparison sees any byte that
// changed.
std::string octets(const paramsPtravType& p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

TEST(VerificationPtrav, InvalidValuesTakeTheirDefaultsAndAreSaid) {
  const paramsPtravType defaut;
  const struct {
    const char* cas;
    void (*abimer)(paramsPtravType&);
    const char* libelle;
  } cas[] = {
      {"berm height 0", [](paramsPtravType& p) { p.banqDeblaiHauteur = 0.0; },
       "Banquettes en déblais Hauteur : valeur 0 invalide, remplacée par 6."},
      {"berm height below 1e-6", [](paramsPtravType& p) { p.banqRemblaiHauteur = 5e-7; },
       "Banquettes en remblais Hauteur : valeur 5e-07 invalide"},
      {"berm slope step 0", [](paramsPtravType& p) { p.banqRemblaiDx = 0.0; },
       "Banquettes en remblais dx : valeur 0 invalide, remplacée par 2."},
      {"slope dy 0", [](paramsPtravType& p) { p.talusRemblaiDroite.dy = 0.0; }, "Talus en remblais à droite dy"},
      {"ditch depth beyond 1e36", [](paramsPtravType& p) { p.fosseCrete.h1 = -1e37; },
       "Fossés de crête Hauteur H1 : valeur -1e+37 invalide, remplacée par 0.4."},
      {"side mask 4", [](paramsPtravType& p) { p.fossePiedTalus.cotes = 4; },
       "Fossés en pieds de talus Côtés : valeur 4 invalide, remplacée par 0."},
      {"end mode -1", [](paramsPtravType& p) { p.modeExtremites = -1; },
       "Mode des extrémités : valeur -1 invalide, remplacée par 2."},
      // Finite but beyond the bound the dialogs check: a section built from it would not be.
      {"ditch width 1e308", [](paramsPtravType& p) { p.fosseExtremites.largeur = 1e308; },
       "Fossés aux extrémités Largeur : valeur 1e+308 invalide, remplacée par 0.6."},
      {"berm base slope not a number",
       [](paramsPtravType& p) { p.banqDeblaiPenteBase = std::numeric_limits<double>::quiet_NaN(); },
       "Banquettes en déblais Pente de la base : valeur nan invalide"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // A fresh default record per case, so exactly one field is wrong and the return must be 1.
    paramsPtravType p;
    c.abimer(p);
    messagesCalculRecueillis messages;
    EXPECT_EQ(verifierParamsPtravType(p, "Type \"T1\", couche A", messages), 1);
    EXPECT_EQ(octets(p), octets(defaut));
    ASSERT_EQ(messages.textes.size(), 1u);
    // rfind at position 0 is a starts-with test: each message opens with a newline, the context
    // given, then ", ".
    EXPECT_EQ(messages.textes[0].rfind("\nType \"T1\", couche A, ", 0), 0u) << messages.textes[0];
    // Some labels are cut before the replacement because it is already shown in another case, or
    // because the printed value carries no fixed spelling.
    EXPECT_NE(messages.textes[0].find(c.libelle), std::string::npos) << messages.textes[0];
  }
  // Valid values out of the ordinary stay, byte for byte (reserved bytes included).
  paramsPtravType valide;
  // Exactly 1e-6 is kept, while 5e-7 is replaced above, so the lower bound itself is valid.
  valide.banqDeblaiHauteur = 1e-6;
  // -0.4 stays while -1e37 is replaced, so for this field only the size of the value is bounded,
  // not its sign.
  valide.fosseCrete.h1 = -0.4;  // the ditch dialog takes any number
  valide.fossePiedTalus.largeur = -1.0;
  valide.banqDeblaiHauteurMin = 0.0;
  valide.fosseExtremites.penteBerme = -3.0;
  valide.fosseExtremites.a = 0.0;
  valide.talusDeblaiGauche.dx = 1e-6;
  // The verifier leaves reserved bytes alone rather than clearing them.
  valide.reserve[1] = 0xAB;
  const std::string avant = octets(valide);
  messagesCalculRecueillis messages;
  EXPECT_EQ(verifierParamsPtravType(valide, "x", messages), 0);
  EXPECT_EQ(octets(valide), avant);
  EXPECT_TRUE(messages.textes.empty());
}

TEST(VerificationPtrav, RoadSetsKeepTheirSignedFallsAndLoseInvalidSizes) {
  paramsPtravRoute route;
  route.voieGauche.pente = -0.3;
  route.tpcPenteDroite = -0.02;
  route.voieDroite.largeur = -3.5;
  route.decapage = 2e6;
  route.diametreBuse = std::numeric_limits<double>::infinity();
  route.type.banqDeblaiDy = 0.0;
  route.voieGauche.penteAccotement = 1e308;
  route.tpcLargeurGauche = -1e308;
  const paramsPtravRoute defaut;
  const int id = route.getId();
  messagesCalculRecueillis messages;
  // Six repairs: the shoulder slope, the left median width, the right lane width, the stripping
  // depth, the pipe diameter and the berm step of the embedded type; the two negative slopes are
  // not counted.
  EXPECT_EQ(verifierParamsPtravRoute(route, "Route", messages), 6);
  EXPECT_EQ(route.voieGauche.penteAccotement, defaut.voieGauche.penteAccotement);
  EXPECT_EQ(route.tpcLargeurGauche, defaut.tpcLargeurGauche);
  EXPECT_EQ(route.voieDroite.largeur, 4.5);
  EXPECT_EQ(route.decapage, 0.0);
  EXPECT_EQ(route.diametreBuse, 0.0);
  // The type record inside a road set is checked as well.
  EXPECT_EQ(route.type.banqDeblaiDy, 1.0);
  EXPECT_EQ(route.voieGauche.pente, -0.3);
  EXPECT_EQ(route.tpcPenteDroite, -0.02);
  // The identifier survives, so the verifier replaces fields one by one, not the whole record.
  EXPECT_EQ(route.getId(), id);

  // Every road set of every profile.
  listeProfils profils;
  profils.ajouterProfil("R", PROFIL_ROUTES);
  etudeModifiable(*profils.getProfil(0))->modifierParamsVoirie().Add(paramsPtravRoute());
  etudeModifiable(*profils.getProfil(0))->modifierParamsVoirie()[0].type.banqRemblaiHauteur = -1.0;
  messagesCalculRecueillis m2;
  // The one bad berm height in the embedded type of the profile's only road set makes the single
  // repair.
  EXPECT_EQ(verifierJeuxRouteProfils(profils, m2), 1);
  EXPECT_EQ(etude(*profils.getProfil(0)).getParamsVoirie()[0].type.banqRemblaiHauteur, 6.0);
  ASSERT_EQ(m2.textes.size(), 1u);
  EXPECT_EQ(m2.textes[0].rfind("\nProfil \"R\", paramètres route ", 0), 0u) << m2.textes[0];
}

TEST(VerificationPtrav, ATableReadBackGetsTheDefaultModelAndLosesTypesMissingLayers) {
  TableTest t;
  // Index 0 is the default model, so the table now holds only Talus and Vide.
  t.table.supprimerModeleA(0);  // as from a file without the default model
  // T1 keeps two shapes but only one record, the mismatch that gets it dropped.
  t.t1->params.RemoveAt(1);     // one record for two layers
  // paramsDefaut[1] is layer B's default record, named "(valeurs par défaut)" in the message.
  t.talus->paramsDefaut[1].banqDeblaiHauteur = 0.0;
  auto* troisieme = t.talus->nouveauType();
  troisieme->nom = "T3";
  segmentTypePtrav s;
  s.segment.y2 = std::numeric_limits<double>::quiet_NaN();
  // One NaN coordinate in a single segment of the first layer's shapes is enough to drop all of
  // T3.
  troisieme->pts[0]->Add(s);
  t.talus->ajouterType(troisieme);
  t.t2->params[0].fosseExtremites.largeur = -1e37;

  messagesCalculRecueillis messages;
  // Five: the default model put back, T1 and T3 dropped, T2's ditch width and layer B's berm
  // height replaced.
  EXPECT_EQ(t.table.verifierApresLecture(messages), 5);
  ASSERT_EQ(t.table.GetSize(), 3);
  EXPECT_EQ(t.table.GetAt(0)->id.getValue(), kIdModeleRoutes);
  // The model put back has four layers.
  EXPECT_EQ(t.table.GetAt(0)->getNbCouches(), 4);
  ASSERT_EQ(t.talus->getTypes()->GetSize(), 1);
  EXPECT_EQ(t.talus->getTypes()->GetAt(0), t.t2);
  EXPECT_EQ(t.t2->params[0].fosseExtremites.largeur, 0.6);
  EXPECT_EQ(t.talus->paramsDefaut[1].banqDeblaiHauteur, 6.0);
  // All messages are joined, as only their presence is checked, not their order or how they are
  // split.
  const std::string tout = [&] {
    std::string s2;
    for (const std::string& m : messages.textes) s2 += m;
    return s2;
  }();
  EXPECT_NE(tout.find("\nLe modèle \"Profils Routes\" manquait"), std::string::npos) << tout;
  EXPECT_NE(tout.find("\nModèle \"Talus\", profil en travers type \"T1\" écarté : 1 paramètres et 2 formes pour 2 couches."),
            std::string::npos)
      << tout;
  EXPECT_NE(tout.find("\"T3\" écarté : une forme a des points qui ne sont pas des nombres."), std::string::npos) << tout;
  EXPECT_NE(tout.find("\nModèle \"Talus\", couche B (valeurs par défaut), Banquettes en déblais Hauteur"),
            std::string::npos)
      << tout;

  // A sound table comes through unchanged.
  messagesCalculRecueillis rien;
  // A second pass over the repaired table finds nothing, so the checks settle in one pass.
  EXPECT_EQ(t.table.verifierApresLecture(rien), 0);
  EXPECT_TRUE(rien.textes.empty());
}

}  // namespace
