// The vertex layer of the terrain TIN: packed 26-byte vertex records grown by a step, with
// their bounding box, the point-file loader and the layer's storage sections.
#pragma once

#include "fichierPointsTexte.h"
#include "mntRapport.h"
#include "sommetMnt.h"

class CResbuf;

// What the reading of a point text file found.
struct bilanFichierPoints {
  bool ouvert = false;                     // the file could be opened
  natureTexte nature = natureTexte::texte; // empty, binary ... files are not read
  int points = 0;                          // lines that gave a point
  int ignorees = 0;                        // lines with something that gave none
  int premiereIgnoree = 0;                 // the number of the first of them
  int nonFinies = 0;                       // ignored lines with an infinite or not-a-number value
  int ligneVirgule = 0;                    // the first line written with decimal commas; 0 none
  bool numerotees = false;                 // X Y Z expected, and every line begins with a point number
  bool memoire = false;                    // the layer could not grow
  int ligneMemoire = 0;                    // the line at which it could not
  // The points were added: the file was read and is of the expected layout.
  bool accepte() const;
};

// XY distance under which a point and a vertex are the same vertex for `chercherSommet`.
constexpr double toleranceSommet = 1e-6;
// The geometric tolerance of the terrain model: XY coincidence, on-edge distance, areas.
constexpr double toleranceMnt = 1e-8;

// Largest magnitude of a vertex coordinate the model works with: far beyond any survey, and low
// enough that the exact tests (products of four coordinate differences) and every interpolation
// stay finite. Beyond it a triangulation is refused and a stored vertex is damaged data.
constexpr double kCoordonneeMaxMnt = 1e15;
// Whether x, y and z are finite and within kCoordonneeMaxMnt.
bool coordonneesAdmises(double x, double y, double z);

// Largest number of records a layer accepts from a file or a drawing record; larger counts
// are refused as damaged data before anything is allocated.
constexpr int kMaxEnregistrementsMnt = 50'000'000;

class mntSommets {
 public:
  mntSommets();
  virtual ~mntSommets();
  mntSommets(const mntSommets&) = delete;
  mntSommets& operator=(const mntSommets&) = delete;

  // Frees the array and allocates n records; capacity n (0 when the allocation failed),
  // count 0, the growth step set, the box emptied.
  void allouer(int n, int pas);
  // Frees the array; capacity and count 0; the step is kept.
  void libererTableau();
  // Appends (x, y, z) and returns its index, or -1 when the array cannot grow (the layer is
  // unchanged and "\nEchec: memoire insuffisante !" is reported). With `sansLimites` the box is
  // not widened (`recalculerLimites` brings it up to date). A step of 0 still grows the array.
  int ajouterSommet(double x, double y, double z, int sansLimites);
  // The same for a point of three doubles.
  int ajouterSommet3d(const double* p, int sansLimites);
  // The first vertex, in index order, within `toleranceSommet` of p in XY; -1 when none.
  int chercherSommet(const double* p) const;
  // The vertex nearest to p in XY (the first on equal distances); -1 when there is none.
  int sommetLePlusProche(const double* p) const;
  // Recomputes the box from every vertex (an empty layer gets the empty box).
  void recalculerLimites();
  // Whether the XY segments a-b and c-d cross; 0 at once when the pairs share a vertex.
  int segmentsSeCroisent(int a, int b, int c, int d) const;
  // The angle at vertex b between the directions to a and c, in [0, pi].
  double angleEnSommet(int a, int b, int c) const;
  static double angleEnPoint(const double* sommet, const double* p1, const double* p2);
  // -1, 0 or 1 ordering two vertices by x, then y.
  int comparerSommets(int a, int b) const;
  // Appends the points of a text file ("x y z" per line, after `colonnesIgnorees` tokens
  // separated by blanks, tabs, commas, semicolons or double quotes; lines ended by LF, CR LF or
  // CR; a UTF-8 byte-order mark passed over). A line with too few tokens, a token that is not a
  // number, an infinite or not-a-number value, or more than kLongueurMaxLignePoints characters
  // is counted as ignored. An empty, binary, compressed or UTF-16 file is not read; a file whose
  // numbers have decimal commas, or (with no column to pass over) whose every line begins with
  // a point number, adds nothing: its values would land in the wrong coordinates.
  bilanFichierPoints lireFichierPoints(const char* chemin, int colonnesIgnorees);
  // Says what a reading found: "N points lus, M lignes ignorées" and, for a refused file, why
  // and which layout was expected.
  void direBilan(const bilanFichierPoints& bilan, int colonnesIgnorees) const;
  // "\nChargement du fichier :", lireFichierPoints, its report, and the box brought up to date.
  // Returns the vertex count afterwards; what the reading found in `bilan` when given.
  int chargerFichierPoints(const char* chemin, int colonnesIgnorees, bilanFichierPoints* bilan = nullptr);

  // The vertex's x, y, z copied into an aligned array (the records are packed).
  void coord(int i, double out[3]) const {
    out[0] = sommets[i].x;
    out[1] = sommets[i].y;
    out[2] = sommets[i].z;
  }

  // Storage of the layer (tagged binary file and resbuf chain); 1, or 0 at the first failed
  // write or read. A damaged section (negative or oversized count, short data) is refused.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  int pasSommets;
  int capaciteSommets;
  int nbSommets;
  sommetMnt* sommets;
  double xmin, xmax, ymin, ymax, zmin, zmax;
  // Where the layers report progress and messages, show edges and read distances; never null. Stays with the object
  // (`echangerTin` and copies of the TIN do not move it).
  environnementMnt* environnement = &environnementMntMuet();

 protected:
  // The environment's reports, as the kernel's code writes them.
  void mntAfficher(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  void mntEchec(const char* message) const { environnement->echec(message); }
  void mntAlerte(const char* message) const { environnement->alerte(message); }
  suiviCalcul& mntSuivi() const { return environnement->suivi(); }
  bool mntTracerVecteur(const double* a, const double* b, int couleur, int surbrillance) const {
    return environnement->tracerVecteur(a, b, couleur, surbrillance);
  }
  void viderLimites();
  // Makes room for one more record; false when the array cannot grow.
  bool agrandirSommets();
};
