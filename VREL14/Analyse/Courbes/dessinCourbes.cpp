// Contour lines drawn into the drawing.
#include "Analyse/Courbes/dessinCourbes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Analyse/Courbes/entiteCourbe.h"
#include "db/dbcurve.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "suiviCalculHote.h"

recepteurDessin::recepteurDessin(mntTriangles& tin, parametresPlacementCourbes& p, int couleurSecondaire,
                                 int couleurMaitresse, suiviCalcul& suivi)
    : tin_(tin), p_(p), couleurs_{couleurSecondaire, couleurMaitresse}, suivi_(suivi) {}

AcDbObjectId recepteurDessin::calque(bool maitresse) {
  const int k = maitresse ? 1 : 0;
  if (!cherche_[k]) {
    cherche_[k] = true;
    const CString& nom = maitresse ? p_.calqueMaitresses : p_.calqueSecondaires;
    // A name the layer table refuses leaves the entities on the current layer.
    if (getOrCreateLayer(nom.GetString(), &calques_[k], couleurs_[k]) != Acad::eOk) calques_[k].setNull();
  }
  return calques_[k];
}

bool recepteurDessin::interrompu() { return suivi_.interrompu(); }

bool recepteurDessin::recevoir(const courbeNiveau& courbe) {
  const double elevation = courbe.niveau * p_.echelleZ + p_.decalageZ;
  const std::vector<AcDbCurve*> entites = construireEntitesCourbe(courbe, p_.lissage, elevation);
  if (entites.empty()) return true;
  const AcDbObjectId id = calque(courbe.maitresse);
  cadres_.clear();
  if (courbe.maitresse) etiqueterCourbe(tin_, courbe, p_, id, cadres_);
  for (AcDbCurve* entite : entites) {
    if (!id.isNull()) entite->setLayer(id);
    entite->setColorIndex(256);
    std::vector<AcDbCurve*> morceaux;
    if (p_.positionEtiquette == kEtiquetteSurCourbeCoupee && !cadres_.empty() &&
        couperCourbeAuxEtiquettes(*entite, cadres_, elevation, morceaux)) {
      delete entite;
      for (AcDbCurve* morceau : morceaux) addToModelSpaceOwned(morceau);
      continue;
    }
    addToModelSpaceOwned(entite);
  }
  return true;
}

namespace {

// Counts what the drawing would make of the lines: the labels of the master lines as they would be
// placed, and the polylines, a line broken under its labels counting its pieces (an open line one
// more than its labels, a closed one as many), those of master lines and of the others apart. Not
// stopped: counting is short beside the drawing that follows, which the user can stop.
class compteCourbes : public recepteurCourbes {
 public:
  explicit compteCourbes(parametresPlacementCourbes& p) : p_(p) {}
  bool recevoir(const courbeNiveau& courbe) override {
    const int64_t n = courbe.maitresse ? nombreEtiquettes(courbe, p_) : 0;
    etiquettes += n;
    int64_t& lignes = courbe.maitresse ? polylignesMaitresses : polylignesSecondaires;
    if (n > 0 && p_.positionEtiquette == kEtiquetteSurCourbeCoupee) lignes += courbe.fermee ? n : n + 1;
    else ++lignes;
    return true;
  }
  int64_t polylignes() const { return polylignesMaitresses + polylignesSecondaires; }
  int64_t polylignesMaitresses = 0;
  int64_t polylignesSecondaires = 0;
  int64_t etiquettes = 0;

 private:
  parametresPlacementCourbes& p_;
};

// Levels traced to estimate the lines over many levels (master levels at least
// kMaitressesEchantillon of them, when there are as many), how far below the limit that estimate
// must stay for the count to be left out, and how far above it for the estimate alone to be said.
constexpr size_t kNiveauxEchantillon = 32;
constexpr size_t kMaitressesEchantillon = 8;
constexpr double kMargeEchantillon = 4.0;
constexpr double kMargeEstimation = 2.0;

// About kNiveauxEchantillon levels spread over the range and, when fewer master levels are among
// them than kMaitressesEchantillon, master levels spread over theirs; increasing.
std::vector<niveauCourbe> echantillonNiveaux(const std::vector<niveauCourbe>& niveaux) {
  std::vector<size_t> rangs;
  const size_t pas = std::max<size_t>(niveaux.size() / kNiveauxEchantillon, 1);
  for (size_t i = pas / 2; i < niveaux.size(); i += pas) rangs.push_back(i);
  std::vector<size_t> maitresses;
  for (size_t i = 0; i < niveaux.size(); ++i)
    if (niveaux[i].maitresse) maitresses.push_back(i);
  const size_t dejaPris = static_cast<size_t>(
      std::count_if(rangs.begin(), rangs.end(), [&](size_t i) { return niveaux[i].maitresse; }));
  if (dejaPris < std::min(kMaitressesEchantillon, maitresses.size())) {
    const size_t pasM = std::max<size_t>(maitresses.size() / kMaitressesEchantillon, 1);
    for (size_t j = pasM / 2; j < maitresses.size(); j += pasM) rangs.push_back(maitresses[j]);
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  }
  std::vector<niveauCourbe> echantillon;
  for (size_t i : rangs) echantillon.push_back(niveaux[i]);
  return echantillon;
}

}  // namespace

estimationCourbes estimerCourbes(traceurCourbesNiveau& traceur, const std::vector<niveauCourbe>& niveaux,
                                 parametresPlacementCourbes& p) {
  // Every level traced to count is kept for the drawing that follows (as far as memory allows
  // it), which then hands those lines over rather than tracing them again.
  courbesGardees gardees;
  // Over many levels the bound is loose wherever it matters (on a large model a line crosses many
  // edges): the lines of a few levels spread over the range, master and other levels each scaled
  // to all of their kind, say instead whether the count can come near the limit, without tracing
  // every level twice; far beyond it, that estimate is what is said. Below, the crossings of the
  // levels with the edges: every line passes two at least and none twice, so half of them bounds
  // the lines.
  const bool echantillonner = niveaux.size() > 2 * kNiveauxEchantillon;
  bool peutDepasser = echantillonner;
  if (!echantillonner) {
    const int64_t croisements = traceur.croisements(niveaux);
    peutDepasser = croisements < 0 || croisements / 2 > kCourbesLisibles;
  }
  if (echantillonner) {
    const std::vector<niveauCourbe> echantillon = echantillonNiveaux(niveaux);
    compteCourbes compte(p);
    if (!traceur.tracer(echantillon, compte, gardees)) return {0, 0, true};
    const auto maitresses = [](const std::vector<niveauCourbe>& n) {
      return static_cast<double>(std::count_if(n.begin(), n.end(), [](const niveauCourbe& k) { return k.maitresse; }));
    };
    const double m = maitresses(niveaux), mE = maitresses(echantillon);
    const double s = static_cast<double>(niveaux.size()) - m, sE = static_cast<double>(echantillon.size()) - mE;
    const double facteurM = mE > 0 ? m / mE : 0.0, facteurS = sE > 0 ? s / sE : 0.0;
    const double lignes = static_cast<double>(compte.polylignesMaitresses) * facteurM +
                          static_cast<double>(compte.polylignesSecondaires) * facteurS;
    const double etiquettes = static_cast<double>(compte.etiquettes) * facteurM;
    if (lignes > kMargeEstimation * static_cast<double>(kCourbesLisibles) ||
        etiquettes > kMargeEstimation * static_cast<double>(kEtiquettesLisibles))
      return {std::llround(lignes), std::llround(etiquettes), false, echantillon.size(), std::move(gardees)};
    peutDepasser = lignes > static_cast<double>(kCourbesLisibles) / kMargeEchantillon;
  }
  if (!peutDepasser && p.etiquettes != 0) {
    // The labels of the master lines alone first: the lines all traced only when those pass.
    std::vector<niveauCourbe> maitresses;
    for (const niveauCourbe& n : niveaux)
      if (n.maitresse) maitresses.push_back(n);
    compteCourbes compte(p);
    if (!traceur.tracer(maitresses, compte, gardees)) return {0, 0, true};
    peutDepasser = compte.etiquettes > kEtiquettesLisibles;
  }
  estimationCourbes estimation;
  if (peutDepasser) {
    compteCourbes compte(p);
    if (!traceur.tracer(niveaux, compte, gardees)) return {0, 0, true};
    estimation.polylignes = compte.polylignes();
    estimation.etiquettes = compte.etiquettes;
  }
  estimation.gardees = std::move(gardees);
  return estimation;
}

int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p, suiviCalcul& suivi) {
  double zmin, zmax;
  altitudesExtremesMnt(modele.tin(), zmin, zmax);
  std::vector<niveauCourbe> niveaux;
  messagesCalculHote messages;
  // Settings refused (said why) are a failure of the command: a script stops there.
  if (!niveauxCourbes(p, zmin, zmax, niveaux, messages)) {
    zrGiveUp("\nCourbes de niveau non dessinées.");
    return 0;
  }
  // One pass over the model's edges for the count and the drawing.
  traceurCourbesNiveau traceur(modele.tin(), niveaux, messages);
  estimationCourbes estimation = estimerCourbes(traceur, niveaux, p);
  if (estimation.refusee) {  // the tracing said why
    zrGiveUp("\nCourbes de niveau non dessinées.");
    return 0;
  }
  if (estimation.polylignes > kCourbesLisibles || estimation.etiquettes > kEtiquettesLisibles) {
    // An estimate says from how many levels.
    char source[96] = "";
    if (estimation.niveauxEstimes > 0)
      std::snprintf(source, sizeof source, " (estimation sur %zu des %zu niveaux)", estimation.niveauxEstimes,
                    niveaux.size());
    acutPrintf("\nEnviron %lld polylignes et %lld étiquettes à dessiner%s : bien plus qu'un dessin n'en montre "
               "lisiblement (%lld de chaque au plus). Le dessin sera long (Echap l'interrompt).",
               static_cast<long long>(estimation.polylignes), static_cast<long long>(estimation.etiquettes), source,
               static_cast<long long>(kCourbesLisibles));
    acedInitGet(0, "Oui Non");
    char reponse[140] = "";
    if (acedGetKword("\nDessiner quand même ? Oui/Non <Non>: ", reponse) != RTNORM || std::strcmp(reponse, "Oui") != 0) {
      acutPrintf("\nCourbes non dessinées : une équidistance ou un espacement des étiquettes plus grand en donne moins.");
      return 0;
    }
  }
  recepteurDessin dessin(modele.modifierTin(), p, modele.courbes().couleurSecondaire, modele.courbes().couleurMaitresse, suivi);
  return traceur.tracer(niveaux, dessin, std::move(estimation.gardees), &suivi);
}

int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p) {
  suiviCalculHote suivi;
  return dessinerCourbesNiveau(modele, p, suivi);
}
