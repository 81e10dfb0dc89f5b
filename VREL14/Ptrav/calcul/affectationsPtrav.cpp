// The assignment of cross-section types along a profile: lookups, changes, records and dump.
#include "affectationsPtrav.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "suiviCalcul.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Least room a stored entry takes: 'e' 'i' value and 'd' value; two nodes.
constexpr long kOctetsEntree = 6 + 9;
constexpr int kNoeudsEntree = 2;

constexpr double kEchelleCle = 1e8;
constexpr double kEchelleLecture = 1e6;

}  // namespace

double plancherChainage(double pk, double echelle) {
  if (!std::isfinite(pk) || !(echelle > 0.0)) return pk;
  const double v = pk * echelle;
  // Past what the scale can multiply, a double has no decimals left to floor.
  if (!std::isfinite(v)) return pk;
  const double proche = std::nearbyint(v);
  // v carries the rounding errors of pk and of the product: a few units in its last place. The
  // division by an exact power of ten gives the double nearest to the decimal.
  if (std::fabs(v - proche) <= 8.0 * DBL_EPSILON * std::max(1.0, std::fabs(v))) return proche / echelle;
  return std::floor(v) / echelle;
}

int affectationsPtrav::affecter(double pk, const identifiant& modele, const identifiant& type) {
  if (idModele.isNull())
    idModele = modele;
  else if (idModele != modele)
    return -1;
  // The entry keeps its chainage as its record gives it back (floored to 1e-6): UNDO, REDO and a
  // save read back give the assignment as it was, bit for bit.
  pk = plancherChainage(plancherChainage(pk, kEchelleCle), kEchelleLecture);
  int i = 0;
  if (chercher(pk, &i))
    items.SetAt(i, affectPtrav(pk, type));
  else
    items.InsertAt(i, affectPtrav(pk, type));
  return nbAffect();
}

bool affectationsPtrav::chercher(double pk, int* index) const {
  pk = plancherChainage(pk, kEchelleCle);
  int i = 0;
  for (; i < nbAffect(); ++i) {
    const double d = pk - items.GetAt(i).pk;
    if (std::fabs(d) < kToleranceAffectation) {
      if (index != nullptr) *index = i;
      return true;
    }
    if (d < kToleranceAffectation) break;
  }
  if (index != nullptr) *index = i;
  return false;
}

bool affectationsPtrav::supprimerProche(double pk) {
  if (nbAffect() == 0) return false;
  pk = plancherChainage(pk, kEchelleLecture);
  int meilleur = 0;
  for (int i = 1; i < nbAffect(); ++i)
    if (std::fabs(items.GetAt(i).pk - pk) < std::fabs(items.GetAt(meilleur).pk - pk)) meilleur = i;
  items.RemoveAt(meilleur);
  if (nbAffect() == 0) idModele.setNull();
  return true;
}

bool affectationsPtrav::getEncadrement(double pk, identifiant* typeAvant, double* pkAvant, identifiant* typeApres,
                                       double* pkApres) const {
  const int n = nbAffect();
  if (n == 0) return false;
  pk = plancherChainage(pk, kEchelleLecture);
  const affectPtrav* avant = nullptr;
  const affectPtrav* apres = nullptr;
  if (n == 1 || items.GetAt(n - 1).pk <= pk) {
    avant = apres = &items.GetAt(n - 1);
  } else if (items.GetAt(0).pk >= pk) {
    avant = apres = &items.GetAt(0);
  } else {
    int i = 1;
    while (i < n - 1 && items.GetAt(i).pk < pk) ++i;
    avant = &items.GetAt(i - 1);
    apres = &items.GetAt(i);
  }
  const bool extremite = avant == apres;
  *typeAvant = avant->idType;
  *typeApres = apres->idType;
  *pkAvant = extremite ? pk : avant->pk;
  *pkApres = extremite ? pk : apres->pk;
  return true;
}

const affectPtrav* affectationsPtrav::getAt(int i) const {
  return i >= 0 && i < nbAffect() ? &items.GetAt(i) : nullptr;
}

affectPtrav* affectationsPtrav::getAt(int i) { return i >= 0 && i < nbAffect() ? &items.ElementAt(i) : nullptr; }

void affectationsPtrav::supprimerAt(int i) {
  if (i >= 0 && i < nbAffect()) items.RemoveAt(i);
}

bool affectationsPtrav::setModele(const identifiant& modele, messagesCalcul* messages) {
  if (idModele == modele || nbAffect() == 0 || idModele.isNull()) {
    idModele = modele;
    return true;
  }
  if (messages != nullptr) messages->message("\nAttention changement de classe !!!\nEst ce correct ???");
  return false;
}

identifiant affectationsPtrav::getModele() const { return nbAffect() == 0 ? identifiant(-1) : idModele; }

template <class Ecrivain>
int affectationsPtrav::ecrire(Ecrivain& e) const {
  if (!e.ident(idModele) || !e.entier(nbAffect())) return 0;
  for (const affectPtrav& a : items)
    if (!e.ident(a.idType) || !e.reel(a.pk)) return 0;
  return 1;
}

template <class Lecteur>
int affectationsPtrav::lire(Lecteur& l) {
  identifiant modele(-1);
  int n = 0;
  if (!l.ident(modele) || !l.entier(&n) || !l.plausible(n, kOctetsEntree, kNoeudsEntree)) return 0;
  std::vector<affectPtrav> lues;
  lues.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    affectPtrav a;
    if (!l.ident(a.idType) || !l.reel(&a.pk) || !std::isfinite(a.pk)) return 0;
    a.pk = plancherChainage(a.pk, kEchelleLecture);
    lues.push_back(a);
  }
  // A list stored out of order would defeat every lookup, which assume ascending chainages.
  std::stable_sort(lues.begin(), lues.end(), [](const affectPtrav& a, const affectPtrav& b) { return a.pk < b.pk; });
  idModele = modele;
  items.RemoveAll();
  for (const affectPtrav& a : lues) items.Add(a);
  return 1;
}

ZR_SECTIONS_STOCKAGE(affectationsPtrav)

void affectationsPtrav::dump(int niveau) const {
  CString ligne;
  ligne.Format("Modele %d", idModele.getValue());
  logDebugInfo(niveau, ligne);
  ligne.Format("%d Ptrav Mis en place {", nbAffect());
  logDebugInfo(niveau, ligne);
  for (int i = 0; i < nbAffect(); ++i) {
    ligne.Format("Affect Ptrav N° %d {", i);
    logDebugInfo(niveau, ligne);
    ligne.Format("Id %d", items.GetAt(i).idType.getValue());
    logDebugInfo(niveau + 1, ligne);
    ligne.Format("Distance au début %.4f", items.GetAt(i).pk);
    logDebugInfo(niveau + 1, ligne);
    ligne.Format("Fin Affect Ptrav N° %d }", i);
    logDebugInfo(niveau, ligne);
  }
}
