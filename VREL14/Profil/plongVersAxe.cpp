// PLVERSAXE's work: the network blocks placed on a drawn profile (the static elements of its
// drainage and water-supply parts) inserted on the plan at their chainage along the plan
// alignment, turned to its bearing, as the drawings "pltotrace.i" names, with attributes made
// from the profile block's.
#include "plongVersAxe.h"

#include <cmath>
#include <cstring>
#include <string>

#include "appelLienPlong.h"
#include "blocInfo.h"
#include "compat/cstring.h"
#include "db/dbdatabase.h"
#include "db/dbapserv.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "idDessinHote.h"
#include "ed/output.h"
#include "elementsStatiques.h"
#include "ge/gemat3d.h"
#include "Profil/calcul/parametresTransfert.h"
#include "Profil/calcul/profilTravail.h"
#include "texteUtil.h"

namespace {

// Elements this close past the alignment's end are placed at its end.
constexpr double kToleranceFinAxe = 0.005;

// The name of the referenced block; false when the entity is no block reference.
bool nomDuBloc(AcDbObjectId id, std::string* nom) {
  AcDbEntity* entite = nullptr;
  if (acdbOpenAcDbEntity(entite, id, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbBlockReference* reference = AcDbBlockReference::cast(entite);
  const AcDbObjectId bloc = reference != nullptr ? reference->blockTableRecord() : AcDbObjectId();
  entite->close();
  if (reference == nullptr) return false;
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, bloc, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbBlockTableRecord* enregistrement = AcDbBlockTableRecord::cast(objet);
  const char* texte = nullptr;
  if (enregistrement != nullptr) enregistrement->getName(texte);
  *nom = texte != nullptr ? texte : "";
  objet->close();
  return enregistrement != nullptr;
}

// The drawing name names a file of the support folder, never a path: a name that could lead
// elsewhere is refused.
bool nomDeFichierSimple(const std::string& nom) {
  return !nom.empty() && nom.find_first_of("/\\:") == std::string::npos && nom.find("..") == std::string::npos;
}

// The block of the section's drawing, read from the support folder when the drawing lacks it.
bool blocDuDessin(const std::string& nom, AcDbObjectId* bloc) {
  AcDbDatabase* base = acdbHostApplicationServices()->workingDatabase();
  if (getBlockId(base, nom.c_str(), bloc)) return true;
  if (!nomDeFichierSimple(nom)) return false;
  const CString chemin = CString(getSupportFilePath(nom.c_str())) + ".dwg";
  return insertDwgAsBlock(bloc, chemin, base) == 1;
}

// An attribute of the record at P + (dx, dy): prefix, value and suffix, height 1, current style.
AcDbAttribute* creerAttribut(const enregistrementTransfert& e, const AcGePoint3d& point, const char* valeur) {
  const std::string texte = std::string(e.prefixe) + valeur + e.suffixe;
  AcDbDatabase* base = acdbHostApplicationServices()->workingDatabase();
  auto* attribut = new AcDbAttribute(AcGePoint3d(point.x + e.dx, point.y + e.dy, point.z), texte.c_str(), e.tag,
                                     base->textstyle());
  attribut->setHeight(1.0);
  return attribut;
}

void insererElementStatique(double chainage, const profilTravail& profil, AcDbObjectId entite,
                            const parametresTransfert& params) {
  std::string nomBloc;
  if (!nomDuBloc(entite, &nomBloc)) return;
  const int section = params.indexSection(nomBloc.c_str());
  if (section < 0) return;
  AcDbObjectId bloc;
  if (!blocDuDessin(params.dessins[static_cast<size_t>(section)], &bloc)) return;
  const double longueur = profil.getTrace().longueur();
  if (!std::isfinite(chainage)) return;
  if (chainage > longueur && chainage - longueur < kToleranceFinAxe) chainage = longueur;
  AcGePoint3d P;
  double direction = 0.0;
  if (!profil.getTrace().pointEtAngleAPk(chainage, P, direction)) return;
  auto* reference = new AcDbBlockReference(P, bloc);
  reference->setRotation(direction);
  if (addToModelSpaceKeepOpen(reference) != Acad::eOk) {
    delete reference;
    return;
  }
  const AcGeMatrix3d rotation = AcGeMatrix3d::rotation(direction, AcGeVector3d::kZAxis, P);
  for (const enregistrementTransfert& e : params.enregistrements) {
    if (e.section != section) continue;
    CString valeur;
    if (!getAttributeValueById(entite, e.tag, valeur)) continue;
    AcDbAttribute* attribut = creerAttribut(e, P, valeur);
    attribut->transformBy(rotation);
    if (reference->appendAttribute(attribut) != Acad::eOk) {
      delete attribut;
      continue;
    }
    attribut->close();
  }
  reference->close();
}

}  // namespace

void transfererElementsStatiques(const descripteurPlong& d, const parametresTransfert& params) {
  const profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr || params.nbSections() == 0) return;
  for (groupePlong g : {kGroupeAss, kGroupeAep}) {
    const AcDbObjectId groupe = versObjectId(d.idsGroupes[g]);
    if (groupe.isNull()) continue;
    listeElementsStatiques liste;
    liste.chargerDepuisObjet(groupe);
    for (int i = 0; i < liste.nombre(); ++i) {
      const elementStatique& e = *liste.element(i);
      for (const AcDbObjectId& id : e.doublons) insererElementStatique(e.x + d.distanceDebut, *profil, id, params);
    }
  }
}
