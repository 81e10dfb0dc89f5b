// The terrain model of a list's cross sections: the section points placed back in plan and
// elevation, joined section to section by triangles.
#include <cmath>
#include <memory>
#include <vector>

#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/liaisonSections.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/sectionsEnPlan.h"

namespace {

// Adds the points of one section as vertices: the start of each segment that is not vertical,
// then the end of the last such segment. False when the model could not grow.
bool placerSection(modeleTerrain& mnt, const elementPtrav& section, std::vector<pointSectionMnt>& points) {
  const segment2d* dernier = nullptr;
  auto ajouter = [&](double x, double altitude, int kind) {
    const AcGePoint3d p = pointSection3d(section, x, altitude);
    const int sommet = mnt.modifierTin().ajouterSommet(p.x, p.y, p.z);
    if (sommet < 0) return false;
    points.push_back({sommet, kind, -1});
    return true;
  };
  for (const segment2d& s : section.segments) {
    // A vertical segment (a wall, a ditch side) gives no point of its own in plan.
    if (std::fabs(s.x2 - s.x1) < 1e-6) continue;
    if (!ajouter(s.x1, s.y1, s.kind)) return false;
    dernier = &s;
  }
  return dernier == nullptr || ajouter(dernier->x2, dernier->y2, dernier->kind);
}

}  // namespace

modeleTerrain* listePtrav::creerMnt3D(int mode, bool sansControle, bool fermer,
                                      const listeModelesTerrain& modeles) const {
  if (!sansControle && modeles.contientId(idParent)) return nullptr;
  long total = 0;
  for (const elementPtrav* section : elements)
    if (section != nullptr) total += section->nbSegments() + 1;
  if (total == 0 || total > kMaxEnregistrementsMnt) return nullptr;

  auto mnt = std::make_unique<modeleTerrain>(kCapaciteModele);
  CString nomModele;
  nomModele.Format("3D_%s", nom.GetString());
  mnt->definirNom(nomModele);
  mnt->allouer(static_cast<int>(total));
  if (mnt->tin().capaciteSommets() == 0) return nullptr;

  std::vector<pointSectionMnt> premiers, precedents, courants;
  int nbSections = 0;
  for (int i = 0; i < nbElements(); ++i) {
    precedents.swap(courants);
    courants.clear();
    const elementPtrav* section = getElement(i);
    if (section != nullptr && !placerSection(*mnt, *section, courants)) return nullptr;
    ++nbSections;
    if (i == 0) {
      premiers = courants;
      continue;
    }
    relierSections(mnt->modifierTin(), mode, precedents, courants);
    // The first section's edges are made by this first joining; the closing joins them again.
    if (i == 1) premiers = precedents;
  }
  // Joining the last section to the first only closes a ring of three sections or more: with
  // fewer, it would join again sections that are already joined.
  if (fermer && nbSections >= 3) relierSections(mnt->modifierTin(), mode, premiers, courants);
  if (mnt->tin().nbSommets() == 0) return nullptr;
  return mnt.release();
}
