// The horizontal alignment's records (the element count, then the elements) and its debug line.
#include "axeEnPlan.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// The least an element takes: a line or arc, its kind and six doubles.
constexpr long kOctetsElementMin = 5 + 6 * 9;
constexpr int kNoeudsElementMin = 1 + 6;

}  // namespace

template <class Ecrivain>
int axeEnPlan::ecrire(Ecrivain& e) const {
  if (!e.entier(nbElements())) return 0;
  for (const elementAxePlan& element : elements) {
    if (!e.objet(element)) return 0;
  }
  return 1;
}

template <class Lecteur>
int axeEnPlan::lire(Lecteur& l) {
  int n = 0;
  if (!l.entier(&n) || !l.plausible(n, kOctetsElementMin, kNoeudsElementMin)) return 0;
  CArray<elementAxePlan> lus;
  for (int i = 0; i < n; ++i) {
    elementAxePlan element;
    if (!l.objet(element)) return 0;
    lus.Add(element);
  }
  elements.Copy(lus);
  return 1;
}

ZR_SECTIONS_STOCKAGE(axeEnPlan)

void axeEnPlan::dump(int indentation) const {
  CString ligne;
  ligne.Format("Nbre de segments = %d", nbElements());
  logDebugInfo(indentation, ligne);
}
