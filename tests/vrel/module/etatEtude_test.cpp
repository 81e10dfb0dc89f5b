// The road study that no command changes behind the person's back, held by seeded random
// sequences of the commands that change it (the table "Commands that change the road study" of
// VREL14/Ptrav/README.md, read here), with UNDO, REDO, save and reopen, on a small study: after
// every step the study's invariants are checked, and a failing sequence is printed, its seed and
// its steps as a script holds them.
//
//   ZR_ETAT_ETUDE_SEQUENCES=N   N sequences (4 by default), ZR_ETAT_ETUDE_PAS=N steps each (40)
//   ZR_ETAT_ETUDE_GRAINE=S      the first seed (1 by default), the next ones following
//   ZR_ETAT_ETUDE_JOURNAL=1     every sequence printed, passed or not
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/profilTravail.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "core/console.h"
#include "db/acdb.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "dossier_temporaire.h"
#include "elementsEtude.h"
#include "etudesInstallees.h"
#include "host_fixture.h"
#include "outils_module.h"
#include "outils_terrain.h"
#include "Ptrav/calcul/etatProjet.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"

// Named inside the file's own namespace: the test files of a program are compiled in batches.
namespace {
namespace etatEtude {

// The alignments of the study, two polylines of a straight, a quarter-turn arc and a straight from
// (0, 0) to (120, 140): the first with a radius of 40, the second of 50.
constexpr double kBombement = 0.41421356237309503;  // tan(pi / 8): a quarter turn

// A number from the environment, or the default.
int nombreEnvironnement(const char* nom, int defaut) {
  const char* v = std::getenv(nom);
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : defaut;
}

std::string format(const char* f, double a) {
  char texte[64];
  std::snprintf(texte, sizeof texte, f, a);
  return texte;
}

std::string poignee(const AcDbObjectId& id) {
  char texte[20] = "";
  id.handle().getIntoAsciiBuffer(texte, sizeof texte);
  return std::string("#") + texte;
}

// A step as a script holds it: the command line, then its answers.
struct pas {
  std::string commande;
  std::vector<std::string> reponses;
};

// The station markers in plan of one profile, as the drawing holds them.
struct repere {
  AcDbObjectId id;
  bool texte = false;
  double distance = 0.0;
  std::string chaine;
  AcGePoint3d milieu;
};

// The sheets of a profile: each group's number and the header texts it holds.
struct planche {
  long numero = 0;
  std::vector<std::string> entetes;
  bool operator==(const planche&) const = default;
};

// What is compared across UNDO, REDO and a save: the profile list's record, the markers and the
// sheets, as text.
struct photo {
  std::string profils;
  std::string dessin;
  bool operator==(const photo&) const = default;
};

class EtatEtudeRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
  }

  donneesDuDessin& donnees() { return *gestionDuModule().donneesDocument(host.current()); }
  profilTravail* profil() { return donnees().profils.getProfilCourant(); }

  // Runs a step: its answers queued, the line run, the output kept; answers the command did not
  // read are a fault of the sequence (the prompts are those the step expects). With `suivre`,
  // the study before it is kept for UNDO when it gave the drawing an undo step.
  bool jouer(const pas& p, bool suivre = true) {
    journal.push_back(p);
    for (const std::string& r : p.reponses) host.answer(r);
    host.takeOutput();
    const size_t etapes = host.database() != nullptr ? host.database()->undoStepCount() : 0;
    const std::vector<double> stations = distancesStations();
    const std::vector<std::string> entetes = entetesStations();
    const std::vector<planche> planchesAvant =
        suivre && host.database() != nullptr ? planches() : std::vector<planche>{};
    const bool ok = host.command(p.commande);
    sortie = host.takeOutput() + (ok ? "" : "\n[arrêt : " + host.lastError() + "]");
    // A command that moves, adds, removes or relabels the stations leaves the sheets drawn
    // before, which show the former ones, and says so.
    if (suivre && !planchesAvant.empty() && planches() == planchesAvant &&
        (distancesStations() != stations || entetesStations() != entetes) &&
        sortie.find("dessinée(s) avant restent") == std::string::npos)
      defaut(p.commande + " a changé les points cotés sans nommer les planches dessinées avant");
    if (host.pendingAnswers() > 0) {
      zr::Console::instance().clearQueue();
      if (ok) defaut("réponses non lues par " + p.commande);
    }
    if (suivre && host.database() != nullptr) {
      if (host.database()->undoStepCount() != etapes) {
        avant.push_back(courante);
        apres.clear();
        ++etapesAjoutees;
      }
      courante = prendrePhoto();
    }
    return ok;
  }
  // What a sheet's header shows of each station: its number, its chainage from the numbering
  // origin, and its label when it is neither "*" nor that number.
  std::vector<std::string> entetesStations() {
    std::vector<std::string> r;
    const profilTravail* p = profil();
    if (p == nullptr) return r;
    const listePointsCotes& st = p->getPointsCotes();
    for (int i = 0; i < st.nombre(); ++i) {
      const std::string l = st.getAt(i).getLibelle().GetString();
      r.push_back(std::to_string(i + 1) + " " + format("%.2f", st.params.origine + st.getAt(i).distance) +
                  (l.empty() || l == "*" || l == std::to_string(i + 1) ? "" : " " + l));
    }
    return r;
  }
  std::vector<double> distancesStations() {
    std::vector<double> d;
    if (const profilTravail* p = profil())
      for (const pointCote& s : p->getPointsCotes().points) d.push_back(s.distance);
    return d;
  }
  // A call of the plug-in that changes nothing, after which what UNDO or REDO took is back in
  // the data set.
  void neutre() {
    host.answer("dlg ok");
    host.command("DLGPROFILS");
    zr::Console::instance().clearQueue();
    host.takeOutput();
  }
  void defaut(const std::string& quoi) {
    if (!echec.empty()) return;
    echec = quoi + "\n--- sortie du dernier pas ---\n" + sortie;
  }

  // The study set up: the terrain from a point file, the two alignments, the profile views'
  // design lines, a road profile on the first alignment with its stations and markers, a design
  // line, two road sets, the fill and cut surfaces and a title block.
  void preparer() {
    ecrirePoints("terrain.xyz", 0.0);
    ecrirePoints("terrain2.xyz", 0.4);
    ASSERT_TRUE(jouer({"TRIANGULFXYZ", {(dossier / "terrain.xyz").string()}})) << sortie;
    traceA = polyligne({{0, 0, 0}, {80, 0, kBombement}, {120, 40, 0}, {120, 140, 0}});
    traceB = polyligne({{0, 0, 0}, {70, 0, kBombement}, {120, 50, 0}, {120, 140, 0}});
    ASSERT_TRUE(jouer({"CREERPROFIL", {"2", "Route", traceA, "Quitter", "20", "Exacte"}})) << sortie;
    profilTravail& p = *profil();
    idProfil = p.getId().getValue();
    const double L = p.longueur();
    p.modifierElevationProjet()->insererSegment(0, 103, L / 2, 106);
    p.modifierElevationProjet()->insererSegment(L / 2, 106, L, 104);
    paramsPtravRoute route, large;
    large.voieGauche.largeur = large.voieDroite.largeur = 5.0;
    const identifiant routes(kIdModeleRoutes);
    etudePtrav& e = *etudeModifiable(p);
    e.modifierParamsVoirie().Add(route);
    e.modifierParamsVoirie().Add(large);
    e.modifierAffectations().affecter(0, routes, identifiant(route.getId()));
    e.modifierAffectations().affecter(150, routes, identifiant(large.getId()));
    const identifiant mnt = p.getElevationTn(0)->getIdentifiant();
    e.modifierSurfaces().Add(surfaceACalculer("Remblai", routes, 2, mnt, 0));
    e.modifierSurfaces().Add(surfaceACalculer("Deblai", mnt, 0, routes, 2));
    e.modifierCotations().Add(ligneCartouche("Altitude TN", mnt, 0, kCotationAltitudes));
    ASSERT_TRUE(jouer({"VOIRPLONG", {"400,-300", "", ""}})) << sortie;
    vue = entiteMarquee(kGenreLigneProfil);
    ASSERT_FALSE(vue.empty()) << sortie;
    for (double z : {101.0, 104.0, 107.0}) projets.push_back(projetDessine(z));
    journal.clear();
  }

  // The terrain: z = 100 + 0.03 x + 0.01 y with a few metres of waves, over [-80, 280] x
  // [-80, 220]; `bosse` lifts it, so that a second triangulation changes the ground.
  void ecrirePoints(const std::string& nom, double bosse) {
    std::ofstream f(dossier / nom);
    for (double x = -80; x <= 280; x += 20)
      for (double y = -80; y <= 220; y += 20)
        f << x << " " << y << " "
          << 100 + 0.03 * x + 0.01 * y + 1.5 * std::sin(x / 37) * std::cos(y / 23) + bosse * std::cos(x / 50) << "\n";
  }
  // A lightweight polyline of (x, y, bulge) vertices: its handle to pick it.
  std::string polyligne(const std::vector<std::array<double, 3>>& sommets) {
    std::string liste = "(list '(0 . \"LWPOLYLINE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbPolyline\") '(90 . " +
                        std::to_string(sommets.size()) + ") '(70 . 0)";
    for (const auto& s : sommets)
      liste += " '(10 " + format("%.6f", s[0]) + " " + format("%.6f", s[1]) + ") '(42 . " + format("%.12f", s[2]) + ")";
    zr::lisp::Value v;
    EXPECT_TRUE(host.lisp("(entmake " + liste + "))", v)) << host.lastError();
    ads_name dernier;
    acdbEntLast(dernier);
    AcDbObjectId id;
    acdbGetObjectId(id, dernier);
    return poignee(id);
  }
  // A design line drawn over the profile view, rising from z to z + 3 at its middle and down to
  // z + 1 at 300.
  std::string projetDessine(double z) {
    const marqueProfil m = marqueDe(vue);
    const double x0 = m.point.x, y0 = m.point.y, ref = m.reels[0], echelle = m.reels[1];
    const auto y = [&](double alt) { return y0 + (alt - ref) * echelle; };
    return polyligne({{x0 - 5, y(z), 0}, {x0 + 110, y(z + 3), 0}, {x0 + 300, y(z + 1), 0}});
  }

  static marqueProfil marqueDe(const std::string& pick) {
    AcDbObjectId id;
    AcDbHandle h(pick.c_str() + 1);
    acdbHostApplicationServices()->workingDatabase()->getAcDbObjectId(id, false, h);
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    if (e.openStatus() != Acad::eOk) return {};
    resbuf* x = e->xData(kApplicationProfil);
    const marqueProfil m = lireMarqueProfil(x);
    acutRelRb(x);
    return m;
  }
  // The first entity of the profile marked with that kind: its handle ("" when none).
  std::string entiteMarquee(int genre) {
    for (const AcDbObjectId& id : entitesDe<AcDbEntity>(host.database())) {
      const marqueProfil m = marqueDe(poignee(id));
      if (m.avecProfil && m.idProfil == idProfil && m.avecGenre && m.genre == genre) return poignee(id);
    }
    return "";
  }

  // The station markers of the profile in model space.
  std::vector<repere> reperes() {
    std::vector<repere> r;
    for (const AcDbObjectId& id : entitesDe<AcDbEntity>(host.database())) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      resbuf* x = e->xData(kApplicationProfil);
      const marqueProfil m = lireMarqueProfil(x);
      acutRelRb(x);
      if (!m.estRepereStation(idProfil) || m.reels.empty()) continue;
      repere un;
      un.id = id;
      un.distance = m.reels[0];
      if (const AcDbText* t = AcDbText::cast(e.object())) {
        un.texte = true;
        char* s = t->textString();
        un.chaine = s;
        std::free(s);
      } else if (const AcDbLine* l = AcDbLine::cast(e.object())) {
        un.milieu = l->startPoint() + (l->endPoint() - l->startPoint()) / 2.0;
      }
      r.push_back(un);
    }
    return r;
  }
  // The sheets of the profile, by number.
  std::vector<planche> planches() {
    std::vector<planche> r;
    const std::string prefixe = "ZUREREV-GROUP-PLANCHES-" + std::to_string(idProfil) + "-";
    AcDbDictionary* groupes = nullptr;
    if (host.database()->getGroupDictionary(groupes, AcDb::kForRead) != Acad::eOk) return r;
    const auto entrees = groupes->entries();
    groupes->close();
    for (const auto& [nom, idGroupe] : entrees) {
      if (nom.compare(0, prefixe.size(), prefixe) != 0) continue;
      planche p;
      p.numero = std::atol(nom.c_str() + prefixe.size());
      AcDbObjectIdArray membres;
      {
        AcDbObjectPointer<AcDbGroup> g(idGroupe, AcDb::kForRead);
        if (g.openStatus() != Acad::eOk) continue;
        g->allEntityIds(membres);
      }
      for (int k = 0; k < membres.length(); ++k) {
        AcDbObjectPointer<AcDbText> t(membres[k], AcDb::kForRead);
        if (t.openStatus() != Acad::eOk) continue;
        char* s = t->textString();
        if (std::string(s).rfind("Profil Num:", 0) == 0) p.entetes.push_back(s);
        std::free(s);
      }
      r.push_back(p);
    }
    std::sort(r.begin(), r.end(), [](const planche& a, const planche& b) { return a.numero < b.numero; });
    return r;
  }
  // The runs of consecutive sheet numbers.
  static int series(const std::vector<planche>& ps) {
    int n = 0;
    for (size_t i = 0; i < ps.size(); ++i)
      if (i == 0 || ps[i].numero != ps[i - 1].numero + 1) ++n;
    return n;
  }

  photo prendrePhoto() {
    photo ph;
    const std::string chemin = (dossier / "photo.bin").string();
    const int fd = open(chemin.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    donnees().profils.SaveToFile(fd);
    close(fd);
    std::ifstream f(chemin, std::ios::binary);
    ph.profils.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    std::vector<std::string> lignes;
    for (const repere& r : reperes())
      lignes.push_back(r.texte ? "T " + format("%.6f", r.distance) + " " + r.chaine
                               : "L " + format("%.6f", r.distance) + " " + format("%.4f", r.milieu.x) + " " +
                                     format("%.4f", r.milieu.y));
    std::sort(lignes.begin(), lignes.end());
    for (const planche& p : planches()) {
      lignes.push_back("P " + std::to_string(p.numero));
      for (const std::string& e : p.entetes) lignes.push_back("  " + e);
    }
    for (const std::string& l : lignes) ph.dessin += l + "\n";
    return ph;
  }

  // The invariants of the study after a step.
  void verifier() {
    profilTravail* p = profil();
    if (p == nullptr) return defaut("plus de profil en cours");
    const listePointsCotes& st = p->getPointsCotes();
    // Labels unique ("*": a station placed and not numbered yet).
    std::map<std::string, double> porteurs;
    for (const pointCote& s : st.points) {
      const std::string l = s.getLibelle().GetString();
      if (l.empty() || l == "*") continue;
      if (porteurs.count(l))
        return defaut("libellé « " + l + " » porté par les points cotés " + format("%.4f", porteurs[l]) + " et " +
                      format("%.4f", s.distance));
      porteurs[l] = s.distance;
    }
    verifierPointsCles(*p);
    verifierReperes(*p);
    const std::vector<planche> ps = planches();
    if (series(ps) > 1) defaut(std::to_string(series(ps)) + " séries de planches du profil dans le dessin");
    // Computed sections either current, and then those of the stations, or out of date.
    const ensemblePtravCalcules& ens = etude(*p).getPtravCalcules();
    const listePtrav* liste = ens.getListe(0);
    if (liste != nullptr && liste->nbElements() > 0 &&
        !calculsPerimes(*p, &donnees().typesPtrav, &donnees().modeles)) {
      bool memes = liste->nbElements() == st.nombre();
      for (int i = 0; memes && i < st.nombre(); ++i)
        memes = liste->getElement(i) != nullptr && std::fabs(liste->getElement(i)->pk - st.getAt(i).distance) < 1e-6;
      if (!memes) defaut("profils en travers calculés dits à jour, mais pas aux points cotés du profil");
    }
  }
  // A station named after a curve is at that curve's point, with its number.
  void verifierPointsCles(const profilTravail& p) {
    const parametresNumerotation& n = p.getPointsCotes().params;
    if (n.numerotationSequentielle == 0 || n.arcsSepares == 0) return;
    const std::string P = parametresNumerotation::lirePrefixe(n.prefixeGeneral).GetString();
    struct cle {
      double d;
      int genre;
      std::string nom;
    };
    std::vector<cle> cles;
    double s = 0.0;
    int arc = n.numeroPremierArc - 1, clo = n.numeroPremiereClothoide - 1;
    const auto prefixe = [&](const char (&champ)[10]) { return P + parametresNumerotation::lirePrefixe(champ).GetString(); };
    for (int i = 0; i < p.getTrace().nbElements(); ++i) {
      const elementAxePlan& e = *p.getTrace().getElement(i);
      const double len = e.longueur();
      if (e.getType() == ELEM_ARC) {
        ++arc;
        cles.push_back({s, kGenreDebutArc, prefixe(n.prefixeDebutArc) + std::to_string(arc)});
        cles.push_back({s + len / 2, kGenreMilieuArc, prefixe(n.prefixeMilieuArc) + std::to_string(arc)});
        cles.push_back({s + len, kGenreFinArc, prefixe(n.prefixeFinArc) + std::to_string(arc)});
      } else if (e.getType() == ELEM_CLOTHOIDE) {
        ++clo;
        cles.push_back({s, kGenreDebutClothoide, prefixe(n.prefixeDebutClothoide) + std::to_string(clo)});
        cles.push_back({s + len, kGenreFinClothoide, prefixe(n.prefixeFinClothoide) + std::to_string(clo)});
      }
      s += len;
    }
    for (const pointCote& st : p.getPointsCotes().points) {
      const std::string l = st.getLibelle().GetString();
      if (st.libelleManuel == 1 || l == "*") continue;
      std::set<std::string> parties;
      std::stringstream flux(l);
      for (std::string partie; std::getline(flux, partie, '-');) parties.insert(partie);
      for (int bit : {kGenreDebutArc, kGenreMilieuArc, kGenreFinArc, kGenreDebutClothoide, kGenreFinClothoide}) {
        if ((st.genre & bit) == 0) continue;
        const auto c = std::find_if(cles.begin(), cles.end(),
                                    [&](const cle& k) { return k.genre == bit && std::fabs(k.d - st.distance) < 1e-3; });
        if (c == cles.end())
          return defaut("point coté " + format("%.4f", st.distance) + " « " + l +
                        " » : point clé d'une courbe que le tracé n'a pas à cette distance");
        if (!parties.count(c->nom))
          return defaut("point coté " + format("%.4f", st.distance) + " « " + l + " » : la courbe y donne « " + c->nom +
                        " »");
      }
    }
  }
  // One marker per station at its place, one text per labelled station with its label, nothing
  // else (a profile may have none drawn).
  void verifierReperes(const profilTravail& p) {
    const std::vector<repere> rs = reperes();
    if (rs.empty()) return;
    const listePointsCotes& st = p.getPointsCotes();
    std::vector<int> lignes(st.nombre(), 0), textes(st.nombre(), 0);
    for (const repere& r : rs) {
      int i = 0;
      if (!st.chercher(&i, r.distance))
        return defaut("repère en plan à " + format("%.4f", r.distance) + " sans point coté");
      if (r.texte) {
        if (r.chaine != st.getAt(i).getLibelle().GetString())
          return defaut("repère « " + r.chaine + " » du point coté " + format("%.4f", r.distance) + " libellé « " +
                        st.getAt(i).getLibelle().GetString() + " »");
        ++textes[i];
        continue;
      }
      AcGePoint3d point;
      double direction = 0.0;
      if (!p.getTrace().pointEtAngleAPk(r.distance, point, direction) ||
          std::hypot(point.x - r.milieu.x, point.y - r.milieu.y) > 1e-3)
        return defaut("repère du point coté " + format("%.4f", r.distance) + " hors de sa place sur le tracé");
      ++lignes[i];
    }
    for (int i = 0; i < st.nombre(); ++i)
      if (lignes[i] != 1 || textes[i] > 1)
        return defaut(std::to_string(lignes[i]) + " repère(s) et " + std::to_string(textes[i]) +
                      " texte(s) pour le point coté " + format("%.4f", st.getAt(i).distance));
  }

  // What a step removed of the design line or the road design must be named by it.
  void verifierNomme(double finProjet, int affectations, int jeux) {
    const profilTravail* p = profil();
    if (p == nullptr) return;
    double debut = 0.0, fin = 0.0;
    const bool projet = p->getElevationProjet()->etendue(&debut, &fin);
    if (finProjet > 0.0 && (!projet || fin < finProjet - 1e-6) && sortie.find("igne projet") == std::string::npos)
      defaut("ligne projet réduite (de " + format("%.3f", finProjet) + " à " + format("%.3f", projet ? fin : 0.0) +
             ") sans un mot");
    const etudePtrav& e = etude(*p);
    if ((e.getAffectations().nbAffect() < affectations || e.getParamsVoirie().GetSize() < jeux) &&
        sortie.find("ffectation") == std::string::npos)
      defaut("affectation ou jeux de paramètres route supprimés sans un mot");
  }

  zr::test::HostSession host;
  zr::test::DossierTemporaire dossier{"zretat"};
  // The study now, before each step UNDO can take back, and what REDO brings back.
  photo courante;
  std::vector<photo> avant, apres;
  int etapesAjoutees = 0;
  std::string traceA, traceB, vue;
  std::vector<std::string> projets;
  int idProfil = 0;
  std::vector<pas> journal;
  std::string sortie;
  std::string echec;
  std::mt19937 alea;
};

// The commands of the README's table, each run by its driver with answers drawn from the seed.
// A driver runs one step (or none when the study does not allow it: false) and checks what that
// command itself promises.
class SequenceEtude : public EtatEtudeRoute, public ::testing::WithParamInterface<int> {
 protected:
  double hasard(double a, double b) { return std::uniform_real_distribution<double>(a, b)(alea); }
  int entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); }
  template <class T>
  const T& parmi(const std::vector<T>& v) {
    return v[static_cast<size_t>(entier(0, static_cast<int>(v.size()) - 1))];
  }
  // A part of the profile as its record writes it.
  template <class T>
  std::string octets(const T& partie) {
    const std::string chemin = (dossier / "partie.bin").string();
    const int fd = open(chemin.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    partie.SaveToFile(fd);
    close(fd);
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::string conception(const profilTravail& p) {
    const etudePtrav& e = etude(p);
    std::string jeux;
    for (int i = 0; i < e.getParamsVoirie().GetSize(); ++i)
      jeux.append(reinterpret_cast<const char*>(&e.getParamsVoirie()[i]), sizeof(paramsPtravRoute));
    return octets(p.getPointsCotes()) + octets(*p.getElevationProjet()) + octets(e.getAffectations()) + jeux;
  }
  etatDessin etat() {
    etatDessin e;
    e.profil = profil();
    const modeleTerrain* courant = donnees().modeles.getModele(donnees().modeles.indiceCourant);
    e.terrainTriangule = courant != nullptr && courant->tin().nbTriangles() > 0;
    e.nbModelesTypes = donnees().typesPtrav.GetSize();
    e.types = &donnees().typesPtrav;
    e.modeles = &donnees().modeles;
    return e;
  }
  std::string point(double d) {
    AcGePoint3d pt;
    profil()->getTrace().pointAPk(d, pt);
    return format("%.6f", pt.x) + "," + format("%.6f", pt.y);
  }

  bool defProfil() {
    profilTravail& p = *profil();
    const double premier = p.getTrace().getElement(0)->longueur();
    switch (entier(0, 2)) {
      case 0: {
        const std::string avant = conception(p);
        jouer({"DEFPROFIL", {"Non", "Quitter"}});
        if (conception(*profil()) != avant) defaut("DEFPROFIL sans changer le tracé a changé son étude");
        return true;
      }
      case 1:
        jouer({"DEFPROFIL", {"Oui", std::fabs(premier - 80.0) < 1e-6 ? traceB : traceA, "Quitter"}});
        return true;
      default: {
        const int n = p.getTrace().nbElements();
        if (n < 3) return false;
        const double L = p.longueur();
        jouer({"DEFPROFIL", {"Non", "Supprimer", point(L - p.getTrace().getElement(n - 1)->longueur() / 2), "Quitter"}});
        return true;
      }
    }
  }
  bool planGrep() {
    const profilTravail& p = *profil();
    const double origine = p.getPointsCotes().params.origine;
    std::vector<repere> textes, lignes;
    for (const repere& r : reperes()) (r.texte ? textes : lignes).push_back(r);
    const int choix = entier(0, 2);
    if (choix == 1 && !textes.empty()) {
      // A key point's label half the time.
      std::vector<repere> cles;
      for (const repere& r : textes) {
        int i = 0;
        if (p.getPointsCotes().chercher(&i, r.distance) && (p.getPointsCotes().getAt(i).genre & 0x1b8) != 0)
          cles.push_back(r);
      }
      const repere& r = !cles.empty() && entier(0, 1) == 0 ? parmi(cles) : parmi(textes);
      int plus = 0;
      for (const pointCote& s : p.getPointsCotes().points) plus = std::max(plus, std::atoi(s.getLibelle().GetString()));
      const std::string libelle =
          parmi(std::vector<std::string>{".", "X" + std::to_string(entier(1, 9)), std::to_string(plus + entier(1, 3))});
      jouer({"PLANGREP", {"Edite", poignee(r.id), libelle, "Fin"}});
    } else if (choix == 2 && !lignes.empty()) {
      jouer({"PLANGREP", {"Supprimer", poignee(parmi(lignes).id), "Fin"}});
    } else {
      jouer({"PLANGREP", {"Distance", format("%.2f", origine + hasard(1.0, p.longueur() - 1.0)), "Fin"}});
    }
    return true;
  }
  bool gPrvPlong() {
    const marqueProfil m = marqueDe(vue);
    jouer({"GPRVPLONG", {vue, format("%.3f", m.point.x + hasard(1.0, profil()->longueur() - 1.0)) + "," +
                                   format("%.3f", m.point.y + 5.0), "Fin"}});
    return true;
  }
  bool affPtravType() {
    const affectationsPtrav& a = etude(*profil()).getAffectations();
    const double pk = std::round(hasard(5.0, profil()->longueur() - 5.0));
    for (int i = 0; i < a.nbAffect(); ++i)
      if (std::fabs(a.getAt(i)->getPk() - pk) < 0.5) return false;
    jouer({"AFFPTRAVTYPE", {"Distance", format("%.1f", pk), "dlg ok", "Fin"}});
    return true;
  }
  bool calculer() {
    if (!etapesManquantes(0x735, etat()).empty()) return false;
    jouer({"CALCULER", {"", ""}});
    return true;
  }
  bool dessTous() {
    profilTravail& p = *profil();
    // Half the time the sections are computed first, when they can be: sheets drawn again and
    // again, wherever they go.
    if (!etapesManquantes(0x7f5, etat()).empty() && etapesManquantes(0x735, etat()).empty() && entier(0, 1) == 0)
      jouer({"CALCULER", {"", ""}});
    if (!etapesManquantes(0x7f5, etat()).empty()) {
      const bool perimes = calculsPerimes(p, &donnees().typesPtrav, &donnees().modeles);
      const size_t alertes = host.alerts().size();
      jouer({"DESSTOUS", {}});
      if (perimes && (host.alerts().size() == alertes || host.alerts().back().find("Calculs périmés") == std::string::npos))
        defaut("DESSTOUS sur des calculs périmés ne les a pas refusés");
      return true;
    }
    jouer({"DESSTOUS", {parmi(std::vector<std::string>{"-600,-400", "-600,-1400", "1500,-400"}), "3", "1", "1", "0.5"}});
    const std::vector<planche> ps = planches();
    const ensemblePtravCalcules& ens = etude(*profil()).getPtravCalcules();
    if (series(ps) != 1 || static_cast<int>(ps.size()) != ens.nbProfils())
      defaut("DESSTOUS : " + std::to_string(ps.size()) + " planche(s) en " + std::to_string(series(ps)) +
             " série(s) pour " + std::to_string(ens.nbProfils()) + " profil(s) en travers");
    return true;
  }
  // The project saved (SavePrj, which changes nothing), or read back when it was.
  bool loadPrj() {
    const std::string chemin = (dossier / "etude.dat").string();
    if (!projetEnregistre || entier(0, 1) == 0) {
      jouer({"SAVEPRJ", projetEnregistre ? std::vector<std::string>{chemin, "oui"} : std::vector<std::string>{chemin}});
      projetEnregistre = true;
      return true;
    }
    jouer({"LOADPRJ", {chemin}});
    return true;
  }
  bool triangulFxyz() {
    terrainModifie = !terrainModifie;
    jouer({"TRIANGULFXYZ", {(dossier / (terrainModifie ? "terrain2.xyz" : "terrain.xyz")).string()}});
    return true;
  }

  // The drivers by command, as the README's table names them (upper case).
  std::map<std::string, std::function<bool()>> pilotes() {
    return {
        {"DEFPROFIL", [this] { return defProfil(); }},
        {"PRELEVALTIS", [this] { return jouer({"PRELEVALTIS", {}}), true; }},
        {"FINDPTRAV",
         [this] {
           jouer({"FINDPTRAV", {parmi(std::vector<std::string>{"15", "20", "35"}),
                                parmi(std::vector<std::string>{"Exacte", "Proportionnelle", "Longueur", "Dist"})}});
           return true;
         }},
        {"RENUMPTRAV", [this] { return jouer({"RENUMPTRAV", {}}), true; }},
        {"EDITNUMEROT",
         [this] { return jouer({"EDITNUMEROT", {"dlg set 1087 " + std::to_string(entier(0, 1) * 4 + 1), "dlg ok"}}), true; }},
        {"PLANGREP", [this] { return planGrep(); }},
        {"GPRVPLONG", [this] { return gPrvPlong(); }},
        {"PLANVREP", [this] { return jouer({"PLANVREP", {}}), true; }},
        {"GETPROJET", [this] { return jouer({"GETPROJET", {vue, parmi(projets)}}), true; }},
        {"AFFPTRAVTYPE", [this] { return affPtravType(); }},
        {"SURFACES", [this] { return jouer({"SURFACES", {"dlg ok"}}), true; }},
        {"COTATIONS", [this] { return jouer({"COTATIONS", {"dlg ok"}}), true; }},
        {"CALCULER", [this] { return calculer(); }},
        {"DESSTOUS", [this] { return dessTous(); }},
        {"INVERSERAXE", [this] { return jouer({"INVERSERAXE", {}}), true; }},
        {"LOADPRJ", [this] { return loadPrj(); }},
        {"TRIANGULFXYZ", [this] { return triangulFxyz(); }},
    };
  }

  // The steps UNDO, REDO and a save with the drawing reopened, against the pictures kept.
  void annuler() {
    jouer({"UNDO", {"1"}}, false);
    neutre();
    const photo attendue = avant.back();
    avant.pop_back();
    apres.push_back(courante);
    courante = prendrePhoto();
    if (!(courante == attendue)) defaut("UNDO ne rend pas l'étude d'avant le pas\n" + difference(attendue, courante));
  }
  void refaire() {
    jouer({"REDO", {}}, false);
    neutre();
    const photo attendue = apres.back();
    apres.pop_back();
    avant.push_back(courante);
    courante = prendrePhoto();
    if (!(courante == attendue)) defaut("REDO ne rend pas l'étude d'après le pas\n" + difference(attendue, courante));
  }
  void enregistrerRouvrir() {
    const std::string chemin = (dossier / ("etude" + std::to_string(journal.size()) + ".dxf")).string();
    jouer({"SAVEAS " + chemin, {}}, false);
    jouer({"CLOSE", {}}, false);
    journal.push_back({"OPEN " + chemin, {}});
    host.openDrawing(chemin);
    neutre();
    const photo relue = prendrePhoto();
    if (!(relue == courante)) defaut("l'étude relue n'est pas celle enregistrée\n" + difference(courante, relue));
    courante = relue;
    avant.clear();
    apres.clear();
  }
  static std::string difference(const photo& a, const photo& b) {
    if (a.profils != b.profils) {
      size_t i = 0;
      while (i < a.profils.size() && i < b.profils.size() && a.profils[i] == b.profils[i]) ++i;
      const auto autour = [i](const std::string& o) {
        std::string hex;
        char octet[4];
        for (size_t k = i >= 16 ? i - 16 : 0; k < std::min(o.size(), i + 16); ++k) {
          std::snprintf(octet, sizeof octet, "%02x ", static_cast<unsigned char>(o[k]));
          hex += octet;
        }
        return hex;
      };
      return "(enregistrement des profils différent à l'octet " + std::to_string(i) + " de " +
             std::to_string(a.profils.size()) + " et " + std::to_string(b.profils.size()) + " : " + autour(a.profils) +
             "/ " + autour(b.profils) + ")";
    }
    return "--- attendu ---\n" + a.dessin + "--- trouvé ---\n" + b.dessin;
  }

  std::string script() const {
    std::string s;
    for (const pas& p : journal) {
      s += p.commande + "\n";
      for (const std::string& r : p.reponses) s += r + "\n";
    }
    return s;
  }

  bool projetEnregistre = false;
  bool terrainModifie = false;
};

// The commands of the README's table "Commands that change the road study".
std::set<std::string> commandesDuTableau() {
  std::ifstream f(std::string(ZR_SOURCE_DIR) + "/VREL14/Ptrav/README.md");
  std::set<std::string> noms;
  bool dedans = false;
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.rfind("## ", 0) == 0) dedans = ligne == "## Commands that change the road study";
    if (!dedans || ligne.rfind("| `", 0) != 0) continue;
    const std::string cellule = ligne.substr(1, ligne.find('|', 1) - 1);
    for (size_t a = cellule.find('`'); a != std::string::npos; a = cellule.find('`', cellule.find('`', a + 1) + 1)) {
      std::string nom = cellule.substr(a + 1, cellule.find('`', a + 1) - a - 1);
      std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::toupper(c); });
      noms.insert(nom);
    }
  }
  return noms;
}

// The table's commands that the sequences do not draw, and why.
const std::map<std::string, const char*> kHorsSequences = {
    {"CREERPROFIL", "makes the study each sequence starts from"},
    {"AXEMNTSUPP", "needs a second terrain model"},
    {"PL_TRANSFERTDATA", "needs a profile sheet of the profile drawing plug-in"},
    {"DESSSERIE", "draws as DESSTOUS does, over fewer stations"},
    {"DESS1", "draws as DESSTOUS does, one station"},
    {"DLGPROFILS", "deletes profiles other than the current one, which the sequences have none of"},
};

TEST_P(SequenceEtude, KeepsTheStudy) {
  std::map<std::string, std::function<bool()>> p = pilotes();
  // The drivers are the table's commands, those of UNDO, REDO and the save apart.
  std::set<std::string> pilotees;
  for (const auto& [nom, f] : p) pilotees.insert(nom);
  for (const std::string nom : {"UNDO", "REDO", "SAVE"}) pilotees.insert(nom);
  for (const auto& [nom, pourquoi] : kHorsSequences) pilotees.insert(nom);
  ASSERT_EQ(commandesDuTableau(), pilotees);

  const int graine = GetParam();
  alea.seed(static_cast<unsigned>(graine));
  preparer();
  ASSERT_TRUE(echec.empty()) << echec;
  verifier();
  ASSERT_TRUE(echec.empty()) << "étude de départ : " << echec;
  // UNDO takes back the sequence's steps, not the making of the study.
  courante = prendrePhoto();
  avant.clear();
  apres.clear();
  std::vector<std::string> noms;
  for (const auto& [nom, f] : p) noms.push_back(nom);
  const int n = nombreEnvironnement("ZR_ETAT_ETUDE_PAS", 40);
  for (int k = 0; k < n && echec.empty(); ++k) {
    const int tirage = entier(0, 19);
    if (tirage == 0 && !avant.empty()) {
      annuler();
    } else if (tirage == 1 && !apres.empty()) {
      refaire();
    } else if (tirage == 2) {
      enregistrerRouvrir();
    } else {
      const profilTravail& pr = *profil();
      double debut = 0.0, fin = 0.0;
      const double finProjet = pr.getElevationProjet()->etendue(&debut, &fin) ? fin : 0.0;
      const int affectations = etude(pr).getAffectations().nbAffect();
      const int jeux = etude(pr).getParamsVoirie().GetSize();
      const int ajoutees = etapesAjoutees;
      const std::string nom = parmi(noms);
      if (!p[nom]()) continue;
      if (nom != "LOADPRJ") verifierNomme(finProjet, affectations, jeux);
      verifier();
      // UNDO then REDO at once, a quarter of the time.
      if (echec.empty() && etapesAjoutees != ajoutees && entier(0, 3) == 0) {
        annuler();
        if (echec.empty()) refaire();
      }
    }
    if (echec.empty()) verifier();
  }
  if (std::getenv("ZR_ETAT_ETUDE_JOURNAL") != nullptr) std::printf("--- graine %d ---\n%s", graine, script().c_str());
  EXPECT_TRUE(echec.empty()) << "graine " << graine << ", pas " << journal.size() << " : " << echec
                             << "\n--- la séquence (ZR_ETAT_ETUDE_GRAINE=" << graine
                             << " ZR_ETAT_ETUDE_SEQUENCES=1 la rejoue) ---\n"
                             << script();
}

INSTANTIATE_TEST_SUITE_P(Graines, SequenceEtude,
                         ::testing::Range(nombreEnvironnement("ZR_ETAT_ETUDE_GRAINE", 1),
                                          nombreEnvironnement("ZR_ETAT_ETUDE_GRAINE", 1) +
                                              nombreEnvironnement("ZR_ETAT_ETUDE_SEQUENCES", 4)));

}  // namespace etatEtude
}  // namespace
