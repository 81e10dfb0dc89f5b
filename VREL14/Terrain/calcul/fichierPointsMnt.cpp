// Reading point text files into a TIN's vertices: what was read and what was passed over is
// counted and said, and a file that is no point file of the expected layout adds nothing.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "fichierPointsTexte.h"
#include "Terrain/calcul/fichierPointsMnt.h"
#include "mntRapport.h"

// The survey points' XYZ list reads its files by another rule (`listePointsXYZ::charger`):
// "name X Y [Z [code [observation]]]" cut at blanks and tabs only, numbers in the module's own
// form (an exponent only after decimals, no distance units). Here a line is "X Y Z" after the
// columns passed over, Z required, its values parted by commas, semicolons and double quotes as
// by blanks, any plain decimal or a distance in architectural units taken. The same line may
// thus give two readers different points: "7 100.5 200.25" is the vertex (7, 100.5, 200.25)
// here and point 7 without altitude there.
namespace {

constexpr std::string_view kSeparateurs = " \t,;\"";

// A distance: a plain decimal number is read directly (locale-independent, the whole token
// must convert); any other form goes to the distance reader when there is one (the host's parser
// in architectural units).
bool lireNombre(std::string_view jeton, double* valeur, const lecteurDistance& lireDistance) {
  std::string_view chiffres = jeton;
  if (!chiffres.empty() && chiffres.front() == '+') chiffres.remove_prefix(1);
  if (!chiffres.empty()) {
    auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), *valeur);
    if (erreur == std::errc() && fin == chiffres.data() + chiffres.size()) return true;
  }
  if (!lireDistance) return false;
  const std::string texte(jeton);
  return lireDistance(texte.c_str(), valeur);
}

// What a line gave.
enum class lecture { point, ignoree, nonFinie };

// What one line holds: x, y, z after `ignorees` tokens, and whether it begins with a whole
// number followed by a number with decimals (the form of a point number before X).
struct ligneLue {
  lecture resultat = lecture::ignoree;
  double xyz[3] = {0, 0, 0};
  bool numeroPuisReel = false;
  int jetons = 0;
};

ligneLue analyserLigne(std::string_view ligne, int ignorees, const lecteurDistance& lireDistance) {
  ligneLue lu;
  std::string_view premiers[2];
  int rang = 0, valeurs = 0;
  bool nombres = true;
  for (size_t i = 0; i < ligne.size();) {
    i = ligne.find_first_not_of(kSeparateurs, i);
    if (i == std::string_view::npos) break;
    size_t j = ligne.find_first_of(kSeparateurs, i);
    if (j == std::string_view::npos) j = ligne.size();
    const std::string_view jeton = ligne.substr(i, j - i);
    if (rang < 2) premiers[rang] = jeton;
    if (rang >= ignorees && valeurs < 3) {
      if (nombres && !lireNombre(jeton, &lu.xyz[valeurs], lireDistance)) nombres = false;
      ++valeurs;
    }
    ++rang;
    i = j;
  }
  lu.jetons = rang;
  double second = 0.0;
  lu.numeroPuisReel = rang >= 4 && estEntierEcrit(premiers[0]) && !estEntierEcrit(premiers[1]) &&
                      lireNombre(premiers[1], &second, lireDistance);
  if (!nombres || valeurs < 3) return lu;
  for (double v : lu.xyz)
    if (!std::isfinite(v)) {
      lu.resultat = lecture::nonFinie;
      return lu;
    }
  lu.resultat = lecture::point;
  return lu;
}

const char* formatAttendu(int colonnesIgnorees) {
  return colonnesIgnorees == 0 ? "X Y Z" : colonnesIgnorees == 1 ? "N X Y Z (un numéro de point, puis X Y Z)"
                                                                  : "des colonnes à passer, puis X Y Z";
}

}  // namespace

bilanFichierPoints lireFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                                     const lecteurDistance& lireDistance) {
  bilanFichierPoints bilan;
  std::FILE* f = ouvrirFichierLecture(chemin);
  if (f == nullptr) return bilan;
  bilan.ouvert = true;
  bilan.nature = examinerTexte(f);
  if (bilan.nature != natureTexte::texte) {
    std::fclose(f);
    return bilan;
  }
  const int avant = tin.nbSommets();
  lecteurLignesPoints lignes(f);
  std::string ligne;
  // Every line read begins with a point number: a file of N X Y Z lines read as X Y Z.
  bool toutesNumerotees = true;
  for (;;) {
    // A progress line every 10,000 lines: a log keeps a few, not one per hundred points.
    if (lignes.numero() % 10000 == 0) afficherMnt(tin.environnement(), "\rLecture ligne \t%d", lignes.numero());
    if (!lignes.ligne(ligne)) break;
    if (!lignes.illisible() && ligne.find_first_not_of(kSeparateurs) == std::string::npos) continue;
    const ligneLue lu =
        lignes.illisible() ? ligneLue{} : analyserLigne(ligne, colonnesIgnorees, lireDistance);
    if (lu.resultat != lecture::point) {
      if (++bilan.ignorees == 1) bilan.premiereIgnoree = lignes.numero();
      if (lignes.octetNul() && ++bilan.lignesNul == 1) bilan.premiereNul = lignes.numero();
      if (lu.resultat == lecture::nonFinie) {
        ++bilan.nonFinies;
        afficherMnt(tin.environnement(), "\nLigne %d : coordonnée non finie, point ignoré.", lignes.numero());
      }
      continue;
    }
    if (bilan.ligneVirgule == 0 && virguleDecimale(ligne)) bilan.ligneVirgule = lignes.numero();
    if (!lu.numeroPuisReel) toutesNumerotees = false;
    if (tin.ajouterSommet(lu.xyz[0], lu.xyz[1], lu.xyz[2], 0) < 0) {
      bilan.memoire = true;
      bilan.ligneMemoire = lignes.numero();
      break;
    }
    ++bilan.points;
  }
  std::fclose(f);
  bilan.numerotees = colonnesIgnorees == 0 && bilan.points > 0 && toutesNumerotees;
  // A file that is not of the expected layout gives nothing: its values would sit in the
  // wrong coordinates.
  if (bilan.ligneVirgule > 0 || bilan.numerotees || bilan.memoire) tin.tronquerSommets(avant);
  return bilan;
}

bool bilanFichierPoints::accepte() const {
  return ouvert && nature == natureTexte::texte && points > 0 && ligneVirgule == 0 && !numerotees && !memoire;
}

void direBilan(environnementMnt& environnement, const bilanFichierPoints& bilan, int colonnesIgnorees) {
  if (!bilan.ouvert) {
    afficherMnt(environnement, "\nFichier de points introuvable ou illisible : aucun point lu.");
    return;
  }
  if (bilan.nature != natureTexte::texte) {
    afficherMnt(environnement, "\nAucun point lu : %s.", raisonNature(bilan.nature));
    return;
  }
  // The points read before the memory ran out are not kept: no count of them is given.
  if (bilan.memoire) {
    afficherMnt(environnement, "\nFichier non chargé : la mémoire a manqué à la ligne %d, aucun point n'est gardé.", bilan.ligneMemoire);
    return;
  }
  afficherMnt(environnement, "\n%s", bilanLecturePoints(bilan.points, bilan.ignorees).c_str());
  if (bilan.ignorees > 0) afficherMnt(environnement, " (première ligne ignorée : %d)", bilan.premiereIgnoree);
  if (bilan.lignesNul > 0)
    afficherMnt(environnement,
                "\n%d ligne(s) ignorée(s) pour un octet nul (première : ligne %d) : le fichier est "
                "peut-être endommagé.",
                bilan.lignesNul, bilan.premiereNul);
  if (bilan.ligneVirgule > 0) {
    afficherMnt(environnement, "\nFichier refusé : la ligne %d écrit ses nombres avec une virgule décimale ; "
                "le séparateur décimal attendu est le point (format %s).",
                bilan.ligneVirgule, formatAttendu(colonnesIgnorees));
  } else if (bilan.numerotees) {
    afficherMnt(environnement, "\nFichier refusé : chaque ligne commence par un numéro de point ; format attendu : %s.",
                formatAttendu(colonnesIgnorees));
  } else if (bilan.points == 0) {
    afficherMnt(environnement, "\nFichier refusé : aucune ligne au format %s.", formatAttendu(colonnesIgnorees));
  }
}

int chargerFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees, bilanFichierPoints* dit,
                         const lecteurDistance& lireDistance) {
  afficherMnt(tin.environnement(), "\nChargement du fichier :\n");
  const bilanFichierPoints bilan = lireFichierPoints(tin, chemin, colonnesIgnorees, lireDistance);
  direBilan(tin.environnement(), bilan, colonnesIgnorees);
  if (dit != nullptr) *dit = bilan;
  tin.recalculerLimites();
  return tin.nbSommets();
}
