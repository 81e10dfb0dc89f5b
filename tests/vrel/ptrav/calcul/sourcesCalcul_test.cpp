// A work profile's change stamp, raised by every modifier of the profile and of its study and by
// none of their getters (UNDO writes again only the profiles whose stamp changed), and the
// fingerprint of what a computed set was computed from: an edit of what the computation reads
// leaves the set out of date, an edit of the name, the title block or the sheet sizes does not,
// an edit taken back makes it current again, and the profile read back from a project file or a
// drawing record gives the same verdict.
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "CResbuf.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/placementStations.h"
#include "calcul_profil.h"
#include "compat/io.h"

namespace {

using Modification = std::function<void(profilTravail&)>;

TEST_F(CalculProfil, EveryModifierRaisesTheStampAndNoGetterDoes) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 0);
  const std::pair<const char*, Modification> modificateurs[] = {
      {"alignment", [](profilTravail& q) { q.modifierTrace(); }},
      {"stations", [](profilTravail& q) { q.modifierPointsCotes(); }},
      {"project line", [](profilTravail& q) { q.modifierElevationProjet(); }},
      {"a ground line", [](profilTravail& q) { q.modifierElevationTn(0); }},
      {"a ground line added", [this](profilTravail& q) { q.ajouterElevationTn(*modeles.getModele(1)); }},
      {"ground lines cut", [](profilTravail& q) { q.tronquerElevationsTn(1); }},
      {"name", [](profilTravail& q) { q.setNom("Route 2"); }},
      {"stations placed", [](profilTravail& q) { placerPtrav(q, 10.0, REPARTITION_DISTANCE); }},
      {"alignment reversed", [](profilTravail& q) { q.inverserAxe(); }},
      {"assignment", [](profilTravail& q) { etudeModifiable(q)->modifierAffectations(); }},
      {"road sets", [](profilTravail& q) { etudeModifiable(q)->modifierParamsVoirie(); }},
      {"surfaces", [](profilTravail& q) { etudeModifiable(q)->modifierSurfaces(); }},
      {"title block", [](profilTravail& q) { etudeModifiable(q)->modifierCotations(); }},
      {"computed set", [](profilTravail& q) { etudeModifiable(q)->modifierPtravCalcules(); }},
      {"study emptied", [](profilTravail& q) { etudeModifiable(q)->vider(); }},
  };
  for (const auto& [nom, modifier] : modificateurs) {
    const marquesProfil avant = p.modifications();
    modifier(p);
    EXPECT_FALSE(p.modifications() == avant) << nom;
  }

  // Reading the profile, writing its record and checking its set leave it as it was.
  const marquesProfil marque = p.modifications();
  const profilTravail& lu = p;
  double total = lu.getTrace().longueur() + lu.getPointsCotes().nombre() + lu.getElevationProjet()->nbElements() +
                 lu.getElevationTn(0)->nbElements() + etude(lu).getAffectations().nbAffect() +
                 etude(lu).getParamsVoirie().GetSize() + etude(lu).getSurfaces().GetSize() +
                 etude(lu).getCotations().GetSize() + etude(lu).getPtravCalcules().nbProfils();
  EXPECT_GT(total, 0.0);
  CResbuf chaine;
  ASSERT_EQ(p.SaveToXrecord(chaine), 1);
  calculsPerimes(p, &table, &modeles);
  EXPECT_TRUE(p.modifications() == marque);

  // A profile read from that record is another state: a stamp of its own.
  chaine.rewind();
  profilTravail relu;
  ASSERT_EQ(relu.LoadFromXrecord(chaine), 1);
  EXPECT_FALSE(relu.modifications() == marque);
}

class SourcesCalcul : public CalculProfil {
 protected:
  // The road of the fixture computed on terrain 0, the set marked with what it was computed from
  // as C:Calculer marks it.
  void calculer(profilTravail& p) {
    routeCalculee(p, 0);
    etudeModifiable(p)->modifierPtravCalcules().params.empreinteSources =
        static_cast<double>(empreinteSourcesCalcul(p, &table, &modeles));
  }
  // The profile read back from its drawing record.
  static std::unique_ptr<profilTravail> duDessin(const profilTravail& p) {
    CResbuf chaine;
    EXPECT_EQ(p.SaveToXrecord(chaine), 1);
    chaine.rewind();
    auto lu = std::make_unique<profilTravail>();
    EXPECT_EQ(lu->LoadFromXrecord(chaine), 1);
    return lu;
  }
};

TEST_F(SourcesCalcul, EditsOfWhatTheComputationReadsLeaveTheSetOutOfDate) {
  struct Cas {
    const char* nom;
    Modification modifier;
    bool perime;
  };
  const Cas cas[] = {
      {"a station added", [](profilTravail& p) { p.modifierPointsCotes().ajouter(50.0); }, true},
      {"a station's label typed",
       [](profilTravail& p) { p.modifierPointsCotes().getAt(2).setLibelle("P3"); }, true},
      {"the stations placed again at another spacing",
       [](profilTravail& p) {
         p.modifierPointsCotes().vider();
         placerPtrav(p, 25.0, REPARTITION_DISTANCE);
       },
       true},
      {"the project line", [](profilTravail& p) { p.modifierElevationProjet()->insererSegment(0, 102, 100, 104); },
       true},
      {"a road set's width",
       [](profilTravail& p) { etudeModifiable(p)->modifierParamsVoirie()[0].voieGauche.largeur += 0.5; }, true},
      {"a second set assigned",
       [](profilTravail& p) {
         paramsPtravRoute autre;
         etudeModifiable(p)->modifierParamsVoirie().Add(autre);
         etudeModifiable(p)->modifierAffectations().affecter(60, identifiant(kIdModeleRoutes), identifiant(autre.getId()));
       },
       true},
      {"a surface added", [](profilTravail& p) { etudeModifiable(p)->modifierSurfaces().Add(elementACalculer()); }, true},
      {"the ground line sampled on the other terrain",
       [this](profilTravail& p) {
         p.tronquerElevationsTn(0);
         p.ajouterElevationTn(*modeles.getModele(1));
         ASSERT_EQ(calculerTn(p, 0, *modeles.getModele(1), messages), 1);
       },
       true},
      {"the alignment reversed", [](profilTravail& p) { p.inverserAxe(); }, true},
      {"a station added then removed",
       [](profilTravail& p) {
         p.modifierPointsCotes().ajouter(50.0);
         p.modifierPointsCotes().supprimerProche(50.0);
       },
       false},
      {"the name", [](profilTravail& p) { p.setNom("Autre route"); }, false},
      {"a title-block line",
       [](profilTravail& p) { etudeModifiable(p)->modifierCotations().Add(elementACoter()); }, false},
      {"the sheet sizes", [](profilTravail& p) { etudeModifiable(p)->modifierPtravCalcules().params.hauteurTextes = 0.5; },
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    profilTravail p("Route", PROFIL_ROUTES);
    calculer(p);
    ASSERT_GT(etude(p).getPtravCalcules().nbProfils(), 0);
    ASSERT_FALSE(calculsPerimes(p, &table, &modeles));
    c.modifier(p);
    EXPECT_EQ(calculsPerimes(p, &table, &modeles), c.perime);

    // Read back from a project file and from a drawing record: the same verdict.
    const int fd = ouvrirFichier(dossier.chemin() + "/profil.dat");
    ASSERT_GE(fd, 0);
    ASSERT_EQ(p.SaveToFile(fd), 1);
    rembobiner(fd);
    profilTravail duFichier;
    ASSERT_EQ(duFichier.LoadFromFile(fd), 1);
    _close(fd);
    EXPECT_EQ(calculsPerimes(duFichier, &table, &modeles), c.perime);
    EXPECT_EQ(calculsPerimes(*duDessin(p), &table, &modeles), c.perime);
  }
}

// A set computed by a version that kept no fingerprint (its eighth real 0) stays current, as it
// always was; an empty set is never out of date.
TEST_F(SourcesCalcul, ASetWithoutFingerprintCountsAsCurrent) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 0);
  ASSERT_EQ(etude(p).getPtravCalcules().params.empreinteSources, 0.0);
  p.modifierPointsCotes().ajouter(50.0);
  EXPECT_FALSE(calculsPerimes(p, &table, &modeles));
  profilTravail vide("Vide", PROFIL_ROUTES);
  etudeModifiable(vide)->modifierPtravCalcules().params.empreinteSources = 12345.0;
  EXPECT_FALSE(calculsPerimes(vide, &table, &modeles));
}

// On a standard profile the types the assignment names count; another type of the model does not.
TEST_F(SourcesCalcul, TheAssignedTypesCountAndTheOthersDoNot) {
  const auto [modele, type] = typePlateForme(table, {segment2d(-6, -0.12, 6, -0.12, 2)});
  ptravType* autre = modele->nouveauType();
  modele->ajouterType(autre);
  const auto etudeStandard = [&, modele = modele, type = type](profilTravail& p) {
    profil(p, 0);
    etudeModifiable(p)->modifierSurfaces()[0].idDessus = modele->id;
    etudeModifiable(p)->modifierSurfaces()[0].indexDessus = 0;
    etudeModifiable(p)->modifierSurfaces()[1].idDessous = modele->id;
    etudeModifiable(p)->modifierSurfaces()[1].indexDessous = 0;
    etudeModifiable(p)->modifierAffectations().affecter(0, modele->id, type->id);
    const std::unique_ptr<ensemblePtravCalcules> calcule = calculerSelonTypes(p, modeles, table, messages);
    ASSERT_NE(calcule, nullptr);
    calcule->params.empreinteSources = static_cast<double>(empreinteSourcesCalcul(p, &table, &modeles));
    etudeModifiable(p)->modifierPtravCalcules().echanger(*calcule);
  };
  profilTravail p("Standard", PROFIL_STANDARD);
  etudeStandard(p);
  segmentTypePtrav s;
  s.segment = segment2d(-3, 0, 3, 0, 2);
  autre->pts[0]->Add(s);
  EXPECT_FALSE(calculsPerimes(p, &table, &modeles));
  type->pts[0]->ElementAt(0).segment = segment2d(-6, -0.2, 6, -0.2, 2);
  EXPECT_TRUE(calculsPerimes(p, &table, &modeles));
}

// The points of the fixture's terrain at altitude z (a flat grid), and one more when asked.
std::vector<PointTest> terrainPlat(double z, bool pointEnPlus = false) {
  std::vector<PointTest> points;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) points.push_back({-50.0 + 33.3 * i, -80.0 + 27.0 * j, z});
  if (pointEnPlus) points.push_back({10.0, 5.0, z + 3.0});
  return points;
}

// A terrain model the sections were cut from, changed after the computation: the set is out of
// date (and so read back), and the ground line sampled from it is no longer its trace; a change of
// the other model, or the same points triangulated again, leave both as they were.
TEST_F(SourcesCalcul, AChangedTerrainModelLeavesTheSetAndItsGroundLineOutOfDate) {
  struct Cas {
    const char* nom;
    std::function<void(listeModelesTerrain&)> modifier;
    bool perime;
    etatLigneTn ligne;
  };
  const Cas cas[] = {
      {"triangulated again, 50 m higher",
       [](listeModelesTerrain& m) { trianguler(*m.getModele(0), terrainPlat(150.0)); }, true, etatLigneTn::mntChange},
      {"one point more", [](listeModelesTerrain& m) { trianguler(*m.getModele(0), terrainPlat(100.0, true)); }, true,
       etatLigneTn::mntChange},
      {"a triangle hidden", [](listeModelesTerrain& m) { m.getModele(0)->modifierTin().definirVisibilite(0, false); }, true,
       etatLigneTn::aJour},
      {"renamed", [](listeModelesTerrain& m) { m.getModele(0)->definirNom("Autre"); }, true, etatLigneTn::aJour},
      {"deleted", [](listeModelesTerrain& m) { m.supprimer(0); }, true, etatLigneTn::mntAbsent},
      {"the same points triangulated again",
       [](listeModelesTerrain& m) { trianguler(*m.getModele(0), terrainPlat(100.0)); }, false, etatLigneTn::aJour},
      {"the other model changed", [](listeModelesTerrain& m) { trianguler(*m.getModele(1), terrainPlat(150.0)); },
       false, etatLigneTn::aJour},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    SetUp();
    profilTravail p("Route", PROFIL_ROUTES);
    routeCalculee(p, 0);
    ASSERT_EQ(calculerTn(p, 0, *modeles.getModele(0), messages), 1);
    etudeModifiable(p)->modifierPtravCalcules().params.empreinteSources =
        static_cast<double>(empreinteSourcesCalcul(p, &table, &modeles));
    ASSERT_FALSE(calculsPerimes(p, &table, &modeles));
    ASSERT_GT(p.getElevationTn(0)->nbElements(), 0);
    ASSERT_EQ(etatLigneTerrain(p, 0, modeles), etatLigneTn::aJour);
    c.modifier(modeles);
    EXPECT_EQ(calculsPerimes(p, &table, &modeles), c.perime);
    EXPECT_EQ(etatLigneTerrain(p, 0, modeles), c.ligne);
    EXPECT_EQ(calculsPerimes(*duDessin(p), &table, &modeles), c.perime);
  }
}

class EmpreintesLues : public SourcesCalcul {
 protected:
  // The list written to a file, its bytes, and the list read back from it.
  std::string ecrire(const listeProfils& liste, const std::string& nom) {
    const std::string chemin = dossier.chemin() + "/" + nom;
    const int fd = ouvrirFichier(chemin);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(liste.SaveToFile(fd), 1);
    _close(fd);
    std::ifstream in(chemin, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void lire(listeProfils& liste, const std::string& nom) {
    const int fd = _open((dossier.chemin() + "/" + nom).c_str(), _O_RDONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(liste.LoadFromFile(fd), 1);
    _close(fd);
  }
  // A list of one road computed on terrain 0, its set stored without fingerprint (as the sets
  // computed before fingerprints were kept) or with the profile's alone; with `ensuite`, the
  // profile edited after that fingerprint was taken.
  void etudeEnregistree(bool profilSeul, const std::string& nom, const Modification& ensuite = nullptr) {
    listeProfils liste;
    profilTravail& p = *liste.getProfil(liste.ajouterProfil("Route", PROFIL_ROUTES));
    routeCalculee(p, 0);
    if (profilSeul)
      etudeModifiable(p)->modifierPtravCalcules().params.empreinteSources = static_cast<double>(empreinteProfilSeul(p, &table));
    if (ensuite) ensuite(p);
    octets = ecrire(liste, nom);
  }
  std::string octets;
};

// A set saved without a fingerprint covering the models (none at all, or the profile's alone)
// takes one at reading: written back unchanged while current, byte for byte; an edit of the
// profile or of its model after reading leaves it out of date, stored as such when written, read
// back out of date; a set whose stored fingerprint of the profile already differs stays out of date.
TEST_F(EmpreintesLues, ASetReadWithoutAModelFingerprintTakesOneAtReading) {
  struct Cas {
    const char* nom;
    std::function<void(listeModelesTerrain&, profilTravail&)> modifier;
  };
  const Cas cas[] = {
      {"a station added", [](listeModelesTerrain&, profilTravail& p) { p.modifierPointsCotes().ajouter(50.0); }},
      {"its terrain model triangulated again 50 m higher",
       [](listeModelesTerrain& m, profilTravail&) { trianguler(*m.getModele(0), terrainPlat(150.0)); }},
  };
  for (const bool profilSeul : {false, true}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (profilSeul ? ", fingerprint of the profile alone" : ", no fingerprint"));
      SetUp();
      etudeEnregistree(profilSeul, "ancien.dat");
      listeProfils liste;
      lire(liste, "ancien.dat");
      prendreEmpreintesALaLecture(liste, &table, &modeles);
      profilTravail& p = *liste.getProfil(0);
      EXPECT_FALSE(calculsPerimes(p, &table, &modeles));
      garderEmpreintesPrises(liste, &table, &modeles);
      EXPECT_EQ(ecrire(liste, "inchange.dat"), octets);

      c.modifier(modeles, p);
      EXPECT_TRUE(calculsPerimes(p, &table, &modeles));
      garderEmpreintesPrises(liste, &table, &modeles);
      ecrire(liste, "modifie.dat");
      listeProfils relue;
      lire(relue, "modifie.dat");
      prendreEmpreintesALaLecture(relue, &table, &modeles);
      EXPECT_TRUE(calculsPerimes(*relue.getProfil(0), &table, &modeles));
    }
  }

  // Stored with the profile's own fingerprint of another state: out of date as read.
  SetUp();
  etudeEnregistree(true, "perime.dat", [](profilTravail& p) { p.modifierPointsCotes().ajouter(50.0); });
  listeProfils liste;
  lire(liste, "perime.dat");
  prendreEmpreintesALaLecture(liste, &table, &modeles);
  EXPECT_TRUE(calculsPerimes(*liste.getProfil(0), &table, &modeles));
}

}  // namespace
