// plgxd, plsxd and pl_add_xdata: one "ZELV_DATA" key of an entity read or set, and a
// (distance, value) pair appended to its "REZODIR_ZELV" data.
#include <cmath>
#include <memory>

#include "argumentsPlong.h"
#include "db/acdb.h"
#include "ed/output.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "memoire.h"
#include "utilitairesCourbes.h"

namespace {
using chaineRb = std::unique_ptr<resbuf, int (*)(resbuf*)>;
constexpr int kValeurNil = -99999999;
}  // namespace

// Reads the value stored after a key in the entity's "ZELV_DATA" xdata and returns it by group
// code: 1000 as a string, 1005 as the entity its handle names, 1040 as a real, 1070 and 1071 as
// integers. A wrong argument count or type, an unknown entity, a missing key or any other group
// code sets no result.
int plgxd() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* cle = argumentPlong(1);
  if (nombreArgumentsPlong() != 2 || !estType(ename, RTENAME) || !estType(cle, RTSTR)) return RTNORM;
  AcDbObjectId id;
  if (acdbGetObjectId(id, ename->resval.rlname) != Acad::eOk) return RTNORM;
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, id, AcDb::kForRead) != Acad::eOk) return RTNORM;
  // The xdata chain is owned by the pointer and freed with acutRelRb, so the object can be closed
  // at once and the chain still read after.
  chaineRb donnees(objet->xData("ZELV_DATA"), acutRelRb);
  objet->close();
  const resbuf* trouvee = trouverCleXdata(donnees.get(), cle->resval.rstring);
  // The key item must be followed by its value item; a key that ends the chain has no value.
  if (trouvee == nullptr || trouvee->rbnext == nullptr) return RTNORM;
  const resbuf* v = trouvee->rbnext;
  switch (v->restype) {
    case 1000: acedRetStr(v->resval.rstring != nullptr ? v->resval.rstring : ""); break;
    case 1005: {
      // A handle that no longer names an entity of the drawing reads as nil.
      ads_name e;
      if (v->resval.rstring != nullptr && acdbHandEnt(v->resval.rstring, e) == RTNORM) acedRetName(e, RTENAME);
      break;
    }
    case 1040: acedRetReal(v->resval.rreal); break;
    case 1070: acedRetInt(v->resval.rint); break;
    case 1071:
      // A 1071 long equal to kValeurNil marks an empty value and sets no result.
      if (v->resval.rlong != kValeurNil) acedRetInt(v->resval.rlong);
      break;
    default: break;
  }
  return RTNORM;
}

// Expects the entity, the key and the value; the whole argument chain goes to setCleXdataPlong. It
// always returns nil, even when the entity name gives no object id.
int plsxd() {
  const resbuf* ename = argumentPlong(0);
  if (nombreArgumentsPlong() != 3 || !estType(ename, RTENAME) || !estType(argumentPlong(1), RTSTR)) return RTNORM;
  AcDbObjectId id;
  if (acdbGetObjectId(id, ename->resval.rlname) == Acad::eOk) setCleXdataPlong(id, acedGetArgs(), 1);
  acedRetNil();
  return RTNORM;
}

// Expects a distance, a value and a handle string. The checks run in that order and the first that
// fails is printed and returns nil. On success two 1040 reals are appended to the entity's
// "REZODIR_ZELV" xdata and 1 is returned.
int pl_add_xdata() {
  const resbuf* distance = argumentPlong(0);
  const resbuf* valeur = argumentPlong(1);
  const resbuf* handle = argumentPlong(2);
  const char* erreur = nullptr;
  ads_name entite;
  if (distance == nullptr) erreur = "\nErreur dans appel a add_plxdata: pas d'arguments !";
  else if (!estNombreFiniLisp(distance)) erreur = "\nErreur dans appel a add_plxdata: 1er argument non numerique !";
  else if (valeur == nullptr) erreur = "\nErreur dans appel a add_plxdata: 1 seul argument a ete fourni !";
  else if (!estNombreFiniLisp(valeur)) erreur = "\nErreur dans appel a add_plxdata: 2eme argument non numerique !";
  else if (handle == nullptr) erreur = "\nErreur dans appel a add_plxdata: 2  arguments seulement ont ete fournis !";
  else if (handle->restype != RTSTR) erreur = "\nErreur dans appel a add_plxdata: 2eme argument n'est pas une chaine !";
  else if (handle->resval.rstring == nullptr || acdbHandEnt(handle->resval.rstring, entite) != RTNORM)
    erreur = "\nErreur dans appel a add_plxdata: 2eme argument n'est pas un vrai handle !";
  if (erreur != nullptr) {
    acutPrintf("%s", erreur);
    acedRetNil();
    return RTNORM;
  }
  const double d = argumentVersReel(distance);
  const double v = argumentVersReel(valeur);
  chaineRb applis(acutBuildList(RTSTR, "REZODIR_ZELV", 0), acutRelRb);
  // Asking acdbEntGetX for this one application gives the entity's data plus only the xdata of
  // "REZODIR_ZELV".
  chaineRb donnees(acdbEntGetX(entite, applis.get()), acutRelRb);
  applis.reset();
  if (!donnees) return RTNORM;
  resbuf* dernier = dernierResbuf(donnees.get());
  // No 1001 item means the entity has no xdata of this application yet. The -3 xdata mark and the
  // 1001 application name must come first, then the pairs.
  if (findRbCode(donnees.get(), 1001) == nullptr) {
    dernier->rbnext = acutNewRb(-3);
    if (dernier->rbnext == nullptr) return RTNORM;
    dernier->rbnext->rbnext = acutBuildList(1001, "REZODIR_ZELV", 0);
    // This moves to the 1001 item just added, so the pair goes after it.
    dernier = dernierResbuf(dernier);
  }
  // The pair goes at the very end, after any earlier pairs: distance 12.5 and value 3.2 add (1040
  // 12.5)(1040 3.2).
  dernier->rbnext = acutBuildList(1040, d, 1040, v, 0);
  if (dernier->rbnext == nullptr) return RTNORM;  // memory ran out: nothing changes
  // acdbEntMod writes the changed chain back; when it fails, no result is set.
  if (acdbEntMod(donnees.get()) == RTNORM) acedRetInt(1);
  return RTNORM;
}
