// Writing into the current line of the current matrix: vertical chainages and numbers, partial
// distances between ticks, centred texts, a chainage with a remark, a symbol block; and the
// ground points of a drawn profile. Every entity made joins the matrix's group.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "argumentsPlong.h"
#include "blocInfo.h"
#include "calculsPlong.h"
#include "compat/cstring.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "descripteurPlong.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "idDessinHote.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "matricesDessin.h"
#include "texteUtil.h"

namespace {

// The current matrix and line, the matrix's origin refreshed from its block reference; null when
// one is missing. What a function makes joins the matrix's group in one step when it ends: one
// step for each entity would cost the whole group each time (thousands of stations squared).
struct cible {
  // Starts with null matrix and line, filled by cibleCourante.
  cible() = default;
  // Copies are forbidden: each copy's destructor would append the same ids to the group again.
  cible(const cible&) = delete;
  cible& operator=(const cible&) = delete;
  // The destructor runs when each calling function ends, early returns included, so what was drawn
  // joins the group anyway. It does nothing when no id was collected or the matrix has no group.
  ~cible() {
    if (!aGrouper.isEmpty() && m != nullptr && !m->idGroupe.isNull()) appendIdsToGroup(versObjectId(m->idGroupe), aGrouper);
  }
  matriceProfil* m = nullptr;
  ligneMatrice* l = nullptr;
  // Mutable so the const drawing helpers can collect ids.
  mutable AcDbObjectIdArray aGrouper;
  double s() const { return m->echelle; }
  // The line height is in scale units; h() * s() gives its height in the drawing.
  double h() const { return l->hauteurEffective(); }
  double xDessin(double x) const { return m->xOrigine + x; }
  double yBas() const { return m->yOrigine + m->yBasDessin(); }
  double yHaut() const { return m->yOrigine + m->yHautDessin(); }
  double yMilieu() const { return (yBas() + yHaut()) / 2.0; }
  // Uses the matrix's text style only when it belongs to the working database; otherwise the
  // database's current text style, or a null id when there is no database.
  AcDbObjectId style() const {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId style = versObjectId(m->idStyleTexte);
    if (!style.isNull() && style.database() == db) return style;
    return db != nullptr ? db->textstyle() : AcDbObjectId();
  }
  void grouper(AcDbObjectId id) const {
    if (!id.isNull()) aGrouper.append(id);
  }

  // Draws a text turned a quarter turn. A negative length means the line height less 0.4 units,
  // scaled; a zero y means yBasDessin plus the scaled line height. With s = 1 and h = 5 the length
  // is 4.6. The point is moved 0.2 units right and 0.1 units down; x and y are relative to the
  // matrix origin.
  void texteVertical(double x, const char* texte, bool centre, double longueur, double y) const {
    const double sc = s();
    if (longueur < 0.0) longueur = (h() - 0.4) * sc;
    if (std::fabs(y) < 1e-12) y = m->yBasDessin() + h() * sc;
    const AcGePoint3d p(m->xOrigine + x + 0.2 * sc, m->yOrigine + y - 0.1 * sc, 0.0);
    AcDbObjectId id;
    if (centre) addTextBottomCenter(texte, p, sc, std::numbers::pi / 2.0, &id, style(), longueur);
    else addTextBottomRight(texte, p, sc, std::numbers::pi / 2.0, &id, style(), longueur);
    grouper(id);
  }
  // Spans the whole line from yBas to yHaut, with colour 256 (ByLayer).
  void traitVertical(double x) const {
    AcDbObjectId id;
    if (addLine2d(xDessin(x), yBas(), xDessin(x), yHaut(), &id, 256) == Acad::eOk) grouper(id);
  }
  void traitHorizontal(double x1, double x2) const {
    AcDbObjectId id;
    if (addLine2d(xDessin(x1), yMilieu(), xDessin(x2), yMilieu(), &id, 256) == Acad::eOk) grouper(id);
  }
  void texteCentre(double x1, double x2, const char* texte) const {
    AcDbObjectId id;
    addTextMiddle(texte, AcGePoint3d((x1 + x2) / 2.0 + m->xOrigine, yMilieu(), 0.0), s(), 0.0, &id, style(),
                  std::fabs(x2 - x1));
    grouper(id);
  }
  // f1 and f2 are fractions of the line height counted from its bottom: 0 is the bottom, 1 the
  // top. A line that model space does not take stays the caller's and is deleted.
  void segmentVertical(double x, double f1, double f2) const {
    auto* l = new AcDbLine(AcGePoint3d(xDessin(x), yBas() + f1 * h() * s(), 0),
                           AcGePoint3d(xDessin(x), yBas() + f2 * h() * s(), 0));
    AcDbObjectId id;
    if (addToModelSpaceGetId(l, &id) == Acad::eOk) grouper(id);
    else delete l;
  }
  // Formats with the line's decimal count decidist and the given mode.
  CString pk(double valeur, int mode) const {
    CString texte;
    formatPK(valeur, texte, l->decidist, mode);
    return texte;
  }
};

// Fails when there is no current matrix, its block position cannot be read, or it has no current
// line.
bool cibleCourante(cible& c) {
  c.m = matricesDuModule().matriceCourante();
  if (c.m == nullptr || !lirePositionBloc(*c.m)) return false;
  c.l = c.m->ligneCourante();
  return c.l != nullptr;
}

bool entierLisp(const resbuf* rb) { return estType(rb, RTSHORT) || estType(rb, RTLONG); }
// Only valid after entierLisp accepted rb.
int valeurEntiere(const resbuf* rb) { return rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong; }
double nombre(const resbuf* rb) { return argumentVersReel(rb); }

// The numbers of a LISP list argument (after its opening mark, up to the first item that is no
// number).
std::vector<double> nombresDeListe(const resbuf* rb) {
  std::vector<double> v;
  for (rb = rb->rbnext; estNombreFiniLisp(rb); rb = rb->rbnext) v.push_back(nombre(rb));
  return v;
}

// A list of two or three abscissas reaches a function as a 2D or 3D point.
bool abscissesDePoint(const resbuf* rb, std::vector<double>& x) {
  if (!estPointLisp(rb)) return false;
  x = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
  if (rb->restype == RT3DPOINT) x.push_back(rb->resval.rpoint[2]);
  return true;
}

// Writes a text between two abscissas, given in either order, with a tick at each end. A zero span
// draws nothing. One part is centred, or set just under the middle above a rule when regle is set.
// Several parts are stacked and shrunk to fit.
void texteMultiple(const cible& c, double x1, double x2, const std::string& texte, bool regle) {
  if (x2 < x1) std::swap(x1, x2);
  if (x2 - x1 < 1e-12) return;
  const std::vector<std::string> p = partiesTexte(texte);
  const int n = static_cast<int>(p.size());
  c.traitVertical(x1);
  c.traitVertical(x2);
  const double s = c.s(), xc = (x1 + x2) / 2.0 + c.m->xOrigine;
  if (n == 1) {
    AcDbObjectId id;
    if (regle) {
      addTextBottomCenter(p[0].c_str(), AcGePoint3d(xc, c.yMilieu() - 0.2 * s, 0), s, 0.0, &id, c.style(), x2 - x1);
      c.grouper(id);
      c.traitHorizontal(x1, x2);
    } else {
      addTextMiddle(p[0].c_str(), AcGePoint3d(xc, c.yMilieu(), 0), s, 0.0, &id, c.style(), x2 - x1);
      c.grouper(id);
    }
    return;
  }
  if (n == 0) return;
  double h = s, f = 1.0;
  // Sets h and f to the smallest height and width factor that fitTextWidth allows for any part,
  // starting from h0 and f0.
  const auto ajuster = [&](double h0, double f0) {
    h = h0;
    f = f0;
    for (const std::string& part : p) {
      double hi = h0, fi = f0;
      fitTextWidth(x2 - x1, part.c_str(), c.style(), &hi, &fi);
      h = std::min(h, hi);
      f = std::min(f, fi);
    }
  };
  ajuster(s, 1.0);
  // The parts need n + 0.4 text heights. Since h cancels, the test is c.h() < n + 0.4. With a line
  // height of 3 and 3 parts, the fit restarts from 3 / 3.4 * s, about 0.88 * s.
  const double besoin = (n + 0.4) * h;
  if (c.h() * h < besoin) ajuster((c.h() * h / besoin) * s, 1.0);
  if (regle) {
    // An even count gets one rule through the middle, between two parts. An odd count gets the
    // rule broken around the middle part: the gap is the widest part at height s times f, plus 2h.
    // The rule is drawn only when that gap is narrower than the span.
    if (n % 2 == 0) {
      c.traitHorizontal(x1, x2);
    } else {
      double largeur = 0.0;
      for (const std::string& part : p) largeur = std::max(largeur, getTextWidth(part.c_str(), s, c.style()));
      const double g = 2.0 * h + f * largeur;
      if (g < x2 - x1) {
        const double milieu = (x1 + x2) / 2.0;
        c.traitHorizontal(x1, milieu - g / 2.0);
        c.traitHorizontal(milieu + g / 2.0, x2);
      }
    }
  }
  // The drawn line height is split into n equal bands, and part k is centred (k + 0.5) bands below
  // the top. With a height of 4, s = 1 and 2 parts, the centres are 1 and 3 below the top.
  const double pas = c.h() * s / n;
  AcDbObjectIdArray textes;
  for (int k = 0; k < n; ++k) {
    AcDbObjectId id;
    if (addTextMiddle(p[static_cast<size_t>(k)].c_str(), AcGePoint3d(xc, c.yHaut() - (k + 0.5) * pas, 0), h, 0.0, &id,
                      c.style(), kLargeurIllimitee) == Acad::eOk)
      textes.append(id);
  }
  // These texts join the group here at once; the ticks and rules join through the destructor.
  if (!textes.isEmpty() && !c.m->idGroupe.isNull()) appendIdsToGroup(versObjectId(c.m->idGroupe), textes);
}

// The value pairs of a profile block; false when the entity is no block reference.
bool pairesProfil(const resbuf* ename, descripteurPlong& d, bool* lu) {
  AcDbObjectId id;
  AcDbBlockReference* bloc = nullptr;
  if (!estType(ename, RTENAME) || acdbGetObjectId(id, ename->resval.rlname) != Acad::eOk ||
      acdbOpenObject(bloc, id, AcDb::kForRead) != Acad::eOk)
    return false;
  *lu = d.lireDepuisBloc(bloc);
  bloc->close();
  return true;
}

}  // namespace

// Expects an integer mode, an offset and abscissas given as one number, a list or a point. Each
// abscissa a gets the chainage of a + offset, written s/2 to its right: a = 100 and an offset of
// 1000 write 1100 at 100 + s/2.
int pl_CotDcumH() {
  cible c;
  const resbuf *mode = argumentPlong(0), *decalage = argumentPlong(1), *x = argumentPlong(2);
  if (!cibleCourante(c) || !entierLisp(mode) || !estNombreFiniLisp(decalage)) return RTNORM;
  std::vector<double> abscisses;
  if (estNombreFiniLisp(x)) abscisses.push_back(nombre(x));
  else if (estType(x, RTLB)) abscisses = nombresDeListe(x);
  else if (!abscissesDePoint(x, abscisses)) return RTNORM;
  for (double a : abscisses) c.texteVertical(a + c.s() / 2.0, c.pk(a + nombre(decalage), valeurEntiere(mode)), false, -1.0, 0.0);
  acedRetT();
  return RTNORM;
}

// Takes the abscissas as two numbers, a point or a list, and reduces them with
// abscissesDistinctes. It draws a tick at each one, then writes the distance between each pair of
// neighbours centred between them: 10 and 35 give 25, in mode 0.
int pl_CotDParH() {
  cible c;
  const resbuf* a = argumentPlong(0);
  if (!cibleCourante(c) || a == nullptr) return RTNORM;
  std::vector<double> x;
  if (estNombreFiniLisp(a) && estNombreFiniLisp(a->rbnext)) x = {nombre(a), nombre(a->rbnext)};
  else if (!abscissesDePoint(a, x) && a->restype == RTLB) x = nombresDeListe(a);
  if (x.empty()) return RTNORM;
  const std::vector<double> gardes = abscissesDistinctes(x);
  // Thousands of stations take a while: the interrupt key stops the work, what is drawn stays.
  const auto interrompu = [](size_t fait) {
    // The break key is checked only at steps 0, 256, 512 and so on. On a break the function
    // returns nil, and the destructor still groups what is drawn.
    if (fait % 256 != 0 || acedUsrBrk() == 0) return false;
    acutPrintf("\n*Interrompu* : cotation arrêtée, ce qui est dessiné reste.");
    acedRetNil();
    return true;
  };
  for (size_t i = 0; i < gardes.size(); ++i) {
    if (interrompu(i)) return RTNORM;
    AcDbObjectId id;
    if (addLine2d(c.xDessin(gardes[i]), c.yBas(), c.xDessin(gardes[i]), c.yHaut(), &id, 256) == Acad::eOk)
      c.grouper(id);
  }
  for (size_t i = 0; i + 1 < gardes.size(); ++i) {
    if (interrompu(i)) return RTNORM;
    c.texteCentre(gardes[i], gardes[i + 1], c.pk(gardes[i + 1] - gardes[i], 0));
  }
  acedRetT();
  return RTNORM;
}

// Takes the mode, the abscissa and the value either as a 3D point, with the mode from its
// truncated first coordinate, or as an integer and two numbers. It writes one vertical chainage.
int pl_NbreVertical() {
  cible c;
  const resbuf* a = argumentPlong(0);
  if (!cibleCourante(c) || a == nullptr) return RTNORM;
  int mode = 0;
  double x = 0.0, valeur = 0.0;
  // The 1e9 bound keeps the truncated first coordinate within int range.
  if (estPointLisp(a) && a->restype == RT3DPOINT && std::fabs(a->resval.rpoint[0]) < 1e9) {
    mode = static_cast<int>(std::trunc(a->resval.rpoint[0]));
    x = a->resval.rpoint[1];
    valeur = a->resval.rpoint[2];
  } else if (entierLisp(a) && estNombreFiniLisp(a->rbnext) && estNombreFiniLisp(a->rbnext->rbnext)) {
    mode = valeurEntiere(a);
    x = nombre(a->rbnext);
    valeur = nombre(a->rbnext->rbnext);
  } else {
    return RTNORM;
  }
  c.texteVertical(x + c.s() / 2.0, c.pk(valeur, mode), false, -1.0, 0.0);
  acedRetT();
  return RTNORM;
}

int pl_TexteMultipleCentre() {
  cible c;
  const resbuf *x1 = argumentPlong(0), *x2 = argumentPlong(1), *texte = argumentPlong(2), *regle = argumentPlong(3);
  if (!cibleCourante(c) || !estNombreFiniLisp(x1) || !estNombreFiniLisp(x2) || !estType(texte, RTSTR)) return RTNORM;
  // The optional fourth argument must be an integer; any nonzero value draws the rules.
  if (regle != nullptr && !entierLisp(regle)) return RTNORM;
  texteMultiple(c, nombre(x1), nombre(x2), texte->resval.rstring != nullptr ? texte->resval.rstring : "",
                regle != nullptr && valeurEntiere(regle) != 0);
  acedRetT();
  return RTNORM;
}

// Draws a tick at x, then two centred vertical texts 1.5 units to its right. The mode 1 chainage
// sits at a quarter of the line height and the remark at three quarters. Each is at most half of
// the line height less one unit long.
int pl_ptPkEtObs() {
  cible c;
  const resbuf *x = argumentPlong(0), *pk = argumentPlong(1), *remarque = argumentPlong(2);
  if (!cibleCourante(c) || !estNombreFiniLisp(x) || !estNombreFiniLisp(pk) || !estType(remarque, RTSTR)) return RTNORM;
  const double a = nombre(x), s = c.s(), hs = c.h() * s;
  c.traitVertical(a);
  c.texteVertical(a + 1.5 * s, c.pk(nombre(pk), 1), true, (c.h() - 1.0) * s / 2.0, c.m->yBasDessin() + 0.25 * hs);
  c.texteVertical(a + 1.5 * s, remarque->resval.rstring != nullptr ? remarque->resval.rstring : "", true,
                  (c.h() - 1.0) * s / 2.0, c.m->yBasDessin() + 0.75 * hs);
  acedRetT();
  return RTNORM;
}

// Inserts the drawing file as a block and places a reference at the top of the line, scaled by s.
// The reference stays open so its extents can be measured before it is closed. The chainage goes
// 1.5 units left and the remark, when given, 1.5 units right.
int pl_BlockVertical() {
  cible c;
  const resbuf *x = argumentPlong(0), *pk = argumentPlong(1), *fichier = argumentPlong(2), *remarque = argumentPlong(3);
  if (!cibleCourante(c) || !estNombreFiniLisp(x) || !estNombreFiniLisp(pk) || !estType(fichier, RTSTR) ||
      fichier->resval.rstring == nullptr)
    return RTNORM;
  const double a = nombre(x), s = c.s(), hs = c.h() * s;
  AcDbObjectId bloc;
  if (insertDwgAsBlock(&bloc, fichier->resval.rstring, acdbHostApplicationServices()->workingDatabase()) == 0) return RTNORM;
  auto* reference = new AcDbBlockReference(AcGePoint3d(c.xDessin(a), c.yHaut(), 0), bloc);
  reference->setScaleFactors(AcGeVector3d(s, s, s));
  AcDbObjectId id;
  if (addToModelSpaceKeepOpenGetId(reference, &id) != Acad::eOk) {
    // A reference that model space did not take is still owned here and must be deleted.
    delete reference;
    return RTNORM;
  }
  AcDbExtents boite;
  const bool mesure = reference->getGeomExtents(boite) == Acad::eOk;
  reference->close();
  c.grouper(id);
  // profondeur is how far the block reaches below the line's top; 0 when its extents cannot be
  // read.
  const double profondeur = mesure ? std::fabs(boite.minPoint().y - c.yHaut()) : 0.0;
  // The segment runs from the block's bottom down to a quarter of the height: with hs = 10 and a
  // depth of 2 it runs from fraction 0.8 to 0.25.
  c.segmentVertical(a, 1.0 - profondeur / hs, 0.25);
  const textesBloc t = disposerTextesBloc(profondeur, c.h(), s, c.m->yBasDessin());
  c.texteVertical(a - 1.5 * s, c.pk(nombre(pk), 1), true, t.longueur, t.y);
  if (estType(remarque, RTSTR) && remarque->resval.rstring != nullptr)
    c.texteVertical(a + 1.5 * s, remarque->resval.rstring, true, t.longueur, t.y);
  acedRetT();
  return RTNORM;
}

// Returns the point (count of distances, last distance, 0). lu is not checked here.
int pl_InfosTn() {
  descripteurPlong d;
  bool lu = false;
  if (!pairesProfil(argumentPlong(0), d, &lu)) return RTNORM;
  // A profile without pairs has none: (0 0.0 0.0).
  const int n = d.distancesValeurs.length();
  const ads_point r = {static_cast<double>(n), n > 0 ? d.distancesValeurs.last() : 0.0, 0.0};
  acedRetPoint(r);
  return RTNORM;
}

int pl_PointTn() {
  descripteurPlong d;
  bool lu = false;
  const resbuf* indice = argumentPlong(1);
  if (!pairesProfil(argumentPlong(0), d, &lu) || !lu || !entierLisp(indice)) return RTNORM;
  const int i = valeurEntiere(indice);
  // The index must fit both the distance and the value arrays.
  if (i < 0 || i >= d.distancesValeurs.length() || i >= d.valeurs.length()) return RTNORM;
  const ads_point r = {d.distancesValeurs[i], d.valeurs[i], 0.0};
  acedRetPoint(r);
  return RTNORM;
}
