// C:Triangul: the points and point blocks picked in the drawing, triangulated.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "blocInfo.h"
#include "db/entlist.h"
#include "ed/convert.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "memoire.h"
#include "Terrain/modeleTerrainDessin.h"
#include "projetsTopo.h"

namespace {

// The selection read, in hundredths, on the progress line (a terminal shows it; a script or a log
// gets nothing: a line for every ten points was megabytes of output on a large survey).
class barreProgression {
 public:
  explicit barreProgression(long total) : total_(total > 0 ? total : 1) {
    acedSetStatusBarProgressMeter("Lecture des points", 0, 100);
  }
  ~barreProgression() { acedRestoreStatusBar(); }
  barreProgression(const barreProgression&) = delete;
  barreProgression& operator=(const barreProgression&) = delete;
  void lus(long n) {
    const int centiemes = static_cast<int>(100 * static_cast<long long>(n) / total_);
    if (centiemes != affiches_) acedSetStatusBarProgressMeterPos(affiches_ = centiemes);
  }

 private:
  long total_;
  int affiches_ = -1;
};

// The number of decimals a number's text shows ("127.40": 2, "127": 0).
int decimalesAffichees(const char* texte) {
  const char* point = std::strpbrk(texte, ".,");
  if (point == nullptr) return 0;
  int n = 0;
  while (std::isdigit(static_cast<unsigned char>(point[1 + n]))) ++n;
  return n;
}

// The altitudes of the survey points, by the block that shows each: a block shows its point's
// altitude rounded to a few decimals, the point's table holds it whole.
class altitudesDesLeves {
 public:
  // The altitude of the point shown by block `id`, when the block is a point of a table of the
  // survey points in use and has an altitude there.
  bool altitude(const AcDbObjectId& id, double* z) {
    if (!lus_) lire();
    const auto it = z_.find(id);
    if (it == z_.end()) return false;
    *z = it->second;
    return true;
  }

 private:
  void lire() {
    lus_ = true;
    if (tablesPoints == nullptr) return;
    for (int t = 0; t < tablesPoints->tables.GetSize(); ++t) {
      const listePointsDuDessin* table = tablesPoints->tables[t];
      if (table == nullptr) continue;
      for (int i = 0; i < table->points.GetSize(); ++i) {
        const pointDuDessin& p = table->points.GetAt(i);
        if (!p.block.isNull() && p.Z != kSansAltitude && std::isfinite(p.Z)) z_[AcDbObjectId(p.block)] = p.Z;
      }
    }
  }
  bool lus_ = false;
  std::unordered_map<AcDbObjectId, double> z_;
};

// The altitude of a point block: its "Z" attribute read as a decimal number, whatever its length.
// When the block shows a point of a survey table and its text is that point's altitude as shown
// (rounded to the decimals of the text), the table's altitude: the text is only its display. A
// text changed by hand to another value is taken as it stands.
bool altitudeBloc(const ads_name entite, altitudesDesLeves& leves, double* z) {
  AcDbObjectId id;
  CString valeur;
  if (acdbGetObjectId(id, entite) != Acad::eOk || !getAttributeValueById(id, "Z", valeur)) return false;
  if (acdbDisToF(valeur.GetString(), 2, z) != RTNORM) return false;
  double zTable = 0.0;
  if (leves.altitude(id, &zTable)) {
    const double demiUnite = 0.5 * std::pow(10.0, -decimalesAffichees(valeur.GetString()));
    if (std::fabs(zTable - *z) <= demiUnite * (1.0 + 1e-9) + 1e-12 * std::fabs(zTable)) *z = zTable;
  }
  return true;
}

}  // namespace

int collecterPointsDessin(modeleTerrain& mnt) {
  acutPrintf("\nSelectionnez les points et les stations :");
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
  long n = 0;
  acedSSLength(ss, &n);
  if (n > 0) {
    mnt.libererTableaux();
    mnt.allouer(static_cast<int>(std::max<long>(kCapaciteModele, std::min<long>(4 * n / 5, kMaxEnregistrementsMnt))));
  }
  int pointsSansAltitude = 0;
  altitudesDesLeves leves;
  barreProgression progression(n);
  for (long i = 0; i < n; ++i) {
    progression.lus(i);
    ads_name entite;
    if (acedSSName(ss, i, entite) != RTNORM) continue;
    resbuf* liste = acdbEntGet(entite);
    const resbuf* type = findRbCode(liste, 0);
    const resbuf* position = findRbCode(liste, 10);
    if (type != nullptr && position != nullptr && type->resval.rstring != nullptr) {
      const double* p = position->resval.rpoint;
      if (std::strcmp(type->resval.rstring, "INSERT") == 0) {
        double z = 0;
        if (altitudeBloc(entite, leves, &z)) mnt.modifierTin().ajouterSommet(p[0], p[1], z);
      } else if (std::strcmp(type->resval.rstring, "POINT") == 0) {
        if (p[2] != 0.0)
          mnt.modifierTin().ajouterSommet(p[0], p[1], p[2]);
        else
          ++pointsSansAltitude;
      }
    }
    acutRelRb(liste);
  }
  acedSSFree(ss);
  if (pointsSansAltitude > 0)
    acutPrintf("\n%d points à l'altitude 0 passés (points sans altitude).", pointsSansAltitude);
  return 1;
}

void triangulerSelection(modeleTerrain& mnt) {
  if (mnt.tin().nbTriangles() > 0) {
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    if (acedGetKword("\nSupprimer triangulation actuelle  Oui/Non <Non>", reponse) != RTNORM ||
        std::strcmp(reponse, "Oui") != 0)
      return;
  }
  // The points are gathered aside, so that a cancelled selection leaves the model as it was.
  auto releve = std::make_unique<modeleTerrain>(0);
  if (!collecterPointsDessin(*releve)) return;
  // Three points make one triangle; with fewer there is none to make: the model stays as it was,
  // and that is said.
  if (releve->tin().nbSommets() < 3) {
    acutPrintf("\nTriangul : %d point(s) avec une altitude dans la sélection, il en faut 3 au moins ; le modèle « %s » "
               "reste tel qu'il était.",
               releve->tin().nbSommets(), mnt.nom().GetString());
    return;
  }
  mnt.echangerTin(*releve);
  noterModeleHorsAnnulation(mnt, "TRIANGUL");
  releve.reset();
  if (!reserverTableaux(mnt.modifierTin())) return;
  mnt.modifierTin().definirLignesCaracteristiques(mnt.tin().nbSegments());
  acutPrintf("\nNombre de points=%d", mnt.tin().nbSommets());
  acutPrintf("\nNombre de lignes caracteristiques:%d", mnt.tin().nbLignesCaracteristiques());
  mnt.modifierTin().trianguler();
  acedRedraw(nullptr, 1);
  dessinerSegments(mnt);
  acutPrintf("\nAffichage lignes de niveau.");
  dessinerCourbes(mnt);
}
