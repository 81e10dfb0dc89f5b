// The DCL dialog "paramvrel".
#include "Analyse/Courbes/parametresCourbesDcl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/resbuf.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "lisp/lisp.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "texteUtil.h"
#include "ui/dcl.h"

namespace {

// The dialog's working values while it is open.
struct valeursDialogue {
  double pasSecondaire = 1.0, pasMaitre = 5.0;
  short couleurSecondaire = 1, couleurMaitresse = 2;
};
// Shared by dialogueParametresCourbes and the tile callback. It is loaded just before the dialog
// starts and copied back only on OK, so the defaults above are replaced at each opening.
valeursDialogue g_valeurs;

void afficherReel(ads_hdlg dialogue, const char* cle, double valeur) {
  ads_set_tile(dialogue, cle, formatLabelReal("", valeur));
}

// Paints the whole image tile in the colour.
void remplirTuileCouleur(ads_hdlg dialogue, const char* cle, short couleur) {
  short largeur = 0, hauteur = 0;
  // When the tile's size cannot be read, for example because the key is not an image tile, nothing
  // is painted.
  if (ads_dimensions_tile(dialogue, cle, &largeur, &hauteur) != RTNORM) return;
  ads_start_image(dialogue, cle);
  ads_fill_image(0, 0, largeur, hauteur, couleur);
  ads_end_image();
}

// The interval typed in the tile: 0 gives 1.0; `ancien` stays when the text is not a distance or
// the distance is negative.
double lireEquidistance(const char* texte, double ancien) {
  ads_real valeur = 0.0;
  // Unit mode 2 reads the text as a decimal distance. For example "2.5" gives 2.5, while "-1",
  // "abc" or an infinite value keep `ancien`, and "0" gives 1.0.
  if (texte == nullptr || acdbDisToF(texte, 2, &valeur) != RTNORM || !std::isfinite(valeur) || valeur < 0.0)
    return ancien;
  return valeur == 0.0 ? 1.0 : valeur;
}

// The colour dialog from the tile's colour; the colour kept when it is cancelled or fails.
short choisirCouleurTuile(short couleur) {
  // The call list names the colour function and passes the current colour as a short; the trailing
  // RTNIL passes nil as a second argument.
  resbuf* appel = acutBuildList(RTSTR, "acad_colordlg", RTSHORT, static_cast<int>(couleur), RTNIL, 0);
  if (appel == nullptr) {
    acedAlert("\nProblèmes d'allocation mémoire ");
    return couleur;
  }
  resbuf* resultat = nullptr;
  const int etat = acedInvoke(appel, &resultat);
  // The argument list is freed as soon as the call returns, whatever its status.
  acutRelRb(appel);
  if (etat != RTNORM) {
    acedAlert("\nChoix de couleur impossible !");
  } else if (resultat == nullptr) {
    acedAlert("\nProblèmes d'allocation mémoire ");
  } else if (resultat->restype == RTSHORT) {
    couleur = resultat->resval.rint;
  } else if (resultat->restype == RTLONG) {
    couleur = static_cast<short>(resultat->resval.rlong);
  }
  acutRelRb(resultat);
  return couleur;
}

void actionParametresCourbes(ads_callback_packet* paquet) {
  char cle[32] = "";
  if (ads_get_attr_string(paquet->tile, "key", cle, sizeof cle) != RTNORM) return;
  ads_hdlg dialogue = paquet->dialog;
  valeursDialogue& v = g_valeurs;
  if (std::strcmp(cle, "PasSecond") == 0 || std::strcmp(cle, "PasMaitr") == 0) {
    const bool secondaire = std::strcmp(cle, "PasSecond") == 0;
    // A reference to the field that was typed, so the value read and the adjustment below update
    // g_valeurs directly.
    double& valeur = secondaire ? v.pasSecondaire : v.pasMaitre;
    valeur = lireEquidistance(paquet->value, valeur);
    // For example, with minor 1 and master 5, typing minor 2 makes the master 2 x max(floor(5 /
    // 2), 2) = 4. Both tiles are shown again because either may change, and because refused text
    // must be replaced by the kept value.
    ajusterEquidistances(v.pasSecondaire, v.pasMaitre, secondaire);
    afficherReel(dialogue, "PasSecond", v.pasSecondaire);
    afficherReel(dialogue, "PasMaitr", v.pasMaitre);
  } else if (std::strcmp(cle, "CoulSecond") == 0 || std::strcmp(cle, "Coulmaitr") == 0) {
    short& couleur = std::strcmp(cle, "CoulSecond") == 0 ? v.couleurSecondaire : v.couleurMaitresse;
    couleur = choisirCouleurTuile(couleur);
    remplirTuileCouleur(dialogue, cle, couleur);
  } else if (std::strcmp(cle, "accept") == 0) {
    // The status given here is what ads_start_dialog writes into `etat`.
    ads_done_dialog(dialogue, DLGOK);
  } else if (std::strcmp(cle, "cancel") == 0) {
    ads_done_dialog(dialogue, DLGCANCEL);
  }
}

}  // namespace

void ajusterEquidistances(double& pasSecondaire, double& pasMaitre, bool secondaireSaisi) {
  // The negated comparisons also catch NaN, so a bad interval leaves both values unchanged.
  if (!(pasSecondaire > 0.0) || !(pasMaitre > 0.0)) return;
  // The ratio is rounded down and is never below 2. For example, master 7 and minor 2 give 3.
  const double rapport = std::max(std::floor(pasMaitre / pasSecondaire), 2.0);
  if (secondaireSaisi) pasMaitre = pasSecondaire * rapport;
  else pasSecondaire = pasMaitre / rapport;
}

void dialogueParametresCourbes(double* pasSecondaire, double* pasMaitre, short* couleurSecondaire,
                               short* couleurMaitresse) {
  int fichier = 0;
  if (ads_load_dialog(getSupportFilePath("vrelprm.dcl"), &fichier) != RTNORM) {
    acutPrintf("\nEchec ouverture boite de dialogue");
    return;
  }
  ads_hdlg dialogue = nullptr;
  // If the dialog cannot be created, the DCL file is unloaded before returning, and the caller's
  // values stay untouched.
  if (ads_new_dialog("paramvrel", fichier, actionParametresCourbes, &dialogue) != RTNORM || dialogue == nullptr) {
    ads_unload_dialog(fichier);
    acutPrintf("\nDefintion de la boite  de dialogue pour les profils en travers introuvable");
    return;
  }
  g_valeurs = {*pasSecondaire, *pasMaitre, *couleurSecondaire, *couleurMaitresse};
  afficherReel(dialogue, "PasSecond", g_valeurs.pasSecondaire);
  afficherReel(dialogue, "PasMaitr", g_valeurs.pasMaitre);
  remplirTuileCouleur(dialogue, "CoulSecond", g_valeurs.couleurSecondaire);
  remplirTuileCouleur(dialogue, "Coulmaitr", g_valeurs.couleurMaitresse);
  // `etat` starts as a cancel, so the values are copied back only when the dialog explicitly ends
  // with DLGOK.
  int etat = DLGCANCEL;
  ads_start_dialog(dialogue, &etat);
  // The file is unloaded on every exit from the dialog, before the status is tested.
  ads_unload_dialog(fichier);
  if (etat != DLGOK) return;
  *pasSecondaire = g_valeurs.pasSecondaire;
  *pasMaitre = g_valeurs.pasMaitre;
  *couleurSecondaire = g_valeurs.couleurSecondaire;
  *couleurMaitresse = g_valeurs.couleurMaitresse;
}

void parametrerCourbes(modeleTerrain& modele) {
  reglagesCourbes reglages = modele.courbes();
  // The colours are narrowed to short for the dialog and widened back below.
  short secondaire = static_cast<short>(reglages.couleurSecondaire);
  short maitresse = static_cast<short>(reglages.couleurMaitresse);
  dialogueParametresCourbes(&reglages.intervalleSecondaire, &reglages.intervalleMaitre, &secondaire, &maitresse);
  reglages.couleurSecondaire = secondaire;
  reglages.couleurMaitresse = maitresse;
  // The settings are written back even after a cancel, in which case they are the unchanged ones.
  modele.definirCourbes(reglages);
}
