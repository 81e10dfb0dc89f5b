// The survey commands' bodies.
#include "commandesPoints.h"

#include <memory>
#include <string>
#include <vector>

#include "Topo/Dialogues/CDlgPointsDessin.h"
#include "CUndoMark.h"
#include "Topo/Outils/CDlgCarroyage.h"
#include "Topo/Outils/carroyageDessin.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/listePointsXYZ.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"

namespace {

// The dialog works on the current table and on the module library pointer, which may be null when
// no library is loaded.
void pointsDuDessin(int masque) {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) {
    zrGiveUpAsSaid();  // no table to work on, said
    return;
  }
  CModuleResourceGuard guard;
  CDlgPointsDessin dlg;
  dlg.masque = masque;
  dlg.codes = bibliothequeCodes;
  dlg.table = table;
  dlg.DoModal();
}

// A closed copy of the region, never added to the drawing.
std::unique_ptr<AcDbPolyline> copieFermee(const AcDbPolyline& source) {
  auto copie = std::make_unique<AcDbPolyline>();
  // Vertices are copied in order with their bulges, so arcs are kept.
  for (unsigned k = 0; k < source.numVerts(); ++k) {
    AcGePoint2d point;
    double bulge = 0.0;
    source.getPointAt(k, point);
    source.getBulgeAt(k, bulge);
    copie->addVertexAt(k, point, bulge);
  }
  // An open region's closing side is straight.
  if (!source.isClosed() && copie->numVerts() > 0) copie->setBulgeAt(copie->numVerts() - 1, 0.0);
  copie->setClosed(true);
  return copie;
}

}  // namespace

void commandeCarroyage() {
  AcDbObjectIdArray regions;
  double pasX = 0, pasY = 0, croix = 0, textes = 0;
  bool internes = false;
  int decimales = 0;
  // Returns when the dialog is cancelled; otherwise it has filled the regions and every grid
  // setting.
  if (!dialogueCarroyage(&regions, pasX, pasY, croix, textes, internes, decimales)) return;
  for (const AcDbObjectId& id : regions) {
    AcDbPolyline* source = nullptr;
    // Opening as AcDbPolyline fails for any other entity type, so such a region is skipped.
    if (acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk) continue;
    const std::unique_ptr<AcDbPolyline> copie = copieFermee(*source);
    // The source is closed before drawing; the copy lives until the end of this iteration and is
    // never added to the drawing.
    source->close();
    dessinerCarroyage(*copie, pasX, pasY, croix, textes, internes, decimales);
  }
}

void commandeVcodification() {
  if (bibliothequeCodes == nullptr) return;
  CModuleResourceGuard guard;
  // Written only when the dialog changed something: merely looking leaves the file as it is.
  const CArray<definitionCode, definitionCode> avant(bibliothequeCodes->codes);
  bibliothequeCodes->editer();
  const auto& apres = bibliothequeCodes->codes;
  bool change = avant.GetSize() != apres.GetSize();
  for (int i = 0; !change && i < apres.GetSize(); ++i) change = !avant[i].memeContenu(apres[i]);
  // sauver may first keep the file read aside when the last charger left something out.
  if (change) bibliothequeCodes->sauver();
}

void commandeCoordsXYZ() {
  listePointsXYZ liste(nullptr);
  // A null path makes the constructor read the installation's default file, or fall back to the
  // defaults; this library is destroyed on return and never saved.
  tableCodification codes(nullptr);
  liste.codes = &codes;
  liste.afficher();
}

void commandeImportPoints() { pointsDuDessin(kMasquePlacer | kMasqueImporter); }
void commandeExportPoints() { pointsDuDessin(kMasqueExporter | kMasqueRaffraichir); }
void commandeTableXYZ() { pointsDuDessin(kMasqueTableXYZ | kMasqueRaffraichir); }
void commandeMajPoints() { pointsDuDessin(kMasqueRaffraichir); }

void commandePtsEn3d() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) {
    zrGiveUpAsSaid();
    return;
  }
  int places = 0;
  // The points that get no entity, each with why.
  std::vector<std::string> sansAltitude, horsLimites, refuses;
  for (pointDuDessin& p : table->points) {
    const AcGePoint3d position = p.getAs3dPnt();
    if (p.Z == kSansAltitude) {
      sansAltitude.emplace_back(p.getNomPoint());
      continue;
    }
    // NaN fails both tests and is listed as out of range, and exactly 1e8 is excluded.
    if (!(position.z >= -1e8 && position.z < 1e8)) {
      horsLimites.emplace_back(p.getNomPoint());
      continue;
    }
    // A point counts as placed only when the drawing accepts the entity; otherwise it is listed as
    // refused.
    if (addToModelSpaceOwned(new AcDbPoint(position)) == Acad::eOk) ++places;
    else refuses.emplace_back(p.getNomPoint());
  }
  acutPrintf("\n %d points placés", places);
  if (!sansAltitude.empty())
    acutPrintf("\n%d point(s) sans altitude non placé(s) : %s.", static_cast<int>(sansAltitude.size()),
               listeNommee(sansAltitude).c_str());
  if (!horsLimites.empty())
    acutPrintf("\n%d point(s) d'altitude hors de -1e8 à 1e8 non placé(s) : %s.", static_cast<int>(horsLimites.size()),
               listeNommee(horsLimites).c_str());
  if (!refuses.empty())
    acutPrintf("\n%d point(s) refusé(s) par le dessin : %s.", static_cast<int>(refuses.size()),
               listeNommee(refuses).c_str());
  // Not one: nothing to place (an empty table, no point with an altitude), the command gives up.
  if (places == 0) zrGiveUpAsSaid();
}
