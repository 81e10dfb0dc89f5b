// The results table of a computed set: one row per station with its chainage, plan position and
// surfaces, tab-separated for a spreadsheet.
#include "elementPtrav.h"
#include "elementsCalculCotation.h"
#include "ensemblePtravCalcules.h"
#include "listePtrav.h"

CString ensemblePtravCalcules::texteResultats(const CArray<elementACalculer>& aCalculer) const {
  CString texte = "Resultats des calculs\nNum\tAbscisse\tX\tY";
  for (const elementACalculer& s : aCalculer) texte += "\t" + s.nom;
  const listePtrav* premiere = getListe(0);
  const int n = nbProfils();
  for (int i = 0; i < n; ++i) {
    const elementPtrav* e = premiere->getElement(i);
    const double pk = e != nullptr ? e->pk : 0.0, x = e != nullptr ? e->x : 0.0, y = e != nullptr ? e->y : 0.0;
    texte.AppendFormat("\n%d\t%f\t%f\t%f", i + 1, pk, x, y);
    for (int j = 0; j < aCalculer.GetSize(); ++j) {
      const bool present = i < surfaces.GetSize() && j < surfaces.GetAt(i).GetSize();
      texte.AppendFormat("\t%f", present ? surfaces.GetAt(i).GetAt(j).surface : 0.0);
    }
  }
  return texte;
}
