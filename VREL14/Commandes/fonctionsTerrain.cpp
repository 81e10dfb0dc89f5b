// The terrain LISP functions: thin bodies over the current model's operations.
#include "Commandes/fonctionsTerrain.h"

#include <algorithm>
#include <vector>

#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Analyse/modeleTriangule.h"

namespace {

// The current model, triangulated or not (the operation fills it).
modeleTerrain* modeleCourant() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) acutPrintf("\nPas de dessin courant.");
  return modele;
}

// A model of a list as the management dialog may change it: its identifier and name.
struct modeleListe {
  int id;
  CString nom;
};

std::vector<modeleListe> modelesListe(const listeModelesTerrain& liste) {
  std::vector<modeleListe> modeles;
  for (int i = 0; i < liste.nbModeles(); ++i)
    modeles.push_back({liste.getModele(i)->id().getValue(), liste.getModele(i)->nom()});
  return modeles;
}

// The current model's identifier; -1 when the current index names none.
int idCourant(const listeModelesTerrain& liste) {
  const int i = liste.indiceCourant;
  return i >= 0 && i < liste.nbModeles() ? liste.getModele(i)->id().getValue() : -1;
}

// The note of each model the dialog deleted, created, duplicated or renamed, and of the model
// made current, so that the drawing is one to save; none when the list is as it was.
void noterModelesGeres(const std::vector<modeleListe>& avant, int courantAvant, const listeModelesTerrain& liste) {
  const auto parId = [](const std::vector<modeleListe>& modeles, int id) {
    return std::find_if(modeles.begin(), modeles.end(), [id](const modeleListe& m) { return m.id == id; });
  };
  const std::vector<modeleListe> apres = modelesListe(liste);
  for (const modeleListe& m : avant)
    if (parId(apres, m.id) == apres.end()) noterModeleHorsAnnulation(m.nom.GetString(), "GERERMNT");
  std::vector<int> notes;
  for (int i = 0; i < liste.nbModeles(); ++i) {
    const auto ancien = parId(avant, apres[i].id);
    if (ancien != avant.end() && ancien->nom == apres[i].nom) continue;
    noterModeleHorsAnnulation(*liste.getModele(i), "GERERMNT");
    notes.push_back(apres[i].id);
  }
  const int courant = idCourant(liste);
  if (courant != courantAvant && courant != -1 && std::find(notes.begin(), notes.end(), courant) == notes.end())
    noterModeleHorsAnnulation(*liste.getModele(liste.indiceCourant), "GERERMNT");
}

// Zooms on the model and draws it again when it has triangles.
int redessinerSiTriangule(modeleTerrain* modele) {
  if (modele->tin().nbTriangles() > 0) redessiner(*modele);
  return RTNORM;
}

}  // namespace

int lspTriangul() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerSelection(*modele);
  return RTNORM;
}

int lspTriangulFXYZ() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerFichier(*modele, 0);
  return redessinerSiTriangule(modele);
}

int lspTriangulFNXYZ() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerFichier(*modele, 1);
  return redessinerSiTriangule(modele);
}

int lspLoadTri() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  chargerFichierTri(*modele);
  return redessinerSiTriangule(modele);
}

int lspSaveTri() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  sauverFichierTri(*modele);
  return redessinerSiTriangule(modele);
}

int lspVniv() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerCourbes(m); });
}

int lspVtri() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerSegments(m); });
}

int lspCacheTri() {
  return editerModeleTriangule("CacheTri", [](modeleTerrain& m) { basculerTriangle(m); });
}

int lsp3DTriTN() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerPface(m); });
}

int lspTn3DMaille() {
  return surModeleTriangule([](modeleTerrain& m) { genererMaillage(m); });
}

int lspStatTriang() {
  return surModeleTriangule([](modeleTerrain& m) { afficherStatistiques(m, false); });
}

int lspStatTriangVisibles() {
  return surModeleTriangule([](modeleTerrain& m) { afficherStatistiques(m, true); });
}

int lspGererMnt() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return RTERROR;
  const std::vector<modeleListe> avant = modelesListe(*liste);
  const int courantAvant = idCourant(*liste);
  gererModelesTerrain(liste, &liste->indiceCourant);
  noterModelesGeres(avant, courantAvant, *liste);
  return RTNORM;
}
