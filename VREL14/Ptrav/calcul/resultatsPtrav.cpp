// The results table of a computed set: one row per station with its chainage, plan position and
// surfaces, tab-separated for a spreadsheet, and the label of its station.
#include "elementPtrav.h"
#include "elementsCalculCotation.h"
#include "ensemblePtravCalcules.h"
#include "listePtrav.h"
#include "Profil/calcul/pointsCotes.h"

CString libelleStation(const listePointsCotes& stations, double pk) {
  int i = 0;
  return stations.chercher(&i, pk) ? stations.getAt(i).getLibelle() : CString();
}

CString ensemblePtravCalcules::texteResultats(const CArray<elementACalculer>& aCalculer,
                                              const listePointsCotes* stations) const {
  CString texte = "Resultats des calculs\nNum\tAbscisse\tX\tY";
  for (const elementACalculer& s : aCalculer) texte += "\t" + s.nom;
  if (stations != nullptr) texte += "\tRepère";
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
    if (stations != nullptr) texte += "\t" + (e != nullptr ? libelleStation(*stations, pk) : CString());
  }
  return texte;
}
