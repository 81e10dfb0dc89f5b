// modeleTerrain: the terrain model (MNT), a triangulated irregular network of survey points with
// its name, identifier and contour display settings. Every terrain, profile and cross-section
// function works on one, usually the current model of the drawing's data set.
//
// The model holds its TIN, a `triangulateurMnt` (the kernel's `mntTriangles` that triangulates
// itself), and derives from nothing: readers get it through `tin()`, read-only; the code that
// triangulates or edits it asks for `modifierTin()`. Fans and strips (`inserteurMnt.h`) and the
// reservation of the arrays (`preparateurMnt.h`) are functions over the TIN; paths are cut by a
// `decoupeurMnt` over it. What the model does in the drawing (commands, display, meshes, files,
// records) is in `Terrain/modeleTerrainDessin.h`.
#pragma once

#include <cstdint>
#include <memory>

#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "curseurMnt.h"
#include "Terrain/calcul/bordMntCoupes.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "identifiant.h"
#include "inserteurMnt.h"
#include "preparateurMnt.h"
#include "triangulateurMnt.h"

// Operations on a list of triangles (`traiterTriangles`, modeleTerrainDessin.h).
enum operationTriangles : int {
  kCourbeVolumes = 0,
  kMasquerTriangles = 1,
  kSupprimerTriangles = 2,
  kAucuneOperation = 3,
  kMontrerTriangles = 4,
  kCourbesHauteurCapacite = 5,
};

// Capacity of the models the lists and data sets create.
constexpr int kCapaciteModele = 10000;
// The empty bounding box of the model's own resets.
constexpr double kBoiteVide = 1e38;

class grilleLocalisation;

// The contour settings of a model (not stored with it).
struct reglagesCourbes {
  int32_t couleurSecondaire = 1;
  int32_t couleurMaitresse = 2;
  double intervalleSecondaire = 1.0;
  double intervalleMaitre = 5.0;
};

class modeleTerrain {
 public:
  // A model named "Terrain Naturel" with a new identifier, the default contour settings, the
  // process's default environment (`environnementMntParDefaut`: the host's in the plug-in) and
  // arrays for `capacite` points (see allouer).
  explicit modeleTerrain(int capacite);
  ~modeleTerrain();
  modeleTerrain(const modeleTerrain&) = delete;
  modeleTerrain& operator=(const modeleTerrain&) = delete;

  // The TIN, read-only.
  const triangulateurMnt& tin() const { return tin_; }
  // The TIN for the code that triangulates or edits it: its named edits, which keep the links'
  // indices and the box (no record is written through it).
  triangulateurMnt& modifierTin() { return tin_; }

  // Arrays for n points (at least 5): n vertices, 3n + 50 edges, 2n + 50 triangles, each grown by
  // its own size; the TIN becomes empty. A failed allocation is reported as the environment's
  // failure ("\nAttention, memoire insuffisante !") and leaves the model without arrays.
  void allouer(int n);
  void libererTableaux();
  // The box of a model without vertices emptied the model's way (+1e38 / -1e38).
  void viderBoite();
  // A copy of the TIN (new identifier, default name and settings) with room for 300 more records
  // in each layer; null when memory is short. The caller owns it.
  modeleTerrain* dupliquer() const;
  // Exchanges the TINs of two models (layers, counts, capacities, steps, box, current triangle,
  // characteristic-line count); identifiers, names and settings stay with their models.
  void echangerTin(modeleTerrain& autre);

  // Identity, name and contour settings.
  const identifiant& id() const { return id_; }
  void definirId(const identifiant& id) { id_ = id; }
  const CString& nom() const { return nom_; }
  void definirNom(const CString& nom) { nom_ = nom; }
  const reglagesCourbes& courbes() const { return courbes_; }
  void definirCourbes(const reglagesCourbes& courbes) { courbes_ = courbes; }

  // The location grid of the network as it now is (grilleLocalisation.h): made on the first call,
  // kept with the model's fingerprint (empreinteModele) and made again when that changes; null
  // when memory is short. The caller holds the grid it gets for as long as it uses it.
  std::shared_ptr<const grilleLocalisation> grille() const;

 private:
  triangulateurMnt tin_;
  identifiant id_;
  CString nom_;
  reglagesCourbes courbes_;
  mutable std::shared_ptr<const grilleLocalisation> grille_;
  mutable uint64_t empreinteGrille_ = 0;
};

// Cut (ground above), fill (space below) and flooded plan area of the triangle a, b, c for a
// horizontal plane at altitude e.
void volumesAuNiveau(const double* a, const double* b, const double* c, double e, double* deblai, double* remblai,
                     double* inonde);
// The totals of the listed triangles at one level.
struct niveauVolumes {
  double e, deblai, remblai, inonde;
};
// The 101 levels from the lowest to the highest vertex of the listed triangles (both included),
// with their totals; one level for a flat area, none for an empty list.
std::vector<niveauVolumes> niveauxVolumes(const mntTriangles& m, const std::vector<int>& liste);
