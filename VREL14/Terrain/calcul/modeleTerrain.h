// modeleTerrain: the terrain model (MNT), a triangulated irregular network of survey points with
// its name, identifier and contour display settings. Every terrain, profile and cross-section
// function works on one, usually the current model of the drawing's data set.
//
// The model is a TIN that triangulates itself (`triangulateurMnt` over the data structure
// `mntTriangles`); fans and strips (`inserteurMnt.h`) and the reservation of the arrays
// (`preparateurMnt.h`) are functions over it. Paths are cut by a `decoupeurMnt` over the model. What it does in the drawing (commands, display, meshes, files,
// records) is in `Terrain/modeleTerrainDessin.h`.
#pragma once

#include <cstdint>
#include <memory>

#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "curseurMnt.h"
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

class modeleTerrain : public triangulateurMnt {
 public:
  // A model named "Terrain Naturel" with a new identifier, the default contour settings, the
  // process's default environment (`environnementMntParDefaut`: the host's in the plug-in) and
  // arrays for `capacite` points (see allouer).
  explicit modeleTerrain(int capacite);
  ~modeleTerrain();
  modeleTerrain(const modeleTerrain&) = delete;
  modeleTerrain& operator=(const modeleTerrain&) = delete;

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

  // Border crossings (calcul/bordMntCoupes.cpp) ------------------------------------------------
  // Whether the segment a-b (z 0) crosses a border edge away from its own ends.
  int segmentCoupeBord(const double* a, const double* b) const;
  // Whether the arc crosses a border edge.
  int arcCoupeBord(const double* centre, double rayon, double debut, double fin) const;
  // The same two tests over every edge of the network (the reference of the border's index).
  int segmentCoupeBordParBalayage(const double* a, const double* b) const;
  int arcCoupeBordParBalayage(const double* centre, double rayon, double debut, double fin) const;

  identifiant id;
  CString nom;
  // Contour settings (not stored with the model).
  int32_t couleurSecondaire = 1;
  int32_t couleurMaitresse = 2;
  double intervalleSecondaire = 1.0;
  double intervalleMaitre = 5.0;

  // The location grid of the network as it now is (grilleLocalisation.h): made on the first call,
  // kept with the model's fingerprint (empreinteModele) and made again when that changes; null
  // when memory is short. The caller holds the grid it gets for as long as it uses it.
  std::shared_ptr<const grilleLocalisation> grille() const;

 private:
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
