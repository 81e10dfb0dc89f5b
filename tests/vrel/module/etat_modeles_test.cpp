// The terrain models over many commands: seeded random sequences of the commands that edit models
// (hide and delete by a polygon inside, across and outside the model's edge or around it, the
// altitude transform, the smoothing, the move, the visibility commands, the hidden triangles
// removed, GERERMNT's renaming, deleting, creating and current model, LTER's merge, UNDO, REDO,
// save and reopen) on two small models, the data checked after every step against what the
// command was asked and what it said: the areas hidden or deleted against a clipping of the
// model's triangles by the polygon, the heights kept where the surface stays, the transformed and
// smoothed altitudes against their formulas, the counts printed against the model, the names
// unique, the other models untouched, the drawing marked changed, UNDO naming every model it does
// not take back, and the reopened drawing equal to the saved one. A failing sequence is printed
// as the lines to replay. ZR_ETAT_MNT_SEQUENCES and ZR_ETAT_MNT_PAS raise the number of sequences
// and steps for a long run (ZR_ETAT_MNT_GRAINE: the first seed).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "core/console.h"
#include "db/dbdatabase.h"
#include "host_fixture.h"
#include "outils_mnt.h"
#include "outils_module.h"
#include "outils_terrain.h"

namespace etat_modeles {
namespace {

// Plane geometry of the checks, written apart from the program's ---------------------------------

struct Xy {
  double x, y;
};
using Polygone = std::vector<Xy>;

double aireSignee(const Polygone& p) {
  double s = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Xy& a = p[i];
    const Xy& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2.0;
}

// The part of `sujet` inside the convex polygon `convexe` (counter-clockwise): Sutherland-Hodgman.
Polygone decouper(Polygone sujet, const Polygone& convexe) {
  for (size_t i = 0; i < convexe.size() && !sujet.empty(); ++i) {
    const Xy a = convexe[i], b = convexe[(i + 1) % convexe.size()];
    const auto cote = [&](const Xy& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    Polygone sortie;
    for (size_t k = 0; k < sujet.size(); ++k) {
      const Xy p = sujet[k], q = sujet[(k + 1) % sujet.size()];
      const double cp = cote(p), cq = cote(q);
      if (cp >= 0) sortie.push_back(p);
      if ((cp >= 0) != (cq >= 0)) {
        const double t = cp / (cp - cq);
        sortie.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    sujet = std::move(sortie);
  }
  return sujet;
}

double aireCommune(const mntTriangles& m, int t, const Polygone& convexe) {
  double a[3], b[3], c[3];
  m.coordonneesTriangle(t, a, b, c);
  Polygone tri{{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}};
  if (aireSignee(tri) < 0) std::swap(tri[1], tri[2]);
  return std::fabs(aireSignee(decouper(tri, convexe)));
}

double aireTriangle(const mntTriangles& m, int t) {
  double a[3], b[3], c[3];
  m.coordonneesTriangle(t, a, b, c);
  return std::fabs(aireSignee({{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}}));
}

// What the checks read of one model -------------------------------------------------------------

struct Image {
  std::string nom;
  int id = 0;
  uint64_t empreinte = 0;
  int sommets = 0, triangles = 0, caches = 0;
  double surface = 0.0, surfaceVisible = 0.0;
  std::vector<double> x, y, z;
  std::vector<char> visibles;
};

Image image(const modeleTerrain& m) {
  Image i;
  i.nom = m.nom().GetString();
  i.id = m.id().getValue();
  i.empreinte = empreinteModele(m);
  const mntTriangles& tin = m.tin();
  i.sommets = tin.nbSommets();
  i.triangles = tin.nbTriangles();
  for (int v = 0; v < tin.nbSommets(); ++v) {
    i.x.push_back(double{tin.sommet(v).x});
    i.y.push_back(double{tin.sommet(v).y});
    i.z.push_back(double{tin.sommet(v).z});
  }
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    const bool visible = tin.triangle(t).visible != 0;
    i.visibles.push_back(visible ? 1 : 0);
    const double a = aireTriangle(tin, t);
    i.surface += a;
    if (visible) i.surfaceVisible += a;
    else ++i.caches;
  }
  return i;
}

// The triangles of a model by their corners (millimetres) and visibility: what a reopened drawing
// must give back, whatever the order of its records.
std::multiset<std::vector<long long>> trianglesDe(const mntTriangles& m) {
  std::multiset<std::vector<long long>> s;
  for (int t = 0; t < m.nbTriangles(); ++t) {
    double p[3][3];
    m.coordonneesTriangle(t, p[0], p[1], p[2]);
    std::vector<std::vector<long long>> coins;
    for (auto& q : p) coins.push_back({std::llround(q[0] * 1e3), std::llround(q[1] * 1e3), std::llround(q[2] * 1e3)});
    std::sort(coins.begin(), coins.end());
    std::vector<long long> cle;
    for (auto& c : coins) cle.insert(cle.end(), c.begin(), c.end());
    cle.push_back(m.triangle(t).visible != 0);
    s.insert(cle);
  }
  return s;
}

// The first integer and real after `motif` (a regular expression with one or two groups); false
// when the output does not hold it.
bool lire(const std::string& sortie, const std::string& motif, double* a, double* b = nullptr) {
  std::smatch m;
  if (!std::regex_search(sortie, m, std::regex(motif))) return false;
  *a = std::stod(m[1].str());
  if (b != nullptr) *b = m.size() > 2 && m[2].matched ? std::stod(m[2].str()) : 0.0;
  return true;
}

bool contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

std::string nombre(double v) {
  char texte[40];
  std::snprintf(texte, sizeof texte, "%.17g", v);
  return texte;
}

int entierEnv(const char* nom, int defaut) {
  const char* v = std::getenv(nom);
  return v != nullptr && *v != '\0' ? std::atoi(v) : defaut;
}

// One sequence -------------------------------------------------------------------------------------

class Sequence {
 public:
  Sequence(zr::test::HostSession& host, const std::string& dossier, unsigned graine)
      : host_(host), dossier_(dossier), graine_(graine), alea_(graine) {}

  // Runs `pas` steps; the first failure ends the sequence and is returned (empty: none).
  std::string jouer(int pas) {
    preparer();
    if (!echec_.empty()) return rapport();
    for (int k = 0; k < pas && echec_.empty(); ++k) {
      pas_ = k;
      etape();
      if (echec_.empty()) invariants();
    }
    return echec_.empty() ? std::string() : rapport();
  }

 private:
  listeModelesTerrain& liste() { return gestionDuModule().donneesDocument(host_.current())->modeles; }
  modeleTerrain& courant() { return *liste().getModele(liste().indiceCourant); }
  std::vector<Image> images() {
    std::vector<Image> v;
    for (int i = 0; i < liste().nbModeles(); ++i) v.push_back(image(*liste().getModele(i)));
    return v;
  }
  double uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(alea_); }
  int entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea_); }
  bool pile() { return entier(0, 1) == 1; }

  void echouer(const std::string& quoi) {
    if (echec_.empty()) echec_ = quoi;
  }
  std::string rapport() const {
    std::ostringstream r;
    r << "graine " << graine_ << ", pas " << pas_ << " : " << echec_ << "\n--- lignes jouées ---\n";
    for (const std::string& l : journal_) r << l << "\n";
    r << "--- sortie du dernier pas ---\n" << sortie_ << "\n";
    return r.str();
  }

  // One command line with its answers; the output, whether it ran to its end, and whether an
  // answer was refused (a script stops there) are kept.
  bool lancer(const std::string& commande, const std::vector<std::string>& reponses = {}) {
    journal_.push_back(commande);
    for (const std::string& r : reponses) journal_.push_back(r);
    zr::Console::instance().clearQueue();
    zr::Console::instance().clearRefusals();
    host_.takeOutput();
    for (const std::string& r : reponses) host_.answer(r);
    boites_ = host_.messageBoxTexts().size();
    const bool ok = host_.command(commande);
    sortie_ = host_.takeOutput();
    // A refused answer ends the command line with it (a script stops there).
    refuse_ = zr::Console::instance().refusals() > 0 || host_.lastError().rfind("réponse refusée", 0) == 0;
    restantes_ = zr::Console::instance().queued();
    zr::Console::instance().clearQueue();
    return ok;
  }
  std::vector<std::string> nouvellesBoites() const {
    const std::vector<std::string> toutes = host_.messageBoxTexts();
    return {toutes.begin() + static_cast<long>(std::min(boites_, toutes.size())), toutes.end()};
  }

  // Two models over neighbouring ground: "Haut", a regular 7 x 7 grid of 10 m (its cells' corners
  // and sides are where polygons are snapped), current; "Bas", a 6 x 6 grid of 12 m, jittered,
  // overlapping it.
  void preparer() {
    // The plug-in is loaded (by the test) once; each sequence has a new drawing of its own.
    host_.newDrawing();
    std::vector<PointTest> haut, bas;
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j)
        haut.push_back({10.0 * i, 10.0 * j, 100.0 + 0.4 * i * i - 0.3 * j + 0.01 * ((i * 7 + j * 3) % 5)});
    for (int i = 0; i <= 5; ++i)
      for (int j = 0; j <= 5; ++j)
        bas.push_back({25.0 + 12.0 * i + uniforme(-2, 2), 20.0 + 12.0 * j + uniforme(-2, 2), 90.0 + uniforme(-3, 3)});
    listeModelesTerrain& l = liste();
    l.getModele(0)->definirNom("Haut");
    trianguler(*l.getModele(0), haut);
    auto* b = new modeleTerrain(kCapaciteModele);
    b->definirNom("Bas");
    l.ajouter(b);
    trianguler(*b, bas);
    l.indiceCourant = 0;
    grilles_.clear();
    for (int i = 0; i < l.nbModeles(); ++i) {
      const mntTriangles& tin = l.getModele(i)->tin();
      std::vector<Xy>& g = grilles_[l.getModele(i)->id().getValue()];
      for (int v = 0; v < tin.nbSommets(); ++v) g.push_back({double{tin.sommet(v).x}, double{tin.sommet(v).y}});
    }
    host_.takeOutput();
    dernier_ = kAucun;
  }

  // The step, chosen at random among those that apply.
  enum Genre { kAucun, kCommande, kAnnuler, kRefaire, kEnregistrer };
  void etape() {
    avant_ = images();
    courantAvant_ = liste().indiceCourant;
    changementsAvant_ = host_.database()->zrChangeCount();
    Genre genre = kCommande;
    const int tirage = entier(0, 99);
    if (dernier_ == kCommande && tirage < 15) genre = kAnnuler;
    else if (dernier_ == kAnnuler && tirage < 50) genre = kRefaire;
    else if (tirage >= 93) genre = kEnregistrer;
    switch (genre) {
      case kAnnuler: annuler(); break;
      case kRefaire: refaire(); break;
      case kEnregistrer: enregistrerEtRouvrir(); break;
      default: commande(); break;
    }
    dernier_ = genre;
  }

  void commande() {
    changeParPas_.clear();
    // A model without triangles takes only the commands over the list.
    static const int kSurLaListe[] = {7, 10, 11, 12};
    const int choix = courant().tin().nbTriangles() > 0 ? entier(0, 13) : kSurLaListe[entier(0, 3)];
    if (choix <= 4) zone(entier(0, 3));
    else if (choix == 5) transformer();
    else if (choix == 6) adoucir();
    else if (choix == 7) deplacer();
    else if (choix == 8) visibilite(entier(0, 2));
    else if (choix == 9) retirerCaches();
    else if (choix == 10) renommer();
    else if (choix == 11) supprimer();
    else if (choix == 12) creerOuRendreCourant();
    else plateforme();
    // What the step changed, for UNDO to name.
    const std::vector<Image> apres = images();
    for (const Image& a : avant_) {
      const auto it = std::find_if(apres.begin(), apres.end(), [&](const Image& b) { return b.id == a.id; });
      if (it == apres.end() || it->empreinte != a.empreinte) changeParPas_.push_back({a.nom, it == apres.end() ? a.nom : it->nom});
    }
    for (const Image& b : apres)
      if (std::none_of(avant_.begin(), avant_.end(), [&](const Image& a) { return a.id == b.id; }))
        changeParPas_.push_back({b.nom, b.nom});
    if (!changeParPas_.empty() && host_.database()->zrChangeCount() == changementsAvant_)
      echouer("les modèles ont changé sans que le dessin soit marqué modifié");
  }

  // The other models than those listed (by index before the step) are as they were.
  void autresIntacts(const std::vector<int>& touches) {
    const std::vector<Image> apres = images();
    for (size_t i = 0; i < avant_.size(); ++i) {
      if (std::find(touches.begin(), touches.end(), static_cast<int>(i)) != touches.end()) continue;
      const auto it = std::find_if(apres.begin(), apres.end(), [&](const Image& b) { return b.id == avant_[i].id; });
      if (it == apres.end() || it->empreinte != avant_[i].empreinte)
        echouer("le modèle " + avant_[i].nom + " a changé alors que la commande ne le visait pas");
    }
  }
  void inchange(const char* commande) {
    autresIntacts({});
    if (liste().nbModeles() != static_cast<int>(avant_.size())) echouer(std::string(commande) + " a changé la liste des modèles");
  }

  // A convex polygon of the kind asked, drawn as a closed polyline: inside the model's box, across
  // its edge, outside it or around it; its corners at vertices of the model one time in two.
  Polygone polygone(int genre) {
    const mntTriangles& tin = courant().tin();
    const double x0 = tin.xmin(), x1 = tin.xmax(), y0 = tin.ymin(), y1 = tin.ymax();
    const double lx = x1 - x0, ly = y1 - y0;
    double a0, a1, b0, b1;
    if (genre == 0) {  // inside
      a0 = x0 + uniforme(0.05, 0.45) * lx, a1 = x0 + uniforme(0.55, 0.95) * lx;
      b0 = y0 + uniforme(0.05, 0.45) * ly, b1 = y0 + uniforme(0.55, 0.95) * ly;
    } else if (genre == 1) {  // across one or two sides
      a0 = x0 + uniforme(-0.4, 0.5) * lx, a1 = a0 + uniforme(0.3, 0.9) * lx;
      b0 = y0 + uniforme(-0.4, 0.5) * ly, b1 = b0 + uniforme(0.3, 0.9) * ly;
      if (a0 > x0 && a1 < x1 && b0 > y0 && b1 < y1) a1 = x1 + 0.2 * lx;
    } else if (genre == 2) {  // outside
      a0 = x1 + uniforme(0.05, 0.5) * lx, a1 = a0 + uniforme(0.1, 0.5) * lx;
      b0 = y0 + uniforme(0.0, 0.5) * ly, b1 = b0 + uniforme(0.1, 0.5) * ly;
    } else {  // around the whole model
      a0 = x0 - 0.1 * lx, a1 = x1 + 0.1 * lx, b0 = y0 - 0.1 * ly, b1 = y1 + 0.1 * ly;
    }
    const auto grille = grilles_.find(courant().id().getValue());
    if (genre < 2 && pile() && grille != grilles_.end()) {
      // Sides through the vertices of the model's survey nearest to the corners drawn (those the
      // commands added, a rounding error off another's line, are left aside).
      const auto proche = [&](double v, bool enX) {
        double meilleur = v, d = 1e300;
        for (const Xy& q : grille->second) {
          const double w = enX ? q.x : q.y;
          if (std::fabs(w - v) < d) d = std::fabs(w - v), meilleur = w;
        }
        return meilleur;
      };
      a0 = proche(a0, true), a1 = proche(a1, true), b0 = proche(b0, false), b1 = proche(b1, false);
      if (a1 - a0 < 1e-6 || b1 - b0 < 1e-6) a1 = a0 + 10.0, b1 = b0 + 10.0;
    }
    Polygone p{{a0, b0}, {a1, b0}, {a1, b1}, {a0, b1}};
    if (genre != 3 && entier(0, 3) == 0) {
      // Turned about its centre: sides across the grid's edges.
      const double cx = (a0 + a1) / 2, cy = (b0 + b1) / 2, angle = uniforme(0.1, 1.4);
      for (Xy& q : p) {
        const double dx = q.x - cx, dy = q.y - cy;
        q = {cx + dx * std::cos(angle) - dy * std::sin(angle), cy + dx * std::sin(angle) + dy * std::cos(angle)};
      }
    }
    return p;
  }
  void dessinerPolyligne(const Polygone& p) {
    std::string e = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . " +
                    std::to_string(p.size()) + ") (70 . 1)";
    for (const Xy& q : p) e += " (10 " + nombre(q.x) + " " + nombre(q.y) + ")";
    lancer(e + "))");
  }

  // POLHIDE, POLHIDEOUT, POLDELTRIS, POLDELOUT.
  void zone(int operation) {
    static const char* const kNoms[] = {"POLHIDE", "POLHIDEOUT", "POLDELTRIS", "POLDELOUT"};
    const bool cacher = operation < 2, interieur = operation % 2 == 0;
    const int genre = entier(0, 3);
    const Polygone p = polygone(genre);
    dessinerPolyligne(p);
    avant_ = images();
    changementsAvant_ = host_.database()->zrChangeCount();
    const modeleTerrain& m = courant();
    const Image avant = image(m);
    double commune = 0.0, communeVisible = 0.0;
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      const double a = aireCommune(m.tin(), t, p);
      commune += a;
      if (m.tin().triangle(t).visible) communeVisible += a;
    }
    // Heights at points of the model, to be found again wherever the surface stays.
    std::vector<std::array<double, 3>> hauteurs;
    repereLocalisation repere;
    for (int k = 0; k < 24; ++k) {
      double q[3] = {uniforme(m.tin().xmin(), m.tin().xmax()), uniforme(m.tin().ymin(), m.tin().ymax()), 0.0};
      if (m.tin().calculerAltitude(q, repere)) hauteurs.push_back({q[0], q[1], q[2]});
    }
    const int indice = liste().indiceCourant;
    const bool ok = lancer(kNoms[operation], {"(entlast)"});
    const std::string nom = kNoms[operation];
    const double tol = 1e-6 * (avant.surface + 1.0);
    if (commune <= tol) {
      // Nothing of the model within the polygon: refused, the script stopped, the model as it was.
      if (ok || !refuse_) echouer(nom + " d'un contour qui n'entoure rien du modèle n'a pas arrêté le script");
      if (image(m).empreinte != avant.empreinte) echouer(nom + " refusé a changé le modèle");
      return inchange(kNoms[operation]);
    }
    if (!ok || refuse_) return echouer(nom + " refusé alors que le contour couvre " + nombre(commune) + " m² du modèle");
    const Image apres = image(m);
    double surface = avant.surface, visible = avant.surfaceVisible;
    if (cacher) visible = interieur ? avant.surfaceVisible - communeVisible : communeVisible;
    else {
      surface = interieur ? avant.surface - commune : commune;
      visible = interieur ? avant.surfaceVisible - communeVisible : communeVisible;
    }
    if (std::fabs(apres.surface - surface) > tol)
      echouer(nom + " : surface " + nombre(apres.surface) + " au lieu de " + nombre(surface));
    if (std::fabs(apres.surfaceVisible - visible) > tol)
      echouer(nom + " : surface visible " + nombre(apres.surfaceVisible) + " au lieu de " + nombre(visible));
    // What it said: the triangles and their area, the vertices added on the contour.
    double n = 0, aire = 0, ajoutes = 0;
    const std::string motif = cacher ? "(\\d+) triangle\\(s\\) caché\\(s\\) \\(([0-9.]+) m²\\)"
                                     : "(\\d+) triangle\\(s\\) supprimé\\(s\\) \\(([0-9.]+) m²\\)";
    if (!lire(sortie_, motif, &n, &aire)) echouer(nom + " ne dit pas les triangles qu'il a " + (cacher ? "cachés" : "supprimés"));
    const double change = cacher ? avant.surfaceVisible - apres.surfaceVisible + (interieur ? 0 : 0)
                                 : avant.surface - apres.surface;
    if (std::fabs(aire - std::fabs(change)) > 0.0015) echouer(nom + " dit " + nombre(aire) + " m², le modèle a changé de " + nombre(change));
    if (!lire(sortie_, "(\\d+) sommet\\(s\\) ajouté\\(s\\)", &ajoutes))
      echouer(nom + " ne dit pas les sommets ajoutés au modèle");
    else if (static_cast<int>(ajoutes) != apres.sommets - avant.sommets)
      echouer(nom + " dit " + nombre(ajoutes) + " sommets ajoutés, le modèle en a " + std::to_string(apres.sommets - avant.sommets) + " de plus");
    repereLocalisation r2;
    for (const auto& h : hauteurs) {
      double q[3] = {h[0], h[1], 0.0};
      if (m.tin().calculerAltitude(q, r2) && std::fabs(q[2] - h[2]) > 1e-6)
        echouer(nom + " a changé la hauteur du modèle en " + nombre(h[0]) + "," + nombre(h[1]));
    }
    autresIntacts({indice});
  }

  // TNTRANSFORMZ: z' = a z + b on the vertices of the visible triangles, the others kept; said.
  void transformer() {
    static const double kA[] = {1.0, 0.5, 2.0, -1.0};
    const double a = kA[entier(0, 3)], b = std::round(uniforme(-20, 20) * 4) / 4;
    const modeleTerrain& m = courant();
    const Image avant = image(m);
    std::vector<char> vu(static_cast<size_t>(avant.sommets), 0);
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      if (!m.tin().triangle(t).visible) continue;
      int s[3];
      m.tin().sommetsTriangle(t, s);
      for (int v : s) vu[static_cast<size_t>(v)] = 1;
    }
    const int indice = liste().indiceCourant;
    if (!lancer("TNTRANSFORMZ", {nombre(a), nombre(b)})) return echouer("TNTRANSFORMZ a échoué : " + host_.lastError());
    const Image apres = image(m);
    int transformes = 0;
    double ecart = 0.0;
    for (int v = 0; v < avant.sommets; ++v) {
      const double attendu = vu[static_cast<size_t>(v)] ? a * avant.z[static_cast<size_t>(v)] + b : avant.z[static_cast<size_t>(v)];
      if (std::fabs(apres.z[static_cast<size_t>(v)] - attendu) > 1e-9)
        return echouer("TNTRANSFORMZ : sommet " + std::to_string(v) + " à " + nombre(apres.z[static_cast<size_t>(v)]) + " au lieu de " + nombre(attendu));
      if (vu[static_cast<size_t>(v)]) ++transformes, ecart = std::max(ecart, std::fabs(attendu - avant.z[static_cast<size_t>(v)]));
    }
    double n = 0, dit = 0;
    if (!lire(sortie_, "(\\d+) sommet\\(s\\) transformé\\(s\\), écart le plus grand ([0-9.]+)", &n, &dit))
      return echouer("TNTRANSFORMZ ne dit pas ce qu'il a changé");
    if (static_cast<int>(n) != transformes || std::fabs(dit - ecart) > 0.0015)
      echouer("TNTRANSFORMZ dit " + nombre(n) + " sommets et " + nombre(dit) + ", il en a changé " + std::to_string(transformes) + " de " + nombre(ecart) + " au plus");
    if (avant.caches > 0 && !contient(sortie_, "cachée")) echouer("TNTRANSFORMZ ne dit pas que les parties cachées restent telles quelles");
    autresIntacts({indice});
  }

  // ADOUCIRTN with the default weight 2: every vertex of a triangle the mean of its neighbours
  // weighed by the inverse square of their plan distances, once per triangle shared; said with the
  // largest change.
  void adoucir() {
    const modeleTerrain& m = courant();
    const Image avant = image(m);
    std::vector<double> somme(static_cast<size_t>(avant.sommets), 0.0), poids(somme.size(), 0.0);
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      int s[3];
      m.tin().sommetsTriangle(t, s);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          if (i == j) continue;
          const size_t v = static_cast<size_t>(s[i]), u = static_cast<size_t>(s[j]);
          const double d = std::hypot(avant.x[v] - avant.x[u], avant.y[v] - avant.y[u]);
          somme[v] += avant.z[u] / (d * d);
          poids[v] += 1.0 / (d * d);
        }
    }
    const int indice = liste().indiceCourant;
    if (!lancer("ADOUCIRTN", {""})) return echouer("ADOUCIRTN a échoué : " + host_.lastError());
    const Image apres = image(m);
    int adoucis = 0;
    double ecart = 0.0;
    for (size_t v = 0; v < somme.size(); ++v) {
      const double attendu = poids[v] > 0.0 ? somme[v] / poids[v] : avant.z[v];
      if (std::fabs(apres.z[v] - attendu) > 1e-9 * (1 + std::fabs(attendu)))
        return echouer("ADOUCIRTN : sommet " + std::to_string(v) + " à " + nombre(apres.z[v]) + " au lieu de " + nombre(attendu));
      if (poids[v] > 0.0) ++adoucis, ecart = std::max(ecart, std::fabs(attendu - avant.z[v]));
    }
    double n = 0, dit = 0;
    if (!lire(sortie_, "(\\d+) sommet\\(s\\) adouci\\(s\\), écart le plus grand ([0-9.]+)", &n, &dit))
      return echouer("ADOUCIRTN ne dit pas ce qu'il a changé");
    if (static_cast<int>(n) != adoucis || std::fabs(dit - ecart) > 0.0015)
      echouer("ADOUCIRTN dit " + nombre(n) + " sommets et " + nombre(dit) + ", il en a changé " + std::to_string(adoucis) + " de " + nombre(ecart) + " au plus");
    autresIntacts({indice});
  }

  // MOVEMNT of the models ticked (those with triangles), in plan.
  void deplacer() {
    std::vector<std::string> reponses;
    std::vector<int> coches;
    for (int i = 0; i < liste().nbModeles(); ++i)
      if (pile()) {
        coches.push_back(i);
        reponses.push_back("dlg check 1300 " + std::to_string(i) + " 1");
      }
    const double dx = std::round(uniforme(-30, 30)), dy = std::round(uniforme(-30, 30) * 8) / 8;
    reponses.insert(reponses.end(), {"dlg ok", "0,0", nombre(dx) + "," + nombre(dy)});
    if (!lancer("MOVEMNT", reponses)) return echouer("MOVEMNT a échoué : " + host_.lastError());
    std::vector<int> touches;
    for (int i : coches) {
      const modeleTerrain& m = *liste().getModele(i);
      if (avant_[static_cast<size_t>(i)].triangles == 0) continue;
      touches.push_back(i);
      const Image apres = image(m);
      for (size_t v = 0; v < apres.x.size(); ++v)
        if (apres.x[v] != avant_[static_cast<size_t>(i)].x[v] + dx || apres.y[v] != avant_[static_cast<size_t>(i)].y[v] + dy ||
            apres.z[v] != avant_[static_cast<size_t>(i)].z[v])
          return echouer("MOVEMNT : sommet " + std::to_string(v) + " de " + apres.nom + " mal déplacé");
      if (!contient(sortie_, "\nDeplacement de " + apres.nom)) echouer("MOVEMNT ne nomme pas " + apres.nom);
      for (Xy& q : grilles_[apres.id]) q = {q.x + dx, q.y + dy};
    }
    autresIntacts(touches);
  }

  // HIDEALLTRIS, ALLTRISVISIBLES, REVERTTRI: every triangle's visibility as asked, the counts said.
  void visibilite(int genre) {
    static const char* const kNoms[] = {"HIDEALLTRIS", "ALLTRISVISIBLES", "REVERTTRI"};
    const std::string nom = kNoms[genre];
    const modeleTerrain& m = courant();
    const Image avant = image(m);
    const int indice = liste().indiceCourant;
    if (!lancer(nom)) return avant.triangles == 0 ? void() : echouer(nom + " a échoué : " + host_.lastError());
    const Image apres = image(m);
    int montres = 0, caches = 0;
    for (size_t t = 0; t < avant.visibles.size(); ++t) {
      const char attendu = genre == 0 ? 0 : genre == 1 ? 1 : !avant.visibles[t];
      if (apres.visibles[t] != attendu) return echouer(nom + " : triangle " + std::to_string(t) + " mal montré ou caché");
      montres += !avant.visibles[t] && attendu;
      caches += avant.visibles[t] && !attendu;
    }
    double n = 0;
    if (genre != 0 && (!lire(sortie_, "(\\d+) triangle\\(s\\) rendu\\(s\\) visible\\(s\\)", &n) || static_cast<int>(n) != montres))
      echouer(nom + " ne dit pas les " + std::to_string(montres) + " triangles rendus visibles");
    if (genre != 1 && (!lire(sortie_, "(\\d+) triangle\\(s\\) caché\\(s\\)", &n) || static_cast<int>(n) != caches))
      echouer(nom + " ne dit pas les " + std::to_string(caches) + " triangles cachés");
    autresIntacts({indice});
  }

  // REMOVEHIDDEN: the hidden triangles gone, the surface the visible one; the counts said.
  void retirerCaches() {
    const modeleTerrain& m = courant();
    const Image avant = image(m);
    const int indice = liste().indiceCourant;
    if (!lancer("REMOVEHIDDEN")) return avant.triangles == 0 ? void() : echouer("REMOVEHIDDEN a échoué : " + host_.lastError());
    const Image apres = image(m);
    if (apres.caches != 0 || std::fabs(apres.surface - avant.surfaceVisible) > 1e-6 * (1 + avant.surface))
      return echouer("REMOVEHIDDEN n'a pas retiré les seuls triangles cachés");
    if (avant.caches == 0) return autresIntacts({indice});
    double n = 0, points = 0;
    if (!lire(sortie_, "(\\d+) triangle\\(s\\) caché\\(s\\) supprimé\\(s\\)", &n) || static_cast<int>(n) != avant.caches)
      echouer("REMOVEHIDDEN ne dit pas les " + std::to_string(avant.caches) + " triangles supprimés");
    if (!lire(sortie_, "(\\d+) point\\(s\\) retiré\\(s\\)", &points) || static_cast<int>(points) != avant.sommets - apres.sommets)
      echouer("REMOVEHIDDEN ne dit pas les " + std::to_string(avant.sommets - apres.sommets) + " points retirés");
    autresIntacts({indice});
  }

  std::string nomAuHasard() {
    static const char* const kNoms[] = {"Haut", "Bas", "Neuf", "PlateForme Pad", "", "Nouveau Neuf"};
    return kNoms[entier(0, 5)];
  }
  int ligneAuHasard() { return entier(0, liste().nbModeles() - 1); }

  // GERERMNT "Renommer": a held or empty name refused (a message box says why), another taken.
  void renommer() {
    const int ligne = ligneAuHasard();
    const std::string nom = nomAuHasard();
    const std::string ancien = avant_[static_cast<size_t>(ligne)].nom;
    bool pris = false;
    for (size_t i = 0; i < avant_.size(); ++i) pris = pris || (static_cast<int>(i) != ligne && avant_[i].nom == nom);
    // A refusal is said in a box, which the script closes.
    std::vector<std::string> reponses{"dlg select 1223 " + std::to_string(ligne), "dlg set 1237 \"" + nom + "\"", "dlg click 1239"};
    if (nom.empty() || pris) reponses.push_back("dlg ok");
    reponses.push_back("dlg ok");
    if (!lancer("GERERMNT", reponses)) return echouer("GERERMNT a échoué : " + host_.lastError());
    const std::string maintenant = liste().getModele(ligne)->nom().GetString();
    if (nom.empty() || pris) {
      if (maintenant != ancien) echouer("GERERMNT a renommé " + ancien + " en « " + nom + " », nom vide ou déjà pris");
      if (nouvellesBoites().empty()) echouer("GERERMNT refuse le nom « " + nom + " » sans le dire");
    } else if (maintenant != nom) {
      echouer("GERERMNT n'a pas renommé " + ancien + " en " + nom);
    }
    autresIntacts({ligne});
  }

  // GERERMNT "Supprimer": asked first; the current model is kept.
  void supprimer() {
    const int ligne = ligneAuHasard();
    const bool oui = pile();
    const std::string nom = avant_[static_cast<size_t>(ligne)].nom;
    const int id = avant_[static_cast<size_t>(ligne)].id;
    // The current model's refusal is a box to close; another's deletion a question.
    const std::string reponse = ligne == courantAvant_ ? "dlg ok" : oui ? "dlg oui" : "dlg non";
    if (!lancer("GERERMNT", {"dlg select 1223 " + std::to_string(ligne), "dlg click 1187", reponse, "dlg ok"}))
      return echouer("GERERMNT a échoué : " + host_.lastError());
    const bool encore = liste().trouverParId(identifiant(id)) != nullptr;
    const std::vector<std::string> boites = nouvellesBoites();
    if (ligne == courantAvant_) {
      if (!encore) echouer("GERERMNT a supprimé le modèle courant " + nom);
      return autresIntacts({});
    }
    const std::string question = "Supprimer le modèle " + nom + " (" + std::to_string(avant_[static_cast<size_t>(ligne)].triangles) + " triangles) ?";
    if (std::find(boites.begin(), boites.end(), question) == boites.end())
      echouer("GERERMNT supprime sans demander « " + question + " »");
    else if (encore == oui)
      echouer(std::string("GERERMNT ") + (oui ? "n'a pas supprimé " : "a supprimé ") + nom + " après « " + (oui ? "oui" : "non") + " »");
    autresIntacts({ligne});
  }

  // GERERMNT "Créer" (named "Nouveau " and the text) or "Courant".
  void creerOuRendreCourant() {
    if (pile()) {
      const std::string nom = nomAuHasard();
      bool pris = false;
      for (const Image& a : avant_) pris = pris || a.nom == "Nouveau " + nom;
      std::vector<std::string> reponses{"dlg set 1237 \"" + nom + "\"", "dlg click 1234"};
      if (pris) reponses.push_back("dlg ok");
      reponses.push_back("dlg ok");
      if (!lancer("GERERMNT", reponses)) return echouer("GERERMNT a échoué : " + host_.lastError());
      return autresIntacts({});
    }
    const int ligne = ligneAuHasard();
    if (!lancer("GERERMNT", {"dlg select 1223 " + std::to_string(ligne), "dlg click 1310", "dlg ok"}))
      return echouer("GERERMNT a échoué : " + host_.lastError());
    if (liste().indiceCourant != ligne) echouer("GERERMNT n'a pas rendu courant le modèle " + std::to_string(ligne));
    autresIntacts({});
  }

  // LTER: a pad inside or across the current model, merged into it and added as a model; the
  // ground under the pad's middle at the pad's level afterwards, or the merge refused and the
  // script stopped with the model as it was.
  void plateforme() {
    const modeleTerrain& m = courant();
    if (m.tin().nbTriangles() == 0) return;
    Polygone p = polygone(entier(0, 1));
    const Xy milieu{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
    double q[3] = {milieu.x, milieu.y, 0.0};
    repereLocalisation repere;
    const bool dessus = m.tin().calculerAltitude(q, repere) != 0;
    // The level a vertex's height one time in three: daylight lines through vertices.
    double niveau = std::round((dessus ? q[2] : 100.0) + uniforme(-6, 6));
    if (entier(0, 2) == 0 && m.tin().nbSommets() > 0) niveau = double{m.tin().sommet(entier(0, m.tin().nbSommets() - 1)).z};
    dessinerPolyligne(p);
    avant_ = images();
    changementsAvant_ = host_.database()->zrChangeCount();
    const int indice = liste().indiceCourant;
    const Image avant = image(m);
    const bool ok = lancer("LTER", {"dlg set 1322 Pad", "dlg click 1314", "(entlast)", "dlg set 1311 " + nombre(niveau), "dlg click 1328",
                                   "dlg check 1316 1", "dlg check 1321 1", "dlg ok"});
    if (!ok || refuse_) {
      if (image(m).empreinte != avant.empreinte) echouer("LTER refusé a changé le modèle de référence");
      if (!refuse_) echouer("LTER a échoué sans arrêter le script : " + host_.lastError());
      return;
    }
    if (contient(sortie_, "Echec de l'intégration")) return echouer("LTER : l'intégration a échoué sans arrêter le script");
    double r[3] = {milieu.x, milieu.y, 0.0};
    repereLocalisation r2;
    if (dessus && contient(sortie_, "Fin intégration") && (!courant().tin().calculerAltitude(r, r2) || std::fabs(r[2] - niveau) > 1e-6))
      echouer("LTER : le terrain au milieu de la plateforme est à " + nombre(r[2]) + " au lieu de " + nombre(niveau));
    autresIntacts({indice});
  }

  // UNDO right after a command: the models stay as they are, and every model the command changed
  // is named ("Modèle NOM non rétabli").
  void annuler() {
    const std::vector<std::pair<std::string, std::string>> changes = changeParPas_;
    if (!lancer("UNDO", {"1"})) return echouer("UNDO a échoué : " + host_.lastError());
    const std::vector<Image> apres = images();
    for (size_t i = 0; i < avant_.size() && i < apres.size(); ++i)
      if (apres[i].empreinte != avant_[i].empreinte) echouer("UNDO a changé le modèle " + avant_[i].nom);
    // A renamed model may be named by either name.
    for (const auto& [avant, apres] : changes)
      if (!contient(sortie_, "Modèle " + avant + " non rétabli") && !contient(sortie_, "Modèle " + apres + " non rétabli"))
        echouer("UNDO ne dit pas que le modèle " + apres + " n'est pas rétabli");
  }
  void refaire() {
    if (!lancer("REDO")) return echouer("REDO a échoué : " + host_.lastError());
    const std::vector<Image> apres = images();
    for (size_t i = 0; i < avant_.size() && i < apres.size(); ++i)
      if (apres[i].empreinte != avant_[i].empreinte) echouer("REDO a changé le modèle " + avant_[i].nom);
  }

  // SAVEAS, then the file opened: the same models, names and current model.
  void enregistrerEtRouvrir() {
    const std::string chemin = dossier_ + "/etat" + std::to_string(graine_) + "_" + std::to_string(pas_) + ".dxf";
    if (!lancer("SAVEAS " + chemin)) return echouer("SAVEAS a échoué : " + host_.lastError());
    std::vector<std::pair<std::string, std::multiset<std::vector<long long>>>> avant;
    for (int i = 0; i < liste().nbModeles(); ++i)
      avant.emplace_back(liste().getModele(i)->nom().GetString(), trianglesDe(liste().getModele(i)->tin()));
    const int courantAvant = liste().indiceCourant;
    journal_.push_back("; ouvert : " + chemin);
    if (host_.openDrawing(chemin) == nullptr) return echouer("le dessin enregistré ne s'ouvre pas");
    host_.takeOutput();
    if (liste().nbModeles() != static_cast<int>(avant.size())) return echouer("le dessin rouvert n'a pas les mêmes modèles");
    for (int i = 0; i < liste().nbModeles(); ++i) {
      if (liste().getModele(i)->nom().GetString() != avant[static_cast<size_t>(i)].first)
        echouer("le dessin rouvert nomme " + std::string(liste().getModele(i)->nom().GetString()) + " le modèle " + avant[static_cast<size_t>(i)].first);
      if (trianglesDe(liste().getModele(i)->tin()) != avant[static_cast<size_t>(i)].second)
        echouer("le modèle " + avant[static_cast<size_t>(i)].first + " rouvert n'a pas les mêmes triangles");
    }
    if (liste().indiceCourant != courantAvant) echouer("le dessin rouvert n'a pas le même modèle courant");
  }

  // After every step: names unique and not empty, every network sound.
  void invariants() {
    std::set<std::string> noms;
    for (int i = 0; i < liste().nbModeles(); ++i) {
      const modeleTerrain& m = *liste().getModele(i);
      const std::string nom = m.nom().GetString();
      if (!noms.insert(nom).second) echouer("deux modèles s'appellent « " + nom + " »");
      const std::string defaut = defautLiens(m.tin());
      if (!defaut.empty()) echouer("le modèle " + nom + " est incohérent : " + defaut);
    }
    const int c = liste().indiceCourant;
    if (c < 0 || c >= liste().nbModeles()) echouer("le modèle courant n'existe pas");
  }

  zr::test::HostSession& host_;
  std::string dossier_;
  unsigned graine_;
  std::mt19937 alea_;
  std::vector<std::string> journal_;
  std::string echec_, sortie_;
  bool refuse_ = false;
  size_t restantes_ = 0, boites_ = 0;
  int pas_ = 0, courantAvant_ = 0;
  uint64_t changementsAvant_ = 0;
  std::vector<Image> avant_;
  std::map<int, std::vector<Xy>> grilles_;  // each survey's points, by model identifier, as moved
  std::vector<std::pair<std::string, std::string>> changeParPas_;  // names before and after
  Genre dernier_ = kAucun;
};

TEST(EtatModelesTerrain, RandomEditSequencesKeepEveryModelAsTheCommandsSay) {
  DossierTest dossier;
  zr::test::HostSession host;
  const int sequences = entierEnv("ZR_ETAT_MNT_SEQUENCES", 12);
  const int pas = entierEnv("ZR_ETAT_MNT_PAS", 25);
  const unsigned premiere = static_cast<unsigned>(entierEnv("ZR_ETAT_MNT_GRAINE", 1));
  host.newDrawing();
  ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
  int echecs = 0;
  for (int s = 0; s < sequences; ++s) {
    Sequence sequence(host, dossier.chemin(), premiere + static_cast<unsigned>(s));
    const std::string echec = sequence.jouer(pas);
    if (echec.empty()) continue;
    // The first failures in full; the others by their first line.
    if (++echecs <= 3) ADD_FAILURE() << echec;
    else ADD_FAILURE() << echec.substr(0, echec.find('\n'));
  }
}

}  // namespace
}  // namespace etat_modeles
