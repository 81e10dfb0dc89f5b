// The triangulation file ".TRI": the raw image of a TIN (four int32 counts N, E, C, T, then N
// vertex, E edge and T triangle records), saved and loaded on the user's request.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "compat/io.h"
#include "core/syserror.h"
#include "debugUtil.h"
#include "dialogueUtil.h"
#include "fichierRemplace.h"
#include "Terrain/calcul/sommetsEloignes.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"
#include "octetsRestants.h"

namespace {

constexpr long long kTailleEntete = 16;

// Records go through a buffer of this many bytes, and the progress line moves once per buffer.
constexpr size_t kTailleTampon = 1 << 16;

// The status-bar progress meter over a number of bytes, restored when the work ends.
class barreProgression {
 public:
  barreProgression(const char* libelle, long long total) : total_(total > 0 ? total : 1) {
    acedSetStatusBarProgressMeter(libelle, 0, 100);
  }
  ~barreProgression() { acedRestoreStatusBar(); }
  barreProgression(const barreProgression&) = delete;
  barreProgression& operator=(const barreProgression&) = delete;
  void avancer(long long octets) {
    fait_ += octets;
    acedSetStatusBarProgressMeterPos(static_cast<int>(100 * fait_ / total_));
  }

 private:
  long long total_;
  long long fait_ = 0;
};

bool ecrireTout(int fd, const void* donnees, size_t n, barreProgression& progression) {
  const auto* octets = static_cast<const unsigned char*>(donnees);
  while (n > 0) {
    const unsigned morceau = static_cast<unsigned>(n < kTailleTampon ? n : kTailleTampon);
    // A short write is followed by another: a failure ends on the write that failed, whose errno
    // says why.
    const int ecrits = _write(fd, octets, morceau);
    if (ecrits <= 0) return false;
    progression.avancer(ecrits);
    octets += ecrits;
    n -= static_cast<size_t>(ecrits);
  }
  return true;
}

bool lireTout(int fd, void* donnees, size_t n, barreProgression& progression) {
  auto* octets = static_cast<unsigned char*>(donnees);
  while (n > 0) {
    const unsigned morceau = static_cast<unsigned>(n < kTailleTampon ? n : kTailleTampon);
    if (_read(fd, octets, morceau) != static_cast<int>(morceau)) return false;
    progression.avancer(morceau);
    octets += morceau;
    n -= morceau;
  }
  return true;
}

void refuserFichier() { acutPrintf("\nMauvais fichier de triangulation"); }

}  // namespace

int ecrireFichierTri(modeleTerrain& mnt, const char* chemin, const char* question) {
  fichierRemplace fichier(chemin);
  // A file that cannot be written is a failure of the command: a script stops there, as at a
  // failed SAVE.
  if (fichier.fd() < 0) {
    zrGiveUp("\nImpossible d'ouvrir ce fichier : %s", fichier.message().c_str());
    return 0;
  }
  if (question != nullptr && !remplacementAccepte(chemin, question)) return 0;
  const int32_t entete[4] = {mnt.tin().nbSommets(), mnt.tin().nbSegments(), mnt.tin().nbLignesCaracteristiques(), mnt.tin().nbTriangles()};
  const size_t octetsSommets = sizeof(sommetMnt) * static_cast<size_t>(mnt.tin().nbSommets());
  const size_t octetsSegments = sizeof(segmentMnt) * static_cast<size_t>(mnt.tin().nbSegments());
  const size_t octetsTriangles = sizeof(triangleMnt) * static_cast<size_t>(mnt.tin().nbTriangles());
  bool ecrit;
  {
    barreProgression progression("Sauvegarde fichier triangulation",
                            kTailleEntete + static_cast<long long>(octetsSommets + octetsSegments + octetsTriangles));
    const int fd = fichier.fd();
    ecrit = ecrireTout(fd, entete, sizeof entete, progression) &&
            ecrireTout(fd, mnt.tin().sommets().data(), octetsSommets, progression) &&
            ecrireTout(fd, mnt.tin().segments().data(), octetsSegments, progression) &&
            ecrireTout(fd, mnt.tin().triangles().data(), octetsTriangles, progression);
  }
  if (!ecrit) fichier.echecEcriture();
  if (!fichier.valider(ecrit)) {
    zrGiveUp("\nFichier de triangulation %s non écrit (%s) : il n'a pas été modifié.", chemin,
                  fichier.message().c_str());
    return 0;
  }
  return 1;
}

int lireFichierTri(modeleTerrain& mnt, const char* chemin) {
  const int fd = _open(chemin, _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    // A folder or a named pipe is said as what it is (and never waited on).
    if (errno == ENOENT) acutPrintf("\nfichier introuvable");
    else acutPrintf("\nfichier illisible : %s", zr::systemErrorText(errno).c_str());
    return 0;
  }
  // The counts must fit the arrays of their vertex count and announce exactly the file's size
  // before anything is allocated or read.
  int32_t entete[4] = {0, 0, 0, 0};
  // Just opened: what is left is the whole file (-1, which no header matches, when it cannot seek).
  const long long taille = octetsRestants(fd);
  const bool enteteLu = _read(fd, entete, sizeof entete) == static_cast<int>(sizeof entete);
  const long long n = entete[0], e = entete[1], c = entete[2], t = entete[3];
  const bool comptesValides = enteteLu && n >= 0 && e >= 0 && c >= 0 && t >= 0 && n <= kMaxEnregistrementsMnt - 25 &&
                              e <= 3 * (n + 25) + 50 && t <= 2 * (n + 25) + 50 && c <= e &&
                              taille == kTailleEntete + 26 * n + 18 * e + 13 * t;
  if (!comptesValides) {
    _close(fd);
    refuserFichier();
    return 0;
  }
  auto lu = std::make_unique<modeleTerrain>(static_cast<int>(n) + 25);
  // The records are read in place: the counts are those of the file, within the arrays' room.
  if (lu->tin().capaciteSommets() == 0) {
    _close(fd);
    return 0;
  }
  lu->modifierTin().definirLignesCaracteristiques(static_cast<int>(c));
  int sommetRefuse = -1;
  mntTriangles::chargement charge;
  {
    barreProgression progression("Lecture fichier triangulation", taille);
    charge = lu->modifierTin().chargerEnregistrements(
        static_cast<int>(n), static_cast<int>(e), static_cast<int>(t),
        [&](void* octets, size_t nombre) { return lireTout(fd, octets, nombre, progression); }, &sommetRefuse);
  }
  _close(fd);
  switch (charge) {
    case mntTriangles::chargement::reussi:
      break;
    case mntTriangles::chargement::horsPlace:
      return 0;
    case mntTriangles::chargement::sommetRefuse:
      acutPrintf("\nLe sommet %d a des coordonnées non finies ou hors limites.", sommetRefuse);
      refuserFichier();
      return 0;
    case mntTriangles::chargement::lectureIncomplete:
    case mntTriangles::chargement::indiceRefuse:
      refuserFichier();
      return 0;
  }
  if (!lu->modifierTin().verifier()) {
    refuserFichier();
    return 0;
  }
  // A model without a triangle (counts of 0, or flat triangles only, which the check removes)
  // would empty the current one: it is refused as a bad file is.
  if (lu->tin().nbTriangles() == 0) {
    acutPrintf("\nAucun triangle dans ce fichier.");
    return 0;
  }
  mnt.echangerTin(*lu);
  noterModeleHorsAnnulation(mnt, "LOADTRI");
  return 1;
}

int fichierTri(modeleTerrain& mnt, bool sauver) {
  char* base = getDwgPathNoExt();
  std::string defaut = std::string(base != nullptr ? base : "") + ".TRI";
  std::free(base);
  resbuf reponse{};
  const int r = acedGetFileD(sauver ? "Sauvegarde fichier triangulation" : "Lecture fichier triangulation",
                             defaut.c_str(), "TRI", sauver ? 133 : 4, &reponse);
  std::string chemin;
  if (r == RTNORM && reponse.restype == RTSHORT && reponse.resval.rint == 1) {
    char nomTape[133] = "";
    if (acedGetString(1, "\nNom du fichier de triangulation:", nomTape) != RTNORM || nomTape[0] == '\0') return 0;
    chemin = nomTape;
  } else if (r == RTNORM && reponse.restype == RTSTR && reponse.resval.rstring != nullptr) {
    chemin = reponse.resval.rstring;
  }
  if (reponse.restype == RTSTR) std::free(reponse.resval.rstring);
  // A cancelled dialog changes nothing and reports nothing.
  if (chemin.empty()) return mnt.tin().nbTriangles() > 0 ? 1 : 0;
  if (sauver) {
    // A model without a triangle makes a file that no load takes back: nothing is written, and a
    // file of that name (a model, the points it was made from) stays as it is.
    if (mnt.tin().nbTriangles() == 0)
      zrGiveUp("\nModèle %s sans triangle : rien n'est écrit dans %s.", mnt.nom().GetString(), chemin.c_str());
    else
      ecrireFichierTri(mnt, chemin.c_str(), "Sauvegarde fichier triangulation");
  } else if (lireFichierTri(mnt, chemin.c_str())) {
    const sommetsEloignes loin = chercherSommetsEloignes(mnt.tin().sommets());
    if (loin.eloignes.empty()) {
      acutPrintf("\nFichier de triangulation: OK\n %d points %d triangles %d segments", mnt.tin().nbSommets(),
                 mnt.tin().nbTriangles(), mnt.tin().nbSegments());
    } else {
      // A vertex far from all the others (a coordinate read as 0, a unit slip): the model is
      // loaded as the file holds it, its extent said with the vertices that stretch it.
      acutPrintf("\nFichier de triangulation lu : %d points %d triangles %d segments", mnt.tin().nbSommets(),
                 mnt.tin().nbTriangles(), mnt.tin().nbSegments());
      acutPrintf("\nAttention : %zu sommet(s) à plus de %.0f m des autres, à vérifier :", loin.eloignes.size(),
                 std::floor(loin.distance));
      constexpr size_t kSommetsNommes = 5;
      // -0.0 said as 0.000, as the person typed it.
      const auto net = [](double v) { return v == 0.0 ? 0.0 : v; };
      for (size_t k = 0; k < loin.eloignes.size() && k < kSommetsNommes; ++k) {
        const sommetMnt& s = mnt.tin().sommet(loin.eloignes[k]);
        acutPrintf("\n  sommet %d : %.3f, %.3f, %.3f", loin.eloignes[k] + 1, net(s.x), net(s.y), net(s.z));
      }
      if (loin.eloignes.size() > kSommetsNommes) acutPrintf("\n  ...");
      acutPrintf("\nEtendue du modèle : X de %.3f à %.3f, Y de %.3f à %.3f ; sans ces sommets : X de %.3f à %.3f, Y de "
                 "%.3f à %.3f.",
                 net(loin.modele.xMin), net(loin.modele.xMax), net(loin.modele.yMin), net(loin.modele.yMax),
                 net(loin.autres.xMin), net(loin.autres.xMax), net(loin.autres.yMin), net(loin.autres.yMax));
    }
  } else {
    // A file that cannot be read is a failure of the command: a script stops there.
    zrGiveUp("\nFichier de triangulation %s non lu : le modèle %s reste tel qu'il était.", chemin.c_str(),
                  mnt.nom().GetString());
  }
  return mnt.tin().nbTriangles() > 0 ? 1 : 0;
}
