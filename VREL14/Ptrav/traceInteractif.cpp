// The plan alignment of a profile defined from the drawing: a new profile's, and a profile's
// defined again with its study carried over.
#include <string>
#include <vector>

#include "Alignements/axeEnPlanDessin.h"
#include "Alignements/calcul/axeEnPlan.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/nouveauTrace.h"
#include "Ptrav/profilPtravDessin.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "suiviCalculHote.h"
#include "texteUtil.h"

// Without a study it may modify, nothing happens and 0 is returned. The builder edits the
// alignment in place, and only its result 1 clears what was measured along the former one. The
// return value looks at the alignment as it stands afterwards, so a stopped builder still gives 1
// when the alignment kept elements.
int definirTrace(profilTravail& profil, int* refus) {
  messagesCalculHote sansEtude;
  etudePtrav* e = etudeModifiable(profil, &sansEtude);
  if (e == nullptr) return 0;
  if (construireInteractif(profil.modifierTrace(), refus) == 1) {
    // Everything measured along the former alignment goes with it; the ground lines stay, with
    // their terrains, to be sampled again.
    for (int i = 0; i < profil.nbElevationsTn(); ++i) profil.modifierElevationTn(i)->vider();
    profil.modifierPointsCotes().vider();
    e->modifierAffectations().vider();
    profil.modifierElevationProjet()->vider();
    e->modifierParamsVoirie().RemoveAll();
  }
  // 1 as soon as the alignment, new or former, has at least one element.
  return profil.getTrace().nbElements() > 0 ? 1 : 0;
}

namespace {

// "de A à B" (chainages) of a list of distances.
std::string etendue(const std::vector<double>& d, double origine) {
  // `d` must not be empty, since front and back are read; both callers test for that first.
  // Example: origine 1000, d {12.5, 40} gives "de 1012.500 à 1040.000".
  return formatText("de %.3f à %.3f", origine + d.front(), origine + d.back());
}

// What the new alignment kept, moved and dropped, said.
void direNouveauTrace(const profilTravail& profil, const bilanNouveauTrace& b) {
  // The name is kept in a local so the pointer from GetString stays valid through every print
  // below.
  const CString nomProfil = profil.getNom();
  const char* nom = nomProfil.GetString();
  // Each chainage printed is this origin plus a distance along the alignment.
  const double origine = profil.getPointsCotes().params.origine;
  const etudePtrav& e = etude(profil);
  // An unchanged alignment says one summary line and nothing more.
  if (b.inchange) {
    acutPrintf("\nTracé en plan inchangé : le profil %s garde ses %d point(s) coté(s), sa ligne projet, son affectation "
               "(%d) et ses %d jeu(x) de paramètres route.",
               nom, profil.getPointsCotes().nombre(), e.getAffectations().nbAffect(), e.getParamsVoirie().GetSize());
    return;
  }
  acutPrintf("\nTracé en plan du profil %s changé (longueur %.3f, elle était %.3f) : points cotés, ligne projet, "
             "affectation et jeux de paramètres route gardés à leurs abscisses.",
             nom, b.longueur, b.ancienneLongueur);
  if (b.pointsClesDeplaces > 0)
    acutPrintf("\n%d point(s) coté(s) des points clés déplacé(s) avec leurs éléments (mêmes éléments, mêmes libellés).",
               b.pointsClesDeplaces);
  if (b.pointsClesRetires > 0 || b.pointsClesPlaces > 0)
    acutPrintf("\nÉléments du tracé changés : %d point(s) coté(s) des anciens points clés retiré(s), %d placé(s) aux "
               "points clés du nouveau tracé.",
               b.pointsClesRetires, b.pointsClesPlaces);
  if (b.finDeplacee)
    acutPrintf("\nPoint coté de fin déplacé de %.3f à %.3f.", origine + b.ancienneLongueur, origine + b.longueur);
  // The parts that fell beyond the new end are joined into one sentence, comma separated. For
  // example, removed stations plus a trimmed design line give "A, B".
  std::vector<std::string> au_dela;
  if (!b.pointsCotesSupprimes.empty())
    au_dela.push_back(formatText("%d point(s) coté(s) supprimé(s) (%s)", static_cast<int>(b.pointsCotesSupprimes.size()),
                                 etendue(b.pointsCotesSupprimes, origine).c_str()));
  // A positive former end of the design line is reported as the line being trimmed.
  if (b.finProjetAvant > 0.0)
    au_dela.push_back(formatText("ligne projet rognée (elle allait à %.3f)", origine + b.finProjetAvant));
  if (!b.affectationsSupprimees.empty())
    au_dela.push_back(formatText("%d affectation(s) supprimée(s) (%s)",
                                 static_cast<int>(b.affectationsSupprimees.size()),
                                 etendue(b.affectationsSupprimees, origine).c_str()));
  if (!au_dela.empty()) {
    std::string texte;
    for (size_t i = 0; i < au_dela.size(); ++i) texte += (i > 0 ? ", " : "") + au_dela[i];
    acutPrintf("\nAu-delà de la nouvelle fin du tracé (%.3f) : %s.", origine + b.longueur, texte.c_str());
  }
  if (b.projetCourt)
    acutPrintf("\nLa ligne projet s'arrête à %.3f, le tracé va à %.3f : les points cotés au-delà n'ont pas de cote "
               "projet (GetProjet la refait).",
               origine + b.finProjet, origine + b.longueur);
  if (b.sectionsPerimees > 0)
    acutPrintf("\n%d profil(s) en travers calculé(s) périmé(s) : relancez Calculer.", b.sectionsPerimees);
}

}  // namespace

// -1 covers every path that leaves the alignment as it was: no study it may modify, the builder
// stopped, or an empty result. Otherwise the result is 0 for the same alignment and 1 for a new
// one.
int redefinirTrace(profilTravail& profil) {
  messagesCalculHote sansEtude;
  if (etudeModifiable(profil, &sansEtude) == nullptr) return -1;
  // The former alignment is copied so it can be restored and so the study can be carried over by
  // chainage.
  const axeEnPlan ancien = profil.getTrace();
  if (construireInteractif(profil.modifierTrace()) != 1) {
    // Stopped before Quitter: the alignment stays as it was.
    if (!memeTrace(ancien, profil.getTrace())) {
      profil.modifierTrace() = ancien;
      acutPrintf("\nTracé en plan du profil %s inchangé : la commande s'est arrêtée avant Quitter.",
                 profil.getNom().GetString());
    }
    return -1;
  }
  // An empty result is refused only when the former alignment had elements. Empty after empty goes
  // on to the carry-over.
  if (profil.getTrace().nbElements() == 0 && ancien.nbElements() > 0) {
    profil.modifierTrace() = ancien;
    zrRefuseInput("\nTracé en plan vide refusé : le profil %s garde son tracé de %d élément(s) (longueur %.3f).",
                  profil.getNom().GetString(), ancien.nbElements(), ancien.longueur());
    return -1;
  }
  // The carry-over runs before the ground lines are emptied and the stations renumbered, while the
  // former study is still intact.
  const bilanNouveauTrace b = reporterSurNouveauTrace(profil, ancien);
  if (!b.inchange) {
    // The ground lines were measured along the former alignment: sampled again by the caller.
    for (int i = 0; i < profil.nbElevationsTn(); ++i) profil.modifierElevationTn(i)->vider();
    // Stations renumbered along the new alignment.
    profil.modifierPointsCotes().renumeroter(profil.getTrace());
  }
  // Said last, so the counts printed describe the study after all the changes.
  direNouveauTrace(profil, b);
  return b.inchange ? 0 : 1;
}
