// Drawing entities made from a terrain model: a regular polygon mesh sampled over a rectangle
// (C:Tn3DMaille), a polyface mesh of the triangles with side walls and base (C:3DTRITN), and one
// 3D face per visible triangle (C:TN3DFACES).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "db/acdb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/hostcommands.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "maillagePface.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// Most cells of the regular mesh in each direction: with its border rows, 256 vertices.
constexpr int kMaxCellules = 253;
// The longest layer name a drawing holds.
constexpr int kLongueurNomCalque = 255;

// A real answer with a default: RTNORM with the value (Enter gives the default), or the host's
// status of a cancel. Values below `minimum` are asked again.
int demanderReel(const char* invite, double defaut, double minimum, double* valeur) {
  for (;;) {
    double lu = 0;
    const int r = acedGetReal(invite, &lu);
    if (r == RTNONE) {
      *valeur = defaut;
      return RTNORM;
    }
    if (r != RTNORM) return r;
    if (lu >= minimum) {
      *valeur = lu;
      return RTNORM;
    }
  }
}

// Sets two system variables for the time of a command and puts back their former values when it
// ends, whichever way it ends.
class variablesCommande {
 public:
  variablesCommande() {
    acedGetVar("CMDECHO", &echo_);
    acedGetVar("CECOLOR", &couleur_);
    resbuf zero{};
    zero.restype = RTSHORT;
    zero.resval.rint = 0;
    acedSetVar("CMDECHO", &zero);
    resbuf parCalque{};
    parCalque.restype = RTSHORT;
    parCalque.resval.rint = 256;
    acedSetVar("CECOLOR", &parCalque);
  }
  ~variablesCommande() {
    acedSetVar("CMDECHO", &echo_);
    acedSetVar("CECOLOR", &couleur_);
    if (couleur_.restype == RTSTR) std::free(couleur_.resval.rstring);
  }
  variablesCommande(const variablesCommande&) = delete;
  variablesCommande& operator=(const variablesCommande&) = delete;

 private:
  resbuf echo_{};
  resbuf couleur_{};
};

// The mesh through the host's PFACE command (vertex numbers sent as 16-bit integers).
bool pfaceParCommande(const std::vector<AcGePoint3d>& points, const std::vector<facePface>& faces) {
  if (acedCommand(RTSTR, "_.PFACE", 0) != RTNORM) return false;
  for (const AcGePoint3d& p : points) {
    const ads_point pt = {p.x, p.y, p.z};
    if (acedCommand(RT3DPOINT, pt, 0) != RTNORM) return false;
  }
  if (acedCommand(RTSTR, "", 0) != RTNORM) return false;
  for (const facePface& f : faces) {
    int r = f[3] == 0 ? acedCommand(RTSHORT, f[0], RTSHORT, f[1], RTSHORT, f[2], RTSTR, "", 0)
                      : acedCommand(RTSHORT, f[0], RTSHORT, f[1], RTSHORT, f[2], RTSHORT, f[3], RTSTR, "", 0);
    if (r != RTNORM) return false;
  }
  return acedCommand(RTSTR, "", 0) == RTNORM;
}

// The terrain mesh of C:3DTRITN face by face: the triangles (their tops), a wall under each
// border edge from the tops down to z 0, then the base on the box's corners. Vertex numbers
// follow the model's: the top of vertex v is v + 1 (0, none, for a vertex of no triangle), its
// base n + v + 1, the corners 2n + 1 to 2n + 4. Pieces number their own vertices in the order
// they take them, so that these numbers are never held for the whole model. The triangles are
// read a few ahead and their corners asked for from memory then: the vertices lie in the order
// of the survey, so the corners of neighbouring triangles lie far apart, and a large model's
// vertices are read from memory one by one, in turn, otherwise.
class sourceMnt : public sourcePface {
 public:
  sourceMnt(const mntTriangles& tin, double reference, double facteur)
      : tin_(tin),
        n_(tin.nbSommets()),
        reference_(reference),
        facteur_(facteur),
        dansUnTriangle_(static_cast<size_t>(tin.nbSommets()), false) {
    for (int t = 0; t < tin.nbTriangles(); ++t) {
      int s[3];
      tin.sommetsTriangle(t, s);
      for (int v : s) dansUnTriangle_[static_cast<size_t>(v)] = true;
    }
  }
  int nbSommets() const override { return 2 * n_ + 4; }
  bool faceSuivante(facePface& face) override {
    if (triangle_ < tin_.nbTriangles()) {
      for (; avance_ < tin_.nbTriangles() && avance_ < triangle_ + kAvance; ++avance_) {
        int s[3];
        tin_.sommetsTriangle(avance_, s);
        for (int v : s) {
          const char* p = reinterpret_cast<const char*>(&tin_.sommet(v));
          __builtin_prefetch(p);
          __builtin_prefetch(p + sizeof(sommetMnt) - 1);
        }
        anneau_[static_cast<size_t>(avance_ % kAvance)] = {s[0] + 1, s[1] + 1, s[2] + 1, 0};
      }
      face = anneau_[static_cast<size_t>(triangle_++ % kAvance)];
      return true;
    }
    while (segment_ < tin_.nbSegments() && !tin_.estBord(segment_)) ++segment_;
    if (segment_ < tin_.nbSegments()) {
      const int a = tin_.segment(segment_).p1, b = tin_.segment(segment_).p2;
      ++segment_;
      face = {haut(a), haut(b), n_ + b + 1, n_ + a + 1};
      return true;
    }
    if (fondDonne_) return false;
    fondDonne_ = true;
    face = {2 * n_ + 1, 2 * n_ + 2, 2 * n_ + 3, 2 * n_ + 4};
    return true;
  }
  AcGePoint3d point(int numero) const override {
    if (numero > 2 * n_) {
      const int coin = numero - 2 * n_ - 1;
      return AcGePoint3d(coin == 0 || coin == 3 ? tin_.xmin() : tin_.xmax(), coin < 2 ? tin_.ymin() : tin_.ymax(), 0.0);
    }
    const bool dessus = numero <= n_;
    double p[3];
    tin_.coord(dessus ? numero - 1 : numero - n_ - 1, p);
    return AcGePoint3d(p[0], p[1], dessus ? (p[2] - reference_) * facteur_ : 0.0);
  }

 private:
  int haut(int v) const { return dansUnTriangle_[static_cast<size_t>(v)] ? v + 1 : 0; }
  const mntTriangles& tin_;
  int n_;
  double reference_, facteur_;
  std::vector<bool> dansUnTriangle_;
  // The triangles read ahead (avance_: the next one to read), their faces by rank modulo kAvance.
  static constexpr int kAvance = 16;
  std::array<facePface, kAvance> anneau_{};
  int triangle_ = 0, avance_ = 0, segment_ = 0;
  bool fondDonne_ = false;
};

}  // namespace

void genererMaillage(modeleTerrain& mnt) {
  ads_point c1, c2;
  if (acedGetPoint(nullptr, "\nCoin 1:", c1) != RTNORM) return;
  if (acedGetCorner(c1, "\nCoin 2:", c2) != RTNORM) return;
  const double dx = std::fabs(c2[0] - c1[0]), dy = std::fabs(c2[1] - c1[1]);
  if (!(dx > toleranceMnt) || !(dy > toleranceMnt)) {
    acutPrintf("\nLe rectangle n'a pas de surface.");
    return;
  }
  double pasX = 0, pasY = 0;
  char invite[160];
  std::snprintf(invite, sizeof invite, "\nPas de la grille sur X (min=%12.6f) <%12.6f>", dx / kMaxCellules, dx / 100);
  if (demanderReel(invite, dx / 100, dx / kMaxCellules, &pasX) != RTNORM) return;
  std::snprintf(invite, sizeof invite, "\nPas de la grille sur Y (min=%12.6f) <%12.6f>", dy / kMaxCellules, dy / 100);
  if (demanderReel(invite, dy / 100, dy / kMaxCellules, &pasY) != RTNORM) return;
  auto cellules = [](double etendue, double pas) {
    const double n = std::trunc(etendue / pas);
    if (n < 2) return 4;
    return n > kMaxCellules ? kMaxCellules : static_cast<int>(n);
  };
  const int nx = cellules(dx, pasX), ny = cellules(dy, pasY);
  pasX = dx / nx;
  pasY = dy / ny;
  const double x0 = std::min(c1[0], c2[0]), y0 = std::min(c1[1], c2[1]);

  std::vector<double> altitudes;
  altitudes.reserve(static_cast<size_t>((nx + 1) * (ny + 1)));
  double plusBasse = 1e36, plusHaute = -1e36;
  for (int i = 0; i <= nx; ++i) {
    acutPrintf("\rPatientez Generation Ligne %4d sur %4d (%5.2f%%)", i, nx, 100.0 * i / nx);
    for (int j = 0; j <= ny; ++j) {
      if (acedUsrBrk()) return;
      double p[3] = {x0 + i * pasX, y0 + j * pasY, 0.0};
      double z = 1e36;
      if (mnt.modifierTin().calculerAltitude(p)) {
        z = p[2];
        plusBasse = std::min(plusBasse, z);
        plusHaute = std::max(plusHaute, z);
      }
      altitudes.push_back(z);
    }
  }
  if (plusBasse >= 1e35) {
    acutPrintf("\nVerifiez votre triangulation !!!");
    return;
  }
  double reference = std::floor(plusBasse - 1);
  std::snprintf(invite, sizeof invite, "\nAltitude de reference <%13.4f>:", reference);
  double lu = 0;
  int r = acedGetReal(invite, &lu);
  if (r == RTNORM)
    reference = lu;
  else if (r != RTNONE)
    return;
  double facteur = 2.5;
  r = acedGetReal("\nFacteur d'echelle verticale <2.5>:", &lu);
  if (r == RTNORM)
    facteur = lu;
  else if (r != RTNONE)
    return;

  const int m = nx + 3, n = ny + 3;
  AcGePoint3dArray points;
  for (int c = 0; c < m; ++c) {
    for (int l = 0; l < n; ++l) {
      const double x = x0 + (c - 1) * pasX, y = y0 + (l - 1) * pasY;
      double z = 0.0;
      if (c > 0 && c < m - 1 && l > 0 && l < n - 1) {
        const double a = altitudes[static_cast<size_t>((c - 1) * (ny + 1) + (l - 1))];
        if (a <= 1e34) z = (a - reference) * facteur;
      }
      points.append(AcGePoint3d(x, y, z));
    }
  }
  auto* maillage = new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<int16_t>(m), static_cast<int16_t>(n), points,
                                       false, false);
  maillage->setDatabaseDefaults();
  if (addToModelSpace(maillage) != Acad::eOk) {
    delete maillage;
    acutPrintf("\n ** Erreur mémoire **");
  }
}

void dessinerPface(modeleTerrain& mnt) {
  if (mnt.tin().nbSommets() <= 0) return;
  variablesCommande variables;

  // A layer name holds 255 characters: the answer is read one further to tell a longer one.
  char calque[kLongueurNomCalque + 1] = "";
  for (;;) {
    char lu[kLongueurNomCalque + 2] = "";
    if (acedGetString(0, "\nNom du layer ou mettre la PMESH:<PMESH>", lu, sizeof lu) != RTNORM) return;
    if (std::strlen(lu) > kLongueurNomCalque) {
      acutPrintf("\nNom de layer trop long : %d caractères au plus.", kLongueurNomCalque);
      continue;
    }
    std::strcpy(calque, lu[0] == '\0' ? "PMESH" : lu);
    if (acdbSNValid(calque, 0)) break;
  }
  char invite[96];
  std::snprintf(invite, sizeof invite, "\nZ de reference:<%8.3f>", mnt.tin().zmin() - 1);
  double reference = 0, facteur = 0;
  // The heights drawn are (z - reference) * factor, from zmin to zmax: each must be a number.
  auto hauteursFinies = [&mnt](double ref, double f) {
    return std::isfinite((mnt.tin().zmin() - ref) * f) && std::isfinite((mnt.tin().zmax() - ref) * f);
  };
  for (;;) {
    const int r = demanderReel(invite, mnt.tin().zmin() - 1, -1e300, &reference);
    if (r == RTNORM) break;
    if (r == RTCAN) return;
  }
  for (;;) {
    const int r = demanderReel("\nFacteur d'echelle des Z <2.0>", 2.0, -1e300, &facteur);
    if (r == RTCAN) return;
    if (r != RTNORM) continue;
    if (hauteursFinies(reference, facteur)) break;
    acutPrintf("\nAvec ce facteur, les Z sortiraient de l'étendue des nombres.");
  }
  // LAYER Make leaves the mesh's layer current: what the person draws next goes there, so it is said.
  std::string calqueAvant;
  resbuf courant{};
  if (acedGetVar("CLAYER", &courant) == RTNORM && courant.restype == RTSTR && courant.resval.rstring != nullptr) {
    calqueAvant = courant.resval.rstring;
    std::free(courant.resval.rstring);
  }
  acedCommand(RTSTR, "_.LAYER", RTSTR, "_Make", RTSTR, calque, RTSTR, "_ON", RTSTR, calque, RTSTR, "_THAW", RTSTR,
              calque, RTSTR, "_UNLOCK", RTSTR, calque, RTSTR, "", 0);
  if (strcasecmp(calqueAvant.c_str(), calque) != 0)
    acutPrintf("\nCalque courant : %s (il était %s) : ce qui sera dessiné ensuite y ira.", calque, calqueAvant.c_str());

  const mntTriangles& tin = mnt.tin();
  int bords = 0;
  for (int e = 0; e < tin.nbSegments(); ++e) bords += tin.estBord(e) ? 1 : 0;
  const int nbFaces = tin.nbTriangles() + bords + 1;
  // What the mesh holds beside the triangles: a wall under each border edge, from the heights
  // above the reference down to z 0, and the base.
  const auto direFaces = [&] {
    acutPrintf(
        "\nMaillage sur le calque %s : %d face(s) des triangles, %d face(s) de bordure (du bord du modèle "
        "jusqu'à Z 0, le Z de référence %.3f) et 1 face de fond.",
        calque, tin.nbTriangles(), bords, reference);
  };
  int morceaux = 0;
  if (nbFaces <= kMaxFacesPface) {
    // Vertices numbered from 1 in the order they are sent: the tops, the bases of the border
    // edges' ends, then the four corners of the box at z 0.
    std::vector<AcGePoint3d> points;
    std::vector<int> haut(static_cast<size_t>(tin.nbSommets()), 0), bas(static_cast<size_t>(tin.nbSommets()), 0);
    for (int t = 0; t < tin.nbTriangles(); ++t) {
      int s[3];
      tin.sommetsTriangle(t, s);
      for (int v : s) {
        if (haut[static_cast<size_t>(v)] != 0) continue;
        double p[3];
        tin.coord(v, p);
        points.emplace_back(p[0], p[1], (p[2] - reference) * facteur);
        haut[static_cast<size_t>(v)] = static_cast<int>(points.size());
      }
    }
    for (int e = 0; e < tin.nbSegments(); ++e) {
      if (!tin.estBord(e)) continue;
      for (int v : {tin.segment(e).p1, tin.segment(e).p2}) {
        if (bas[static_cast<size_t>(v)] != 0) continue;
        double p[3];
        tin.coord(v, p);
        points.emplace_back(p[0], p[1], 0.0);
        bas[static_cast<size_t>(v)] = static_cast<int>(points.size());
      }
    }
    const int coin = static_cast<int>(points.size()) + 1;
    points.emplace_back(tin.xmin(), tin.ymin(), 0.0);
    points.emplace_back(tin.xmax(), tin.ymin(), 0.0);
    points.emplace_back(tin.xmax(), tin.ymax(), 0.0);
    points.emplace_back(tin.xmin(), tin.ymax(), 0.0);
    std::vector<facePface> faces;
    faces.reserve(static_cast<size_t>(nbFaces));
    for (int t = 0; t < tin.nbTriangles(); ++t) {
      int s[3];
      tin.sommetsTriangle(t, s);
      faces.push_back(
          {haut[static_cast<size_t>(s[0])], haut[static_cast<size_t>(s[1])], haut[static_cast<size_t>(s[2])], 0});
    }
    for (int e = 0; e < tin.nbSegments(); ++e) {
      if (!tin.estBord(e)) continue;
      const size_t a = static_cast<size_t>(tin.segment(e).p1), b = static_cast<size_t>(tin.segment(e).p2);
      faces.push_back({haut[a], haut[b], bas[b], bas[a]});
    }
    faces.push_back({coin, coin + 1, coin + 2, coin + 3});
    if (static_cast<int>(points.size()) <= kMaxSommetsPface) {
      if (!pfaceParCommande(points, faces))
        acutPrintf("\nMaillage incomplet.");
      else
        direFaces();
      return;
    }
    morceaux = ajouterPfacesEnMorceaux(points, faces, calque, kMaxSommetsPface, kMaxFacesPface);
  } else {
    // A mesh counts its vertices and its faces on 16 bits: beyond, it is built directly in
    // pieces, sent face by face rather than held whole.
    sourceMnt source(tin, reference, facteur);
    morceaux = ajouterPfacesEnMorceaux(source, calque, kMaxSommetsPface, kMaxFacesPface);
  }
  if (morceaux < 0) {
    acutPrintf("\nMaillage incomplet.");
    return;
  }
  acutPrintf("\n%d maillages de %d sommets et %d faces au plus.", morceaux, kMaxSommetsPface, kMaxFacesPface);
  direFaces();
}

void dessinerFaces3d(modeleTerrain& mnt, const AcDbObjectId* calque, AcDbObjectIdArray* ids, bool compacter) {
  AcDbObjectId idCalque;
  if (calque != nullptr)
    idCalque = *calque;
  else if (getOrCreateLayer(mnt.nom().GetString(), &idCalque, 7) != Acad::eOk)
    idCalque.setNull();
  if (compacter) compacterSommets(mnt);
  for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
    if (mnt.tin().triangle(t).visible == 0) continue;
    double pa[3], pb[3], pc[3];
    mnt.tin().coordonneesTriangle(t, pa, pb, pc);
    const AcGePoint3d a(pa[0], pa[1], pa[2]), b(pb[0], pb[1], pb[2]), c(pc[0], pc[1], pc[2]);
    auto* face = new AcDbFace(a, b, c, c, true, true, true, true);
    face->setDatabaseDefaults();
    if (!idCalque.isNull()) face->setLayer(idCalque);
    face->setColorIndex(256);
    AcDbObjectId id;
    if (addToModelSpaceGetId(face, &id) != Acad::eOk) {
      delete face;
      continue;
    }
    if (ids != nullptr) ids->append(id);
  }
}

void compacterSommets(modeleTerrain& mnt) { mnt.modifierTin().purgerSommets(); }
