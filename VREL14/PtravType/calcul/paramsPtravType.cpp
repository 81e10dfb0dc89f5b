// Defaults of the cross-section layer record and of the road parameter set.
#include "paramsPtravType.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "identifiant.h"
#include "texteUtil.h"

// Gives the default values of a ditch, of a layer record and of a road parameter set, and the
// operations on a road set. interpoler blends two sets linearly by chainage, and retourner mirrors
// a set left for right. memeRaccordement compares two sets' layer records byte for byte, and dump
// logs a few fields. valeursFinies tells whether the listed ditch, slope and berm values of a
// record are all finite numbers.
paramsFosse::paramsFosse()
    : largeur(0.6), largeurMax(1.2), h1(0.4), h2(0.4), a(0.6), b(0.6), largeurBerme(1.0), penteBerme(0.08),
      decalage(1.0), cotes(3) {}

paramsPtravType::paramsPtravType()
    : modeExtremites(2), fossesActives(1), talusDeblaiGauche{2.0, 1.0}, talusDeblaiDroite{2.0, 1.0},
      talusRemblaiGauche{2.0, 1.0}, talusRemblaiDroite{2.0, 1.0}, reserve{0, 0, 0, 0}, banquettesDeblai(1),
      banquettesRemblai(1), banqDeblaiPenteBase(-0.08), banqDeblaiLargeur(3.0), banqDeblaiDx(2.0),
      banqDeblaiDy(1.0), banqDeblaiHauteur(6.0), banqDeblaiHauteurMin(5.0), banqRemblaiLargeur(3.0),
      banqRemblaiHauteur(6.0), banqRemblaiPenteBase(-0.08), banqRemblaiHauteurMin(5.0), banqRemblaiDx(2.0),
      banqRemblaiDy(1.0) {
  // The toe and crest ditches have effacerCotes applied, while the end ditch keeps the cotes value
  // 3 set by paramsFosse().
  fossePiedTalus.effacerCotes();
  fosseCrete.effacerCotes();
}

namespace {

bool finis(std::initializer_list<double> valeurs) {
  // Stops at the first NaN or infinity.
  for (double v : valeurs)
    if (!std::isfinite(v)) return false;
  return true;
}

bool fosseFinie(const paramsFosse& f) {
  return finis({f.largeur, f.largeurMax, f.h1, f.h2, f.a, f.b, f.largeurBerme, f.penteBerme, f.decalage});
}

}  // namespace

bool paramsPtravType::valeursFinies() const {
  return fosseFinie(fosseExtremites) && fosseFinie(fossePiedTalus) && fosseFinie(fosseCrete) &&
         finis({talusDeblaiGauche.dx, talusDeblaiGauche.dy, talusDeblaiDroite.dx, talusDeblaiDroite.dy,
                talusRemblaiGauche.dx, talusRemblaiGauche.dy, talusRemblaiDroite.dx, talusRemblaiDroite.dy,
                banqDeblaiPenteBase, banqDeblaiLargeur, banqDeblaiDx, banqDeblaiDy, banqDeblaiHauteur,
                banqDeblaiHauteurMin, banqRemblaiLargeur, banqRemblaiHauteur, banqRemblaiPenteBase,
                banqRemblaiHauteurMin, banqRemblaiDx, banqRemblaiDy});
}

// The two carriageway sides differ only in the sign of their crossfall, 0.045 against -0.045.
paramsPtravRoute::paramsPtravRoute()
    : decapage(0.0),
      voieGauche{4.5, 0.0, 0.045, 0.0, 0.04, 0.06, 1.25, 0.08},
      voieDroite{4.5, 0.0, -0.045, 0.0, 0.04, 0.06, 1.25, 0.08},
      corpsChaussee(0.57), tpcLargeurGauche(0.0), tpcLargeurDroite(0.0), tpcPenteGauche(0.0), tpcPenteDroite(0.0),
      diametreBuse(0.0), epaisseurs{0.2, 0.4, 0.4, 0.4, 0.2}, reserve{0, 0, 0, 0}, id(identifiant().getValue()) {}

namespace {

void interpolerVoie(voieRoute& v, const voieRoute& a, const voieRoute& b, double t) {
  // t = 0 gives a's value and t = 1 gives b's; a t outside 0..1 extrapolates along the same line.
  const auto entre = [t](double va, double vb) { return (1.0 - t) * va + t * vb; };
  v.largeur = entre(a.largeur, b.largeur);
  v.origine = entre(a.origine, b.origine);
  v.pente = entre(a.pente, b.pente);
  v.surlargeur = entre(a.surlargeur, b.surlargeur);
  v.penteSurlargeurDeblai = entre(a.penteSurlargeurDeblai, b.penteSurlargeurDeblai);
  v.penteSurlargeurRemblai = entre(a.penteSurlargeurRemblai, b.penteSurlargeurRemblai);
  v.accotement = entre(a.accotement, b.accotement);
  v.penteAccotement = entre(a.penteAccotement, b.penteAccotement);
}

}  // namespace

void paramsPtravRoute::interpoler(double pk, const paramsPtravRoute& a, double pkA, const paramsPtravRoute& b,
                                  double pkB) {
  const double ecart = pkB - pkA;
  // When the two chainages are equal, t is 0 and a's values are taken, so there is no division by
  // zero. With pkA = 100, pkB = 200 and pk = 150, t is 0.5, and widths of 4.5 and 5.5 give 5.0.
  const double t = ecart == 0.0 ? 0.0 : (pk - pkA) / ecart;
  const auto entre = [t](double va, double vb) { return (1.0 - t) * va + t * vb; };
  decapage = entre(a.decapage, b.decapage);
  interpolerVoie(voieGauche, a.voieGauche, b.voieGauche, t);
  interpolerVoie(voieDroite, a.voieDroite, b.voieDroite, t);
  corpsChaussee = entre(a.corpsChaussee, b.corpsChaussee);
  tpcLargeurGauche = entre(a.tpcLargeurGauche, b.tpcLargeurGauche);
  tpcLargeurDroite = entre(a.tpcLargeurDroite, b.tpcLargeurDroite);
  tpcPenteGauche = entre(a.tpcPenteGauche, b.tpcPenteGauche);
  tpcPenteDroite = entre(a.tpcPenteDroite, b.tpcPenteDroite);
  diametreBuse = entre(a.diametreBuse, b.diametreBuse);
  // The layer record is not blended; it is taken whole from a.
  type = a.type;
}

namespace {

// Bit 0 (left) and bit 1 (right) of a ditch's sides swapped.
void retournerCotes(paramsFosse& f) {
  const int32_t c = f.cotes;
  // Other bits are kept. Sides 1 becomes 2 and 3 stays 3; 5 (bits 0 and 2) becomes 6.
  f.cotes = (c & ~3) | ((c & 1) << 1) | ((c & 2) >> 1);
}

}  // namespace

void paramsPtravRoute::retourner() {
  // Copies, never references: the fields are packed.
  const voieRoute gauche = voieGauche, droite = voieDroite;
  voieGauche = droite;
  voieDroite = gauche;
  // 0 - x: a level carriageway stays 0, never -0.
  voieGauche.pente = 0.0 - droite.pente;
  voieDroite.pente = 0.0 - gauche.pente;
  // The left values are saved before the right ones overwrite them.
  const double largeurGauche = tpcLargeurGauche, penteGauche = tpcPenteGauche;
  tpcLargeurGauche = tpcLargeurDroite;
  tpcLargeurDroite = largeurGauche;
  tpcPenteGauche = 0.0 - tpcPenteDroite;
  tpcPenteDroite = 0.0 - penteGauche;
  // The slope pairs change sides as they stand, with no sign change, unlike the crossfalls.
  const penteTalus deblai = type.talusDeblaiGauche, remblai = type.talusRemblaiGauche;
  type.talusDeblaiGauche = type.talusDeblaiDroite;
  type.talusDeblaiDroite = deblai;
  type.talusRemblaiGauche = type.talusRemblaiDroite;
  type.talusRemblaiDroite = remblai;
  // Each ditch keeps its place, and only its left and right side bits are exchanged.
  retournerCotes(type.fosseExtremites);
  retournerCotes(type.fossePiedTalus);
  retournerCotes(type.fosseCrete);
}

bool paramsPtravRoute::memeRaccordement(const paramsPtravRoute& autre) const {
  // Raw bytes are compared, so two records equal in value but differing in any byte (0.0 against
  // -0.0, for instance) count as different.
  return std::memcmp(&type, &autre.type, sizeof type) == 0;
}

void paramsPtravRoute::dump(int niveau) const {
  CString ligne;
  ligne.Format("Identifiant: %d", static_cast<int>(id));
  logDebugInfo(niveau, ligne);
  ligne.Format("Chauss Gauche: %.4f", voieGauche.largeur);
  logDebugInfo(niveau, ligne);
  ligne.Format("Chauss Droite: %.4f", voieDroite.largeur);
  logDebugInfo(niveau, ligne);
  // Slopes are logged as percentages: 0.045 prints as "4.5000 %".
  ligne.Format("Pente Gauche: %.4f %%", voieGauche.pente * 100.0);
  logDebugInfo(niveau, ligne);
  ligne.Format("Pente Droite: %.4f %%", voieDroite.pente * 100.0);
  logDebugInfo(niveau, ligne);
}
