// Storage of a terrain model: the ".TRI" file (its size, round trip, refusals that keep the model,
// a save that never loses the former file, a cancelled load), and the model sections of project
// files and record chains (no identifier, empty name, damaged network triangulated again).
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "compat/io.h"
#include "fichierTague.h"
#include "host_fixture.h"
#include "outils_terrain.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

class Stockage : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    grille(modele, 4);
    modele.modifierTin().definirLignesCaracteristiques(3);
    modele.modifierTin().definirMarque(2, 1);
    modele.modifierTin().definirVisibilite(1, false);
  }
  // C:SaveTri or C:LoadTri answered with a file name.
  int fichierTri(modeleTerrain& m, bool sauver, const std::string& nom) {
    host.answer(nom);
    return ::fichierTri(m, sauver);
  }
  DossierTest dossier;
  zr::test::HostSession host;
  modeleTerrain modele{kCapaciteModele};
};

TEST_F(Stockage, TriFileIsTheRawImageOfTheTin) {
  // Ten vertices, 25 edges, 16 triangles: 16 + 260 + 450 + 208 bytes.
  modeleTerrain m(30);
  ASSERT_EQ(m.modifierTin().chargerEnregistrements(10, 25, 16,
                                                   [](void* octets, size_t n) {
                                                     std::memset(octets, 0, n);
                                                     return true;
                                                   }),
            mntTriangles::chargement::reussi);
  m.modifierTin().definirLignesCaracteristiques(2);
  ASSERT_TRUE(ecrireFichierTri(m, "compte.tri"));
  const std::string octets = dossier.lire("compte.tri");
  ASSERT_EQ(octets.size(), 934u);
  int32_t entete[4];
  std::memcpy(entete, octets.data(), sizeof entete);
  EXPECT_EQ(entete[0], 10);
  EXPECT_EQ(entete[1], 25);
  EXPECT_EQ(entete[2], 2);
  EXPECT_EQ(entete[3], 16);
  EXPECT_EQ(octets.substr(16, 26), std::string(reinterpret_cast<const char*>(m.tin().sommets().data()), 26));

  // A whole model comes back record for record into another model, whose identity stays.
  ASSERT_EQ(fichierTri(modele, true, "grille.tri"), 1);
  modeleTerrain lu(0);
  lu.definirNom("Autre");
  lu.definirCourbes({.intervalleSecondaire = 2.0});
  const identifiant id = lu.id();
  host.takeOutput();
  ASSERT_EQ(fichierTri(lu, false, "grille.tri"), 1);
  char attendu[96];
  std::snprintf(attendu, sizeof attendu, "\nFichier de triangulation: OK\n %d points %d triangles %d segments",
                modele.tin().nbSommets(), modele.tin().nbTriangles(), modele.tin().nbSegments());
  EXPECT_NE(host.takeOutput().find(attendu), std::string::npos);
  EXPECT_EQ(octetsTin(lu.tin()), octetsTin(modele.tin()));
  EXPECT_EQ(lu.tin().nbLignesCaracteristiques(), 3);
  EXPECT_EQ(lu.id(), id);
  EXPECT_EQ(lu.nom(), "Autre");
  EXPECT_EQ(lu.courbes().intervalleSecondaire, 2.0);
  EXPECT_EQ(lu.tin().xmax(), modele.tin().xmax());
  EXPECT_EQ(lu.tin().zmin(), modele.tin().zmin());
  EXPECT_EQ(dossier.fichiers().size(), 2u);  // no temporary file left
}

// The file of `modele` with its bytes changed by `alterer`.
std::string fichierAltere(const std::string& octets, void (*alterer)(std::string&)) {
  std::string s = octets;
  alterer(s);
  return s;
}

void ecrireEntete(std::string& s, int i, int32_t valeur) { std::memcpy(&s[static_cast<size_t>(4 * i)], &valeur, 4); }

TEST_F(Stockage, BadTriFilesAreRefusedAndTheModelKept) {
  ASSERT_TRUE(ecrireFichierTri(modele, "bon.tri"));
  const std::string bon = dossier.lire("bon.tri");
  struct Cas {
    const char* nom;
    void (*alterer)(std::string&);
  };
  const Cas cas[] = {
      {"tronque", [](std::string& s) { s.pop_back(); }},
      {"octet en trop", [](std::string& s) { s.push_back('\0'); }},
      {"entete court", [](std::string& s) { s.resize(10); }},
      {"vide", [](std::string& s) { s.clear(); }},
      {"sommets negatifs", [](std::string& s) { ecrireEntete(s, 0, -1); }},
      {"sommets enormes", [](std::string& s) { ecrireEntete(s, 0, 2000000000); }},
      {"segments au-dela", [](std::string& s) { ecrireEntete(s, 1, 3 * (16 + 25) + 51); }},
      {"triangles au-dela", [](std::string& s) { ecrireEntete(s, 3, 2 * (16 + 25) + 51); }},
      {"lignes au-dela", [](std::string& s) {
         int32_t segments = 0;
         std::memcpy(&segments, &s[4], 4);
         ecrireEntete(s, 2, segments + 1);
       }},
      // An edge naming a triangle that does not hold it: the network fails its check.
      {"liens", [](std::string& s) {
         int32_t t = 5;
         std::memcpy(&s[16 + 26 * 16 + 18 * 0 + 8], &t, 4);
       }},
      // Vertices no model works with: every later save of the drawing would fail.
      {"x infini", [](std::string& s) {
         const double v = std::numeric_limits<double>::infinity();
         std::memcpy(&s[16 + 26 * 3], &v, 8);
       }},
      {"z pas un nombre", [](std::string& s) {
         const double v = std::nan("");
         std::memcpy(&s[16 + 26 * 3 + 16], &v, 8);
       }},
      {"y de 1e308", [](std::string& s) {
         const double v = 1e308;
         std::memcpy(&s[16 + 26 * 5 + 8], &v, 8);
       }},
  };
  modeleTerrain m(kCapaciteModele);
  grille(m, 3);
  const std::string avant = octetsTin(m.tin());
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    dossier.ecrire("mauvais.tri", fichierAltere(bon, c.alterer));
    host.takeOutput();
    EXPECT_EQ(fichierTri(m, false, "mauvais.tri"), 1);
    const std::string sortie = host.takeOutput();
    EXPECT_NE(sortie.find("\nMauvais fichier de triangulation"), std::string::npos) << sortie;
    EXPECT_EQ(sortie.find("OK"), std::string::npos);
    EXPECT_EQ(octetsTin(m.tin()), avant);
  }
  EXPECT_EQ(lireFichierTri(m, "absent.tri"), 0);
  EXPECT_NE(host.takeOutput().find("\nfichier introuvable"), std::string::npos);
  EXPECT_EQ(octetsTin(m.tin()), avant);
}

TEST_F(Stockage, CancelledTriDialogChangesAndSaysNothing) {
  const std::string avant = octetsTin(modele.tin());
  host.takeOutput();
  EXPECT_EQ(fichierTri(modele, false, "*cancel*"), 1);
  EXPECT_EQ(host.takeOutput().find("Fichier de triangulation"), std::string::npos);
  EXPECT_EQ(octetsTin(modele.tin()), avant);
  // "~" chooses to type the name; an empty name ends at once.
  host.answers({"~", ""});
  EXPECT_EQ(::fichierTri(modele, true), 0);
  EXPECT_TRUE(dossier.fichiers().empty());
  host.answers({"~", "tape.tri"});
  ::fichierTri(modele, true);
  EXPECT_TRUE(dossier.existe("tape.tri"));
}

TEST_F(Stockage, FailedTriSaveKeepsTheFormerFile) {
  dossier.ecrire("ancien.tri", "contenu précédent");
  // A read-only file is refused with the host's reason, and left as it is.
  chmod((dossier.chemin() + "/ancien.tri").c_str(), 0444);
  host.takeOutput();
  EXPECT_EQ(ecrireFichierTri(modele, "ancien.tri"), 0);
  EXPECT_NE(host.takeOutput().find("est en lecture seule : enregistrement refusé"), std::string::npos);
  EXPECT_EQ(dossier.lire("ancien.tri"), "contenu précédent");
  chmod((dossier.chemin() + "/ancien.tri").c_str(), 0640);
  // Writes beyond 100 bytes fail.
  signal(SIGXFSZ, SIG_IGN);
  rlimit avant{};
  getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &limite);
  host.takeOutput();
  const int ecrit = ecrireFichierTri(modele, "ancien.tri");
  setrlimit(RLIMIT_FSIZE, &avant);
  EXPECT_EQ(ecrit, 0);
  EXPECT_NE(host.takeOutput().find("non écrit (erreur d'écriture du fichier « ancien.tri » : fichier trop gros)"),
            std::string::npos);
  EXPECT_EQ(dossier.lire("ancien.tri"), "contenu précédent");
  struct stat etat {};
  stat((dossier.chemin() + "/ancien.tri").c_str(), &etat);
  EXPECT_EQ(etat.st_mode & 0777, 0640u);
  EXPECT_EQ(dossier.fichiers().size(), 1u);

  // A directory in the way: reported, left alone.
  mkdir("dossier.tri", 0755);
  EXPECT_EQ(ecrireFichierTri(modele, "dossier.tri"), 0);
  struct stat d {};
  EXPECT_EQ(stat("dossier.tri", &d), 0);
  EXPECT_TRUE(S_ISDIR(d.st_mode));
  EXPECT_EQ(dossier.fichiers().size(), 2u);
  // Written whole, the file takes the former one's place and keeps its mode.
  EXPECT_EQ(ecrireFichierTri(modele, "ancien.tri"), 1);
  stat((dossier.chemin() + "/ancien.tri").c_str(), &etat);
  EXPECT_EQ(etat.st_mode & 0777, 0640u);
  EXPECT_EQ(dossier.lire("ancien.tri").size(),
            16u + 26 * modele.tin().nbSommets() + 18 * modele.tin().nbSegments() + 13 * modele.tin().nbTriangles());
}

TEST_F(Stockage, ModelSectionsOfProjectFilesAndRecords) {
  modele.definirNom("Relevé nord");
  // Tagged section with name, then a section without name and one with an empty name.
  const int fd = ouvrirFichier("modele.dat");
  ASSERT_TRUE(sauverDat(modele, fd, true));
  const long finPremier = _tell(fd);
  modeleTerrain sansNom(0);
  sansNom.definirNom("");
  ASSERT_TRUE(sauverDat(sansNom, fd, true));
  rembobiner(fd);
  modeleTerrain lu(0);
  ASSERT_EQ(chargerDat(lu, fd, true), 1);
  EXPECT_EQ(lu.id(), modele.id());
  EXPECT_EQ(lu.nom(), "Relevé nord");
  EXPECT_EQ(octetsTin(lu.tin()), octetsTin(modele.tin()));
  EXPECT_EQ(_tell(fd), finPremier);
  _close(fd);
  // An empty name: 'c', 'i' 0, 'b' and the zero byte, after the identifier's 'e' 'i' value.
  const std::string octets = dossier.lire("modele.dat").substr(static_cast<size_t>(finPremier));
  EXPECT_EQ(octets.substr(6, 8), std::string("ci\0\0\0\0b\0", 8));

  // A section starting with 40152 has no identifier: the model draws a new one.
  const int ancien = ouvrirFichier("ancien.dat");
  const int32_t marque = 40152;
  ASSERT_EQ(_write(ancien, &marque, 4), 4);
  ASSERT_TRUE(modele.tin().SaveToFile(ancien));
  rembobiner(ancien);
  modeleTerrain sansId(0);
  const identifiant avant = sansId.id();
  ASSERT_EQ(chargerDat(sansId, ancien, false), 1);
  _close(ancien);
  EXPECT_NE(sansId.id(), avant);
  EXPECT_NE(sansId.id(), modele.id());
  EXPECT_EQ(octetsTin(sansId.tin()), octetsTin(modele.tin()));

  CResbuf chaine;
  ASSERT_TRUE(SaveToXrecord(modele, chaine, true));
  chaine.rewind();
  modeleTerrain luChaine(0);
  ASSERT_EQ(LoadFromXrecord(luChaine, chaine, true), 1);
  EXPECT_EQ(luChaine.nom(), "Relevé nord");
  EXPECT_EQ(luChaine.id(), modele.id());
  EXPECT_EQ(octetsTin(luChaine.tin()), octetsTin(modele.tin()));

  // A vertex that is not finite or beyond the model's bounds refuses the section, from a file as
  // from a record.
  for (const double v : {std::numeric_limits<double>::infinity(), std::nan(""), -1e308}) {
    SCOPED_TRACE(v);
    mntSommets abime;
    abime.ajouterSommet(1, 2, 3);
    abime.ajouterSommet(4, 5, 6);
    abime.sommet(1).y = v;
    const int f = ouvrirFichier("sommets.dat");
    ASSERT_TRUE(abime.SaveToFile(f));
    rembobiner(f);
    mntSommets relu;
    EXPECT_EQ(relu.LoadFromFile(f), 0);
    EXPECT_EQ(relu.nbSommets(), 0);
    _close(f);
    CResbuf c;
    ASSERT_TRUE(abime.SaveToXrecord(c));
    c.rewind();
    EXPECT_EQ(relu.LoadFromXrecord(c), 0);
    EXPECT_EQ(relu.nbSommets(), 0);
  }
}

// An edge naming, in range, a triangle that does not hold it.
void casserUnLien(modeleTerrain& m) {
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const triangleMnt& t = m.tin().triangle(0);
    if (t.s1 != e && t.s2 != e && t.s3 != e && m.tin().segment(e).tri2 < 0) {
      abimerSegment(m.modifierTin(), e, [](segmentMnt& s) { s.tri2 = 0; });
      return;
    }
  }
}

TEST_F(Stockage, DamagedNetworksAreTriangulatedAgain) {
  modeleTerrain abime(0);
  grille(abime, 4);
  const int triangles = abime.tin().nbTriangles();
  casserUnLien(abime);

  CResbuf chaine;
  ASSERT_TRUE(SaveToXrecord(abime, chaine, true));
  chaine.rewind();
  modeleTerrain lu(0);
  host.takeOutput();
  EXPECT_EQ(LoadFromXrecord(lu, chaine, true), 1);
  EXPECT_NE(host.takeOutput().find("\nErreur ! fichier de données corrompu\nRecalcul de la triangulation"),
            std::string::npos);
  EXPECT_EQ(lu.tin().nbTriangles(), triangles);
  EXPECT_EQ(lu.modifierTin().verifier(), 1);

  // The tagged form asks first: "Non" empties the model and fails, "Oui" triangulates.
  for (const char* reponse : {"Non", "Oui"}) {
    SCOPED_TRACE(reponse);
    const int fd = ouvrirFichier("abime.dat");
    ASSERT_TRUE(sauverDat(abime, fd, true));
    rembobiner(fd);
    modeleTerrain luFichier(0);
    host.answer(reponse);
    const int resultat = chargerDat(luFichier, fd, true);
    _close(fd);
    if (reponse[0] == 'N') {
      EXPECT_EQ(resultat, 0);
      EXPECT_EQ(luFichier.tin().nbSommets(), 0);
    } else {
      EXPECT_EQ(resultat, 1);
      EXPECT_EQ(luFichier.tin().nbTriangles(), triangles);
    }
  }
}

}  // namespace
