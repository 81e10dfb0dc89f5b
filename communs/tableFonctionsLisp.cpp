// Describing, defining, undefining and running the rows of a plug-in's LISP function table.
#include "tableFonctionsLisp.h"

#include <memory>

#include "app/docman.h"
#include "app/rxapp.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "lisp/lisp.h"

void annoncerNonDisponible(const char* nom) {
  acutPrintf("\n%s : fonction non disponible dans cette version.", nom != nullptr ? nom : "");
}

int fonctionNonDisponible() {
  // Reached only when called outside a table, which names the row itself.
  annoncerNonDisponible("");
  return RTERROR;
}

int tableFonctionsLisp::decrire() const {
  int refusees = 0;
  for (int code = 0; code < nombre_; ++code)
    if (!decrireFonction(lignes_[code].nom, lignes_[code].aide)) ++refusees;
  return refusees;
}

int tableFonctionsLisp::definir() const {
  int resultat = RTNORM;
  for (int code = 0; code < nombre_; ++code) {
    if (lignes_[code].fonction == fonctionNonDisponible) zrDeclareUnavailable(lignes_[code].nom);
    if (acedDefun(lignes_[code].nom, code) == RTNORM) continue;
    acutPrintf("\nFonction LISP %s non définie.", lignes_[code].nom != nullptr ? lignes_[code].nom : "(sans nom)");
    resultat = RTERROR;
  }
  return resultat;
}

void tableFonctionsLisp::retirer() const {
  for (int code = 0; code < nombre_; ++code) acedUndef(lignes_[code].nom, code);
}

void tableFonctionsLisp::retirerPartout() const {
  AcApDocManager* documents = acDocManager;
  if (documents == nullptr) return;
  AcApDocument* courant = documents->curDocument();
  std::unique_ptr<AcApDocumentIterator> it(documents->newAcApDocumentIterator());
  for (; !it->done(); it->step()) {
    if (it->document() != documents->curDocument()) documents->setCurDocument(it->document());
    retirer();
  }
  if (courant != nullptr && courant != documents->curDocument()) documents->setCurDocument(courant);
}

namespace {

// Whether the row is the command NOM ("C:NOM").
bool estCommande(const char* nom) { return nom != nullptr && (nom[0] == 'C' || nom[0] == 'c') && nom[1] == ':'; }

}  // namespace

int tableFonctionsLisp::executer(bool resultatVide) const {
  if (resultatVide) acedRetVoid();
  const int code = acedGetFunCode();
  if (code < 0 || code >= nombre_ || lignes_[code].fonction == nullptr) return RTERROR;
  int statut = RTERROR;
  if (lignes_[code].fonction == fonctionNonDisponible) annoncerNonDisponible(lignes_[code].nom);
  else statut = lignes_[code].fonction();
  // A command that fails gave up, having said why: a script stops at its line.
  if (statut == RTERROR && estCommande(lignes_[code].nom)) zrGiveUpAsSaid();
  return statut;
}
