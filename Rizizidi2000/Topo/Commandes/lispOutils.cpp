// LISP tools of the survey points for the LISP programs that come with them: the words of a
// text, the visibility and value of attributes by tag, and the side of a polyline nearest to a
// point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "argumentsLisp.h"
#include "Topo/Outils/attributsTopo.h"
#include "compat/cstring.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "lispTopo.h"
#include "lisp/lisp.h"

namespace {

// At most this many {tag, mode} pairs are read, each tag cut to this many characters.
constexpr int kPairesVisibilite = 25;
constexpr int kCaracteresTag = 64;
// Below this bulge a side is straight.
constexpr double kBulgeDroit = 1e-7;

int nil() {
  acedRetNil();
  return RTERROR;
}

// The first `n` characters of a UTF-8 text.
CString debut(const char* texte, int n) {
  int caracteres = 0;
  size_t i = 0;
  for (; texte[i] != '\0'; ++i) {
    const bool suite = (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80;
    if (!suite && caracteres++ == n) break;
  }
  return CString(texte, static_cast<int>(i));
}

struct demandeVisibilite {
  CString tag;
  int mode;
};

// 1 visible, 2 invisible, 3 the opposite; any other mode leaves the attribute as it is.
void appliquerMode(AcDbAttribute& attribut, int mode) {
  if (mode == 1) attribut.setInvisible(false);
  if (mode == 2) attribut.setInvisible(true);
  if (mode == 3) attribut.setInvisible(!attribut.isInvisible());
}

void changerVisibilite(const ads_name nom, const std::vector<demandeVisibilite>& demandes) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, nom) != Acad::eOk) return;
  std::vector<AcDbObjectId> attributs;
  {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return;
    attributs = reference->attributeIds();
  }
  if (attributs.empty()) return;
  AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForWrite);
  if (reference.openStatus() != Acad::eOk) return;
  for (AcDbObjectId attributId : attributs) {
    AcDbObjectPointer<AcDbAttribute> attribut(attributId, AcDb::kForWrite);
    if (attribut.openStatus() != Acad::eOk) continue;
    for (const demandeVisibilite& d : demandes) {
      if (d.tag.CompareNoCase(attribut->tagConst()) != 0) continue;
      appliquerMode(*attribut, d.mode);
      break;
    }
  }
}

}  // namespace

int lispAnalyse() {
  const argumentsLisp args;
  if (!argumentsLisp::estType(args[0], RTSTR) || args[0]->resval.rstring == nullptr) return nil();
  const CString texte(args[0]->resval.rstring);
  resbuf* mots = nullptr;
  resbuf** queue = &mots;
  int position = 0;
  for (CString mot = texte.Tokenize(" ,\t\n", position); position >= 0; mot = texte.Tokenize(" ,\t\n", position)) {
    *queue = acutBuildList(RTSTR, mot.GetString(), 0);
    if (*queue == nullptr) break;
    queue = &(*queue)->rbnext;
  }
  if (mots == nullptr) return nil();
  acedRetList(mots);
  acutRelRb(mots);
  return RTNORM;
}

int lispAttrVisibility() {
  const argumentsLisp args;
  const bool ensemble = argumentsLisp::estType(args[0], RTPICKS);
  if ((!ensemble && !argumentsLisp::estType(args[0], RTENAME)) || !argumentsLisp::estType(args[1], RTLB)) {
    acutPrintf("\nparametres incorrects.");
    return RTERROR;
  }
  std::vector<demandeVisibilite> demandes;
  for (const resbuf* rb = args[1]->rbnext;
       rb != nullptr && static_cast<int>(demandes.size()) < kPairesVisibilite && rb->restype == RTSTR &&
       argumentsLisp::estType(rb->rbnext, RTSHORT);
       rb = rb->rbnext->rbnext) {
    demandes.push_back({debut(rb->resval.rstring != nullptr ? rb->resval.rstring : "", kCaracteresTag),
                        rb->rbnext->resval.rint});
  }
  acutPrintf("\n");
  long longueur = 0;
  // An entity name has no length: only a selection set is gone through.
  if (!ensemble || demandes.empty() || acedSSLength(args[0]->resval.rlname, &longueur) != RTNORM) return RTNORM;
  for (long j = 0; j < longueur; ++j) {
    if (j % 10 == 0) acutPrintf("\r element %8ld / %8ld", j, longueur);
    ads_name nom;
    if (acedSSName(args[0]->resval.rlname, j, nom) == RTNORM) changerVisibilite(nom, demandes);
  }
  acutPrintf("\r element %8ld / %8ld", longueur, longueur);
  return RTNORM;
}

int lispModifAttrib() {
  const argumentsLisp args;
  if (!argumentsLisp::estType(args[0], RTENAME) || !argumentsLisp::estType(args[1], RTSTR) ||
      !argumentsLisp::estType(args[2], RTSTR)) {
    return nil();
  }
  modifierAttributParNom(args[0]->resval.rlname, args[1]->resval.rstring, args[2]->resval.rstring);
  return RTNORM;
}

int lispGetSegType() {
  const argumentsLisp args;
  if (!argumentsLisp::estType(args[0], RTENAME) ||
      !(argumentsLisp::estType(args[1], RTPOINT) || argumentsLisp::estType(args[1], RT3DPOINT))) {
    return nil();
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, args[0]->resval.rlname) != Acad::eOk) return nil();
  AcDbObjectPointer<AcDbPolyline> polyligne(id, AcDb::kForRead);
  if (polyligne.openStatus() != Acad::eOk) return nil();
  const AcGePoint3d p(args[1]->resval.rpoint[0], args[1]->resval.rpoint[1],
                      args[1]->restype == RT3DPOINT ? args[1]->resval.rpoint[2] : 0.0);
  AcGePoint3d pied;
  double t = 0.0;
  if (polyligne->getClosestPointTo(p, polyligne->normal(), pied, false) != Acad::eOk ||
      polyligne->getParamAtPoint(pied, t) != Acad::eOk) {
    return nil();
  }
  const int n = static_cast<int>(polyligne->numVerts());
  const int cotes = polyligne->isClosed() ? n : n - 1;
  if (n < 2 || cotes < 1) return nil();
  // The end vertex of an open polyline (t = n - 1) belongs to its last side; a closed polyline's
  // last vertex starts the closing side.
  const int i = std::clamp(static_cast<int>(t), 0, cotes - 1);
  AcGePoint3d debutCote, finCote;
  double bulge = 0.0;
  polyligne->getPointAt(i, debutCote);
  polyligne->getPointAt((i + 1) % n, finCote);
  polyligne->getBulgeAt(i, bulge);
  const ads_point a = {debutCote.x, debutCote.y, 0.0};
  const ads_point b = {finCote.x, finCote.y, 0.0};
  resbuf* cote = std::fabs(bulge) < kBulgeDroit ? acutBuildList(RTSTR, "LINE", RT3DPOINT, a, RT3DPOINT, b, 0)
                                                : acutBuildList(RTSTR, "ARC", RT3DPOINT, a, RT3DPOINT, b, RTREAL, bulge, 0);
  if (cote == nullptr) return nil();
  acedRetList(cote);
  acutRelRb(cote);
  return RTNORM;
}
