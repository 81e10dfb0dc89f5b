// C:POSTVREL.
#include "Analyse/Courbes/placementCourbes.h"

#include <memory>

#include "Analyse/Courbes/CParamsPlacementVREL.h"
#include "Analyse/Courbes/dessinCourbes.h"
#include "CUndoMark.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Analyse/modeleTriangule.h"

namespace {

// The name of the drawing's current text style ("" when there is none).
CString styleCourant() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTableRecord* style = nullptr;
  if (db == nullptr || acdbOpenObject(style, db->textstyle(), AcDb::kForRead) != Acad::eOk) return "";
  CString nom = style->name();
  style->close();
  return nom;
}

// Whether some triangle of the model is hidden (the lines are then drawn on a copy without them).
bool aDesTrianglesCaches(const modeleTerrain& modele) {
  for (int t = 0; t < modele.tin().nbTriangles(); ++t)
    if (modele.tin().triangle(t).visible == 0) return true;
  return false;
}

}  // namespace

modeleTerrain* copiePourCourbes(const modeleTerrain& modele) {
  modeleTerrain* copie = modele.dupliquer();
  if (copie == nullptr) return nullptr;
  reglagesCourbes reglages = copie->courbes();
  reglages.couleurSecondaire = modele.courbes().couleurSecondaire;
  reglages.couleurMaitresse = modele.courbes().couleurMaitresse;
  copie->definirCourbes(reglages);
  for (int t = copie->tin().nbTriangles() - 1; t >= 0; --t)
    if (copie->tin().triangle(t).visible == 0) copie->modifierTin().supprimerTriangle(t);
  return copie;
}

void placerCourbesNiveau() {
  CModuleResourceGuard ressources;
  modeleTerrain* modele = modeleTriangule();
  if (modele == nullptr) return;
  CParamsPlacementVREL dialogue;
  dialogue.altitudeMin = modele->tin().zmin();
  dialogue.altitudeMax = modele->tin().zmax();
  dialogue.style = styleCourant();
  if (dialogue.DoModal() != IDOK) return;
  parametresPlacementCourbes p;
  p.calqueMaitresses = dialogue.calqueMaitresses;
  p.calqueSecondaires = dialogue.calqueSecondaires;
  p.mode = dialogue.placement;
  p.echelleZ = dialogue.echelleZ;
  p.decalageZ = dialogue.decalageZ;
  p.equidistanceMaitresse = dialogue.equidistanceMaitresse;
  p.equidistance = dialogue.equidistance;
  p.altitudeMax = dialogue.altitudeMax;
  p.altitudeMin = dialogue.altitudeMin;
  p.lissage = dialogue.lissage;
  p.etiquettes = dialogue.etiquettes;
  p.style = dialogue.style;
  p.hauteurTexte = dialogue.hauteurTexte;
  p.espacement = dialogue.espacement;
  p.positionEtiquette = dialogue.positionEtiquette;

  acutPrintf("\nMise en place des courbes de niveau");
  ZurerevBeginGroup();
  if (!aDesTrianglesCaches(*modele)) {
    // Nothing to delete: the lines are drawn on the model itself, starting its point location
    // as a copy's would start, and it is left as it was.
    const repereLocalisation repere = modele->tin().repereCourant();
    modele->modifierTin().restaurerRepere(repereLocalisation{});
    dessinerCourbesNiveau(*modele, p);
    modele->modifierTin().restaurerRepere(repere);
    ZurerevEndGroup();
    return;
  }
  std::unique_ptr<modeleTerrain> copie(copiePourCourbes(*modele));
  if (copie == nullptr) acedAlert("\nMemoire insuffisante pour effectuer cette operation");
  else dessinerCourbesNiveau(*copie, p);
  ZurerevEndGroup();
}
