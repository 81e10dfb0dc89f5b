// The comparison report's lines: its header and one row per pair of overlapping triangles.
#include <charconv>
#include <string>
#include <vector>

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "compat/stdiofile.h"
#include "mntTriangles.h"

namespace {

// Appends "\t" and the value with that many decimals (the digits printf would give, without its
// cost: a report holds millions of numbers).
void ajouterNombre(std::string& texte, double valeur, int decimales) {
  char tampon[64];
  const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales);
  texte += '\t';
  if (erreur == std::errc())
    texte.append(tampon, fin);
  else
    texte += "nan";
}

void ecrireSommetRapport(std::string& texte, const mntTriangles& m, int sommet) {
  double p[3];
  m.coord(sommet, p);
  for (const double v : p) ajouterNombre(texte, v, 4);
}

}  // namespace

bool ecrireLignesComparaison(CStdioFile& fichier, const std::vector<paireComparaison>& paires,
                             const mntTriangles& premier, const mntTriangles& second) {
  constexpr size_t kTailleBloc = 1 << 16;
  bool ok = true;
  std::string bloc;
  bloc.reserve(kTailleBloc + 1024);
  for (const paireComparaison& p : paires) {
    bloc += '\n';
    bloc += std::to_string(p.tri1);
    bloc += '\t';
    bloc += std::to_string(p.tri2);
    ajouterNombre(bloc, p.surface, 6);
    ajouterNombre(bloc, p.volumeDessus, 6);
    ajouterNombre(bloc, p.volumeDessous, 6);
    int s[3];
    premier.sommetsTriangle(p.tri1, s);
    for (const int i : s) ecrireSommetRapport(bloc, premier, i);
    second.sommetsTriangle(p.tri2, s);
    for (const int i : s) ecrireSommetRapport(bloc, second, i);
    if (bloc.size() >= kTailleBloc) {
      ok = fichier.WriteString(bloc.c_str()) && ok;
      bloc.clear();
    }
  }
  return fichier.WriteString(bloc.c_str()) && ok;
}

bool ecrireEnteteComparaison(CStdioFile& fichier, const char* premier, const char* second) {
  // The volumes' columns say what the command line says: where the second model lies above or
  // below the first, each named.
  const std::string p = std::string("[") + premier + "]", s = std::string("[") + second + "]";
  const std::string entete = "\nComparaison de " + s + " par rapport à " + p + " : Tri1 et X1, Y1, Z1 triangles de " +
                             p + ", Tri2 et X2, Y2, Z2 triangles de " + s +
                             "\nTri1\tTri2\tSurf Comm \tVolume de " + s + " au dessus de " + p + "\tVolume de " + s +
                             " au dessous de " + p +
                             "\tX1.1\tY1.1\tZ1.1\tX1.2\tY1.2\tZ1.2\tX1.3\tY1.3\tZ1.3"
                             "\tX2.1\tY2.1\tZ2.1\tX2.2\tY2.2\tZ2.2\tX2.3\tY2.3\tZ2.3";
  return fichier.WriteString(entete.c_str());
}

bool ecrireTotalComparaison(CStdioFile& fichier, const resultatsComparaison& r) {
  std::string ligne = "\nTotal\t";
  ajouterNombre(ligne, r.surfaceDessus + r.surfaceDessous + r.surfaceNulle, 6);
  ajouterNombre(ligne, r.volumeDessus, 6);
  ajouterNombre(ligne, r.volumeDessous, 6);
  return fichier.WriteString(ligne.c_str());
}
