// The profile view: the ground lines and the project line drawn at a chosen place, comparison
// level and vertical scale; drawn lines recognised again by their extended data; the station
// lines ("lignes de rappel") raised on a drawn view.
#include <cmath>
#include <cstring>

#include "Alignements/axeElevationDessin.h"
#include "bornesStockage.h"
#include "core/ads.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "memoire.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/altitudesProfil.h"
#include "Profil/entiteMarquee.h"
#include "Profil/profilTravailDessin.h"
#include "vueProfil.h"

namespace {

// The default vertical scale of a profile view.
constexpr double kEchelleDefaut = 10.0;

bool estPolyligne(const resbuf* donnees) {
  // Group code 0 holds the entity type. A missing record or a null string is not a polyline.
  const resbuf* type = findRbCode(donnees, 0);
  return type != nullptr && type->resval.rstring != nullptr &&
         (std::strcmp(type->resval.rstring, "POLYLINE") == 0 || std::strcmp(type->resval.rstring, "LWPOLYLINE") == 0);
}

}  // namespace

resultatVueProfil lireVueProfil(const ads_name entite, int idProfil, vueProfil& vue) {
  // The request names only kApplicationProfil, so only that application's extended data comes
  // back.
  resbuf* applications = acutBuildList(RTSTR, kApplicationProfil, 0);
  if (applications == nullptr) return resultatVueProfil::memoire;
  resbuf* donnees = acdbEntGetX(entite, applications);
  acutRelRb(applications);
  // An entity that acdbEntGetX cannot read gives refuse, the same as an entity of the wrong kind.
  if (donnees == nullptr) return resultatVueProfil::refuse;
  const marqueProfil m = lireMarqueProfil(donnees);
  const bool polyligne = estPolyligne(donnees);
  acutRelRb(donnees);
  if (!polyligne || !m.avecProfil || m.idProfil != idProfil || !m.avecGenre || m.genre != kGenreLigneProfil ||
      !m.avecPoint || m.reels.size() < 2)
    return resultatVueProfil::refuse;
  // Altitudes are read back through the scale: a view without one cannot be read. Values beyond
  // what the records hold would give lines that no record could keep.
  if (!reelStockable(m.point.x) || !reelStockable(m.point.y) || !reelStockable(m.reels[0]) ||
      !reelStockable(m.reels[1]) || m.reels[1] == 0.0)
    return resultatVueProfil::refuse;
  // The mark's point gives the origin, reels[0] the comparison level and reels[1] the scale.
  vue.origine.set(m.point.x, m.point.y, 0.0);
  vue.reference = m.reels[0];
  vue.echelle = m.reels[1];
  return resultatVueProfil::lue;
}

// Returns 1 with the three outputs set. Otherwise it prints why and returns 0, leaving the outputs
// unchanged. `reference` and `echelle` must not be null.
int lireProfilDessine(const profilTravail& profil, const ads_name entite, AcGePoint3d& origine, double* reference,
                                     double* echelle) {
  vueProfil vue;
  switch (lireVueProfil(entite, profil.getId().getValue(), vue)) {
    case resultatVueProfil::lue:
      origine = vue.origine;
      *reference = vue.reference;
      *echelle = vue.echelle;
      return 1;
    case resultatVueProfil::memoire: acutPrintf("\nErreur memoire"); return 0;
    default:
      acutPrintf("\nMauvais choix : %s, pas une ligne de ce profil dessinée par VoirPlong.",
                 decrireEntite(entite).c_str());
      return 0;
  }
}

int dessinerPlong(profilTravail& profil) {
  if (!aDesAltitudes(profil)) {
    acutPrintf("\nPas d'altitudes.");
    return 0;
  }
  const double zmin = altitudeMinimaleLignes(profil);
  ads_point place;
  if (acedGetPoint(nullptr, "\nEmplacement du profil", place) != RTNORM) return 0;
  double reference = niveauComparaisonDefaut(zmin);
  CString invite;
  invite.Format("\nPlan de comparaison zmin=%14.4f <%14.4f> ", zmin, reference);
  double lu = 0.0;
  // A level or a scale that a view's record could not give back (lireVueProfil) is asked again.
  int r = RTNORM;
  // A value beyond kValeurMaxStockee is refused and asked for again. Any other status, such as an
  // empty reply, ends the loop and keeps the default level.
  while ((r = acedGetReal(invite, &lu)) == RTNORM && !reelStockable(lu))
    zrRefuseInput("\nValeur trop grande : %g au plus.", kValeurMaxStockee);
  // Cancelling draws nothing.
  if (r == RTCAN) return 0;
  if (r == RTNORM) reference = lu;
  double echelle = kEchelleDefaut;
  // A view of scale 0 could not give altitudes back: the host asks again.
  for (;;) {
    // acedInitGet applies only to the next input call, so it is set again on each pass. RSG_NOZERO
    // refuses 0.
    acedInitGet(RSG_NOZERO, nullptr);
    r = acedGetReal("\nEchelle verticale <10.0>", &lu);
    if (r != RTNORM || reelStockable(lu)) break;
    zrRefuseInput("\nValeur trop grande : %g au plus.", kValeurMaxStockee);
  }
  if (r == RTCAN) return 0;
  if (r == RTNORM) echelle = lu;
  const AcGePoint3d origine(place[0], place[1], 0.0);
  int terrain = 0;
  for (int j = 0; j < profil.nbElevationsTn(); ++j)
    terrain += dessiner(*profil.getElevationTn(j), origine, reference, echelle, profil.getId(), j + 1);
  const int projet =
      dessiner(*profil.getElevationProjet(), origine, reference, echelle, profil.getId(), profil.nbElevationsTn() + 1);
  acutPrintf("\nProfil en long dessiné : %d ligne(s) (%d de terrain%s), origine %.3f,%.3f au plan de comparaison %.3f, "
             "échelle verticale %g.",
             terrain + projet, terrain, projet > 0 ? " et le projet" : "", origine.x, origine.y, reference, echelle);
  return 1;
}

void dessinerLigneRappel(const profilTravail& profil, const AcGePoint3d& origine, double d, double z, double reference,
                                        double echelle) {
  AcDbObjectId ligne;
  // The line runs from the origin's y up to the ordinate of z at x = origin x + d. Example: origin
  // (100, 50), reference 120, scale 10, d 25, z 123 gives a line from (125, 50) to (125, 80).
  if (addLine2d(origine.x + d, origine.y, origine.x + d, origine.y + (z - reference) * echelle, &ligne, 1) !=
      Acad::eOk)
    return;
  acdbRegApp(kApplicationProfil);
  resbuf* donnees = construireMarqueProfil(profil.getId().getValue(), kGenreLigneRappel, {}, "");
  setXDataById(ligne, donnees);
  acutRelRb(donnees);
}

// The drawn view the person picks, or false after saying why.
bool choisirVueProfil(const profilTravail& profil, AcGePoint3d& origine, double& reference, double& echelle) {
  ads_name entite;
  ads_point clic;
  // A cancelled or empty pick returns false without a message; the caller reports it.
  if (acedEntSel("\nSelectionnez le profil ", entite, clic) != RTNORM) return false;
  vueProfil vue;
  switch (lireVueProfil(entite, profil.getId().getValue(), vue)) {
    case resultatVueProfil::lue:
      origine = vue.origine;
      reference = vue.reference;
      echelle = vue.echelle;
      return true;
    case resultatVueProfil::memoire: acutPrintf("\nErreur memoire"); return false;
    default:
      acutPrintf("\nMauvais choix, recommencez : %s, pas une ligne de ce profil dessinée par VoirPlong.",
                 decrireEntite(entite).c_str());
      return false;
  }
}

void dessinerLignesRappel(profilTravail& profil) {
  AcGePoint3d origine;
  double reference = 0.0, echelle = 0.0;
  if (!choisirVueProfil(profil, origine, reference, echelle)) {
    zrGiveUp("\nAucune ligne de rappel dessinée : choisissez le profil en long dessiné par VoirPlong.");
    return;
  }
  int dessinees = 0;
  for (const pointCote& station : profil.getPointsCotes().points) {
    double zmin = 0.0, zmax = 0.0;
    // Only stations whose extreme altitudes are found get a line, raised up to zmax. The message
    // compares the number drawn with the number of stations.
    if (altitudesExtremes(profil, station.distance, &zmin, &zmax)) {
      dessinerLigneRappel(profil, origine, station.distance, zmax, reference, echelle);
      ++dessinees;
    }
  }
  acutPrintf("\n%d ligne(s) de rappel dessinée(s) sur %d point(s) coté(s).", dessinees, profil.getPointsCotes().nombre());
}
