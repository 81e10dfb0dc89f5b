// The columns of the station table shown by C:ListerPtrav in the "Infos !" table dialog.
#include "listerPtrav.h"

#include <cstddef>
#include <vector>

#include "Ptrav/calcul/listeStationsPtrav.h"

namespace {

// Kind of a text column.
constexpr int kColonneTexte = 202;

// Builds one column descriptor. offset is the byte position of the shown field within a
// ligneListePtrav row, narrowed to int. decimales is narrowed to signed char; the callers here
// pass 0 to 4.
colonneInfos colonne(const char* titre, int type, int decimales, size_t offset, int largeur = 25) {
  colonneInfos c;
  c.largeur = largeur;
  c.titre = titre;
  c.type = type;
  c.decimales = static_cast<signed char>(decimales);
  c.offset = static_cast<int>(offset);
  return c;
}

}  // namespace

// The seven common columns come first, then four for a standard profile or six for a road profile,
// giving 11 or 13 in all before the cut to n.
std::vector<colonneInfos> colonnesListePtrav(int n, bool route) {
  using ligne = ligneListePtrav;
  // Numéro, Distance, X, Y, Gisement, Cote TN and Cote Projet, in this order, whatever the
  // profile.
  std::vector<colonneInfos> c = {
      colonne("Numéro", kColonneTexte, 0, offsetof(ligne, libelle), 15),
      colonne("Distance", kColonneReel, 2, offsetof(ligne, distance)),
      colonne("abscisse X", kColonneReel, 4, offsetof(ligne, x)),
      colonne("Ordonnée Y", kColonneReel, 4, offsetof(ligne, y)),
      colonne("Gisement (gr)", kColonneReel, 4, offsetof(ligne, gisement)),
      colonne("Cote TN", kColonneReel, 3, offsetof(ligne, zTn)),
      colonne("Cote Projet", kColonneReel, 3, offsetof(ligne, zProjet)),
  };
  if (route) {
    // Each title says its unit; the widenings, beyond the carriageways, have columns of their own.
    c.push_back(colonne("Chauss.G (m)", kColonneReel, 3, offsetof(ligne, valeur1)));
    c.push_back(colonne("Pente.G (%)", kColonneReel, 3, offsetof(ligne, valeur2)));
    c.push_back(colonne("Chauss.D (m)", kColonneReel, 3, offsetof(ligne, valeur3)));
    c.push_back(colonne("Pente.D (%)", kColonneReel, 3, offsetof(ligne, valeur4)));
    c.push_back(colonne("Surlarg.G (m)", kColonneReel, 3, offsetof(ligne, valeur5)));
    c.push_back(colonne("Surlarg.D (m)", kColonneReel, 3, offsetof(ligne, valeur6)));
  } else {
    // Each type's name column is followed by a Part column, read from valeur1 and valeur2, the
    // same fields the road columns use for their first two values.
    c.push_back(colonne("Prv Type 1", kColonneTexte, 0, offsetof(ligne, nomType1)));
    c.push_back(colonne("Part", kColonneReel, 2, offsetof(ligne, valeur1)));
    c.push_back(colonne("Prv Type 2", kColonneTexte, 0, offsetof(ligne, nomType2)));
    c.push_back(colonne("Part", kColonneReel, 2, offsetof(ligne, valeur2)));
  }
  // The list is cut to its first n columns. For example, n = 9 on a road profile keeps the seven
  // common columns, then Chauss.G and Pente.G.
  c.resize(static_cast<size_t>(n));
  return c;
}
