// A list of cross sections: its elements, records and dump.
#include "listePtrav.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "elementPtrav.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Least room a stored element takes: 6 'd', 2 'e', 2 'i'; 11 nodes.
constexpr long kOctetsElement = 6 * 9 + 2 * 6 + 2 * 5;
// These two figures are handed to plausible() together with the element count read from storage,
// so that the reader can test that count against them before allocating anything.
constexpr int kNoeudsElement = 11;

}  // namespace

listePtrav::listePtrav(const CString& texte, const identifiant& parent, int numeroCouche)
    : idParent(parent), couche(numeroCouche), nom(texte) {}

listePtrav::~listePtrav() { vider(); }

// The list owns its elements: each one is deleted before the array is emptied, and the destructor
// relies on this. Null entries pass through delete harmlessly.
void listePtrav::vider() {
  for (int i = 0; i < elements.GetSize(); ++i) delete elements[i];
  elements.RemoveAll();
}

// Null entries and elements without segments are skipped. If no element is left, the 1e36 start
// value is returned unchanged.
double listePtrav::xMin() const {
  double x = 1e36;
  for (const elementPtrav* e : elements)
    if (e != nullptr && e->nbSegments() > 0) x = std::min(x, e->xDebut());
  return x;
}

double listePtrav::xMax() const {
  double x = -1e36;
  for (const elementPtrav* e : elements)
    if (e != nullptr && e->nbSegments() > 0) x = std::max(x, e->xFin());
  return x;
}

// This is the largest range found inside a single element, not the range across the whole list.
double listePtrav::hauteurMax() const {
  double h = -1e36;
  for (const elementPtrav* e : elements)
    if (e != nullptr && e->nbSegments() > 0) h = std::max(h, e->zMax() - e->zMin());
  return h;
}

void listePtrav::ajuster(double demiLargeur, messagesCalcul* messages) {
  // The sign of the half width is dropped, so -5 and 5 both trim to [-5, 5].
  const double h = std::fabs(demiLargeur);
  for (elementPtrav* e : elements) {
    // Within the tolerance of the bounds: trimmed already (a half width read back from the frame
    // may differ from the one used by a rounding error).
    if (e == nullptr || e->nbSegments() == 0) continue;
    // With h = 5, an element spanning [-5.0000001, 5] is skipped, provided kTolerancePtrav covers
    // that gap.
    if (e->xDebut() >= -h - kTolerancePtrav && e->xFin() <= h + kTolerancePtrav) continue;
    e->ajuster(-h, h, messages);
  }
}

int listePtrav::ajouterElement(const identifiant& parent, int numeroCouche, const AcGePoint2d& position, double pk,
                               double rotation) {
  return ajouter(new elementPtrav(parent, numeroCouche, position, pk, rotation));
}

template <class Ecrivain>
int listePtrav::ecrire(Ecrivain& e) const {
  // The count written includes the null entries. Each of them is then written as a placeholder, so
  // a reader gets exactly nbElements() objects back.
  if (!e.ident(idParent) || !e.entier(couche) || !e.chaine(nom) || !e.entier(nbElements())) return 0;
  for (const elementPtrav* element : elements) {
    if (element != nullptr) {
      if (!e.objet(*element)) return 0;
      continue;
    }
    // An empty entry is stored as a section without shape, so the stations stay in step.
    const elementPtrav vide(identifiant(-1), 0);
    if (!e.objet(vide)) return 0;
  }
  return 1;
}

template <class Lecteur>
int listePtrav::lire(Lecteur& l) {
  int n = 0;
  if (!l.ident(idParent) || !l.entier(&couche) || !l.chaine(nom) || !l.entier(&n) ||
      !l.plausible(n, kOctetsElement, kNoeudsElement))
    return 0;
  for (int i = 0; i < n; ++i) {
    // Until the object is read, the new element belongs to the unique_ptr, so a failed read frees
    // it. Ownership passes to the list only on success.
    auto element = std::make_unique<elementPtrav>(identifiant(-1), 0);
    if (!l.objet(*element)) return 0;
    ajouter(element.release());
  }
  return 1;
}

ZR_SECTIONS_STOCKAGE(listePtrav)

void listePtrav::dump(int niveau) const {
  CString ligne;
  logDebugInfo(niveau, "Liste Ptrav  {");
  ligne.Format("Nom= [%s]", nom.GetString());
  logDebugInfo(niveau, ligne);
  ligne.Format("Couche N° %d", couche);
  logDebugInfo(niveau, ligne);
  ligne.Format("Id Parent=%d ", idParent.getValue());
  logDebugInfo(niveau, ligne);
  ligne.Format("%d elements dans la liste {", nbElements());
  logDebugInfo(niveau, ligne);
  for (int i = 0; i < nbElements(); ++i) {
    ligne.Format("Element %d {", i);
    logDebugInfo(niveau, ligne);
    // A null entry still gets its own numbered pair of braces, keeping the dump in step with the
    // indices.
    if (elements.GetAt(i) != nullptr) elements.GetAt(i)->dump(niveau + 1);
    logDebugInfo(niveau, "}");
  }
}
