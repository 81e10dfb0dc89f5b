// The traverse engine.
#include "Polygonales/calcul/polygonale.h"

#include <cmath>
#include <string>

#include "texteUtil.h"

namespace {

// The unit check of the angular misclosure, per measured angle (the n angles of a closed
// traverse, the n + 1 of an open one of n legs), as a share of the turn: one grade.
constexpr double kLimiteUniteParAngle = 1.0 / 400.0;

// Refuses an angular misclosure beyond the unit check, saying what to check.
bool fermetureAngulaireAcceptee(double fermeture, int angles, int unite, const char* sorte, const char* conseil,
                                messagesCalcul& messages) {
  const double limite = limiteUniteAngulaire(angles, unite);
  if (std::fabs(fermeture) <= limite) return true;
  const char* const nom = nomUniteAngle(unite);
  CString texte;
  texte.Format("\nPolygonale %s : erreur de fermeture angulaire de %.4f %s, au-delà du contrôle d'unité de %.4f %s "
               "(un grade par angle) : erreur d'unité ou faute, calcul refusé. %s",
               sorte, fermeture, nom, limite, nom, conseil);
  messages.message(texte.GetString());
  return false;
}

// The refusals both traverses share, `sorte` naming the traverse ("fermée", "ouverte").
void refuser(messagesCalcul& messages, const char* sorte, const char* suite) {
  messages.message(std::string("\nPolygonale ") + sorte + suite);
}

// Refuses a traverse without rows or with a value that is not a finite number.
bool donneesAcceptees(const observationsPolygonale& lignes, std::initializer_list<double> valeurs, const char* sorte,
                      messagesCalcul& messages) {
  if (lignes.GetSize() == 0) {
    refuser(messages, sorte, " sans observation : rien à calculer.");
    return false;
  }
  if (!observationsFinies(lignes) || !valeursFinies(valeurs)) {
    refuser(messages, sorte, " : une valeur n'est pas un nombre, calcul impossible.");
    return false;
  }
  return true;
}

double sommeDistances(const observationsPolygonale& lignes) {
  double somme = 0.0;
  for (const observationPolygonale& o : lignes) somme += o.distance;
  return somme;
}

// The legs' components along their adjusted bearings (already in `j.gisements`), and their sums.
void composantes(compensationJambes& j, int unite, const observationsPolygonale& lignes) {
  for (int i = 0; i < lignes.GetSize(); ++i) {
    j.dx.push_back(std::sin(depuisUnite(j.gisements[i], unite)) * lignes[i].distance);
    j.dy.push_back(std::cos(depuisUnite(j.gisements[i], unite)) * lignes[i].distance);
    j.sommeDx += j.dx[i];
    j.sommeDy += j.dy[i];
  }
}

// The compass rule: the misclosure (fx, fy) shared among the legs in proportion to their lengths;
// then the adjusted stations from (x0, y0), one more than legs.
void repartir(compensationJambes& j, double fx, double fy, const observationsPolygonale& lignes, double x0, double y0,
              std::vector<double>& px, std::vector<double>& py) {
  j.fx = fx;
  j.fy = fy;
  px = {x0};
  py = {y0};
  for (int i = 0; i < lignes.GetSize(); ++i) {
    j.cx.push_back(lignes[i].distance / j.sommeDistances * fx);
    j.cy.push_back(lignes[i].distance / j.sommeDistances * fy);
    px.push_back(px[i] + j.dx[i] + j.cx[i]);
    py.push_back(py[i] + j.dy[i] + j.cy[i]);
  }
}

// The height differences carried along the legs, whose ends are the adjusted stations (px, py),
// the misclosure against `attendu` (the altitude difference they should add up to) spread by the
// levelling mode; then the altitude at the start of each leg from z0.
nivellementJambes niveler(int mode, const observationsPolygonale& lignes, const std::vector<double>& px,
                          const std::vector<double>& py, double attendu, double z0, std::vector<double>& Z) {
  nivellementJambes v;
  const int n = lignes.GetSize();
  for (const observationPolygonale& o : lignes) v.mesurees.push_back(o.denivelee);
  v.corrigees = v.mesurees;
  v.applique = mode >= kNivellementSimple && mode <= kNivellementRacines;
  if (v.applique) {
    for (int i = 0; i < n; ++i) {
      v.longueurs.push_back(std::hypot(px[i + 1] - px[i], py[i + 1] - py[i]));
      v.sommeDenivelees += v.mesurees[i];
    }
    v.sommeLongueurs = sommeLongueursNivellement(mode, v.longueurs);
    v.ecart = v.sommeDenivelees - attendu;
    v.corrections = correctionsNivellement(mode, v.ecart, v.longueurs);
    for (int i = 0; i < n; ++i) v.corrigees[i] -= v.corrections[i];
  }
  Z.clear();
  for (int i = 0; i < n; ++i) Z.push_back(i == 0 ? z0 : Z[i - 1] + v.corrigees[i - 1]);
  return v;
}

// Refuses results that are not finite numbers.
bool resultatsFinis(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                    const nivellementJambes& v, const char* sorte, messagesCalcul& messages) {
  if (valeursFinies(X) && valeursFinies(Y) && valeursFinies(Z) && valeursFinies(v.corrigees)) return true;
  refuser(messages, sorte, " : valeurs hors limites, calcul impossible.");
  return false;
}

// The rows as adjusted: the corrected height differences with levelling.
void niveler(observationsPolygonale& lignes, const nivellementJambes& v) {
  if (!v.applique) return;
  for (int i = 0; i < lignes.GetSize(); ++i) lignes[i].denivelee = v.corrigees[i];
}

}  // namespace

double compensationJambes::fermetureLineaire() const { return std::hypot(fx, fy); }

double compensationJambes::rapportFermeture() const {
  const double f = fermetureLineaire();
  return f > 0.0 ? sommeDistances / f : 0.0;
}

bool compensationJambes::fermetureDepassee(double limite) const {
  return fermetureLineaire() * limite > sommeDistances;
}

std::string avertissementFermetureLineaire(const char* sorte, const compensationJambes& jambes, double limite) {
  if (!jambes.fermetureDepassee(limite)) return "";
  CString texte;
  texte.Format("\nPolygonale %s : fermeture linéaire de %.4f m sur %.4f m (1:%.0f), au-delà de la tolérance 1:%.0f ; "
               "vérifiez les distances et les angles.",
               sorte, jambes.fermetureLineaire(), jambes.sommeDistances, jambes.rapportFermeture(), limite);
  return texte.GetString();
}

double limiteUniteAngulaire(int angles, int unite) { return angles * tourUnite(unite) * kLimiteUniteParAngle; }

const char* nomUniteAngle(int unite) {
  static const char* const kNoms[] = {"grades", "degrés", "radians"};
  return kNoms[unite >= 0 && unite <= 2 ? unite : 0];
}

bool calculerPolygonaleFermee(const stationConnue& depart, int modeNivellement, int unite,
                              const observationsPolygonale& lignes, polygonaleFermee& resultat,
                              messagesCalcul& messages) {
  const char* const sorte = "fermée";
  if (!donneesAcceptees(lignes, {depart.x, depart.y, depart.z, depart.gisement}, sorte, messages)) return false;
  const int n = lignes.GetSize();
  const double F = tourUnite(unite);
  polygonaleFermee c;
  c.depart = depart;
  c.modeNivellement = modeNivellement;
  c.unite = unite;
  c.mesures.Copy(lignes);
  c.tour = F;
  // Angles measured clockwise from the back-sight add up to (n + 2) half turns on a traverse run
  // clockwise (they are its exterior angles), to (n - 2) on one run anticlockwise (its interior
  // angles): the nearer sum tells the direction, each angle taken within a turn.
  double sommeMesures = 0.0;
  for (const observationPolygonale& o : lignes) sommeMesures += positiveModulo(o.angle, F);
  c.antihoraire = sommeMesures < n * F * 0.5;
  for (const observationPolygonale& o : lignes) {
    c.exterieur.push_back(c.antihoraire ? F - o.angle : o.angle);
    c.interieur.push_back(c.antihoraire ? o.angle : F - o.angle);
    c.somme += c.interieur.back();
  }
  c.jambes.sommeDistances = sommeDistances(lignes);
  if (c.jambes.sommeDistances == 0.0) {
    refuser(messages, sorte, " de longueur totale nulle : calcul impossible.");
    return false;
  }
  // Interior angles add up to (n - 2) half turns; the misclosure is taken within half a turn, so
  // that angles that wrap around a turn (an angle typed as -10 for 390) count as what they are.
  c.erreur = reduireDemiTour(c.somme - (n - 2) * F * 0.5, F);
  // Spread over the angles, a misclosure of degrees typed as grades, or of a wrong angle, would
  // move the stations metres without a word.
  if (!fermetureAngulaireAcceptee(c.erreur, n, unite, sorte,
                                  "Vérifiez l'unité des angles (« Angles ») et les angles : chacun est mesuré à la "
                                  "station de départ de sa ligne, de la station précédente vers la station visée, "
                                  "dans le sens horaire.",
                                  messages)) {
    return false;
  }
  c.correction = c.erreur / n;
  std::vector<double>& g = c.jambes.gisements;
  for (int i = 0; i < n; ++i) {
    c.interieurCorrige.push_back(c.interieur[i] - c.correction);
    c.exterieurCorrige.push_back(positiveModulo(F - c.interieurCorrige[i], F));
    // The bearings turn by the corrected angle as measured, clockwise from the back-sight.
    const double mesureCorrigee = c.antihoraire ? c.interieurCorrige[i] : c.exterieurCorrige[i];
    g.push_back(i == 0 ? depart.gisement : positiveModulo(mesureCorrigee + g[i - 1] - F / 2, F));
  }
  composantes(c.jambes, unite, lignes);
  // The traverse closes on its start: the components should add up to nothing.
  std::vector<double> px, py;
  repartir(c.jambes, -c.jambes.sommeDx, -c.jambes.sommeDy, lignes, depart.x, depart.y, px, py);
  c.X.assign(px.begin(), px.end() - 1);
  c.Y.assign(py.begin(), py.end() - 1);
  // The last leg ends on the start itself.
  px.back() = depart.x;
  py.back() = depart.y;
  c.nivellement = niveler(modeNivellement, lignes, px, py, 0.0, depart.z, c.Z);
  if (!resultatsFinis(c.X, c.Y, c.Z, c.nivellement, sorte, messages)) return false;
  c.lignes.Copy(lignes);
  niveler(c.lignes, c.nivellement);
  resultat = std::move(c);
  return true;
}

bool calculerPolygonaleOuverte(const stationConnue& depart, const stationConnue& arrivee, double fermeture,
                               int modeNivellement, int unite, const observationsPolygonale& lignes,
                               polygonaleOuverte& resultat, messagesCalcul& messages) {
  const char* const sorte = "ouverte";
  if (!donneesAcceptees(lignes,
                        {depart.x, depart.y, depart.z, depart.gisement, arrivee.x, arrivee.y, arrivee.z,
                         arrivee.gisement, fermeture},
                        sorte, messages)) {
    return false;
  }
  const int n = lignes.GetSize();
  // The last row's station is the arrival: under another name the known arrival would be placed
  // under that name, and the station meant as the last one taken for the arrival.
  // The dialogs keep 18 characters of a row's name: so many are compared.
  constexpr int kCaracteresCompares = 18;
  if (premiersCaracteres(lignes[n - 1].nom.GetString(), kCaracteresCompares) !=
      premiersCaracteres(arrivee.nom.GetString(), kCaracteresCompares)) {
    CString texte;
    texte.Format("\nPolygonale ouverte : la dernière ligne vise %s, la station d'arrivée est %s : calcul refusé. La "
                 "dernière ligne va de l'avant-dernière station à l'arrivée : nommez-la comme l'arrivée.",
                 lignes[n - 1].nom.GetString(), arrivee.nom.GetString());
    messages.message(texte.GetString());
    return false;
  }
  const double F = tourUnite(unite);
  polygonaleOuverte c;
  c.depart = depart;
  c.arrivee = arrivee;
  c.fermeture = fermeture;
  c.modeNivellement = modeNivellement;
  c.unite = unite;
  c.mesures.Copy(lignes);
  c.tour = F;
  for (int i = 0; i < n; ++i) {
    double a = positiveModulo(lignes[i].angle, F);
    if (a < 0) a += F;
    c.angles.push_back(a);
    double g = (i == 0 ? depart.gisement : c.G[i - 1]) + a + F / 2;
    if (g < 0) g += F;
    c.G.push_back(g);
  }
  c.jambes.sommeDistances = sommeDistances(lignes);
  if (c.jambes.sommeDistances == 0.0) {
    refuser(messages, sorte, " de longueur totale nulle : calcul impossible.");
    return false;
  }
  c.Gn = fermeture + c.G[n - 1] + F / 2;
  // The bearings were carried without reduction; the misclosure is what is left once whole
  // turns are taken out, within half a turn.
  const double fermetureAngulaire = reduireDemiTour(c.Gn - arrivee.gisement, F);
  // Far beyond what any instrument leaves: a reference bearing taken the wrong way round, or a
  // wrong angle. Spread over the stations it would move them metres without a word.
  if (!fermetureAngulaireAcceptee(fermetureAngulaire, n + 1, unite, sorte,
                                  "Vérifiez les gisements de référence (celui du départ va de sa référence vers la "
                                  "station de départ, celui de l'arrivée va de la station d'arrivée vers sa "
                                  "référence) et les angles.",
                                  messages)) {
    return false;
  }
  c.E = fermetureAngulaire / (n + 1);
  c.erreurAngulaire = (n + 1) * c.E;
  for (int i = 0; i <= n; ++i) {
    const double g = positiveModulo(i < n ? c.G[i] : c.Gn, F);
    c.gisementsPortes.push_back(g);
    c.erreursAngulaires.push_back(-(i + 1) * c.E);
    c.gisementsCompenses.push_back(positiveModulo(g - (i + 1) * c.E, F));
  }
  for (int i = 0; i < n; ++i) c.jambes.gisements.push_back(positiveModulo(c.G[i], F) - (i + 1) * c.E);
  composantes(c.jambes, unite, lignes);
  std::vector<double> px, py;
  repartir(c.jambes, (arrivee.x - depart.x) - c.jambes.sommeDx, (arrivee.y - depart.y) - c.jambes.sommeDy, lignes,
           depart.x, depart.y, px, py);
  // The sums leave the last leg's end a rounding error away from the arrival, which it is.
  px.back() = arrivee.x;
  py.back() = arrivee.y;
  c.X.assign(px.begin() + 1, px.end());
  c.Y.assign(py.begin() + 1, py.end());
  c.nivellement = niveler(modeNivellement, lignes, px, py, arrivee.z - depart.z, depart.z, c.Z);
  if (!resultatsFinis(c.X, c.Y, c.Z, c.nivellement, sorte, messages)) return false;
  c.lignes.Copy(lignes);
  for (int i = 0; i < n; ++i) c.lignes[i].angle = c.angles[i];
  niveler(c.lignes, c.nivellement);
  resultat = std::move(c);
  return true;
}
