// ensemblePtravCalcules: the result of a profile's last cross-section computation. One list of
// sections per layer (the terrain lists first, then the project layers), all with one element per
// station in the same order; per station, the areas of the profile's surfaces to compute; and the
// drawing parameters of the cross-section sheets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "identifiant.h"

class CResbuf;
struct coupesTerrainEnCours;
class elementACalculer;
class elementPtrav;
class listeModelesTerrain;
class listePointsCotes;
class listePtrav;
class messagesCalcul;
class modelePtravType;
class profilTravail;
class suiviCalcul;
class tableModelesPtravType;

// One computed surface of a station, stored as its 24 raw bytes (little-endian).
#pragma pack(push, 1)
struct surfaceCalculee {
  int32_t idA = -1;  // parents of the pair's sections, set when filled as the reverse of a pair
  int32_t idB = -1;
  int32_t reserve1 = -1;
  int32_t reserve2 = -1;
  double surface = 0.0;  // where the surface's first section lies above its second one
};
#pragma pack(pop)
static_assert(sizeof(surfaceCalculee) == 24, "surfaceCalculee is a 24-byte record");

using surfacesStation = CArray<surfaceCalculee>;

// The sizes of the cross-section sheets, all 0 at construction.
class paramsDessinPtrav {
 public:
  // Records: the eight reals ('d' / 40) in the order of the members, the frame's width
  // largeurCadre() standing for the half width, the count of names ('i' / 90), each name
  // ('c' / 300). Readers change nothing unless the whole record was read; they take the half
  // width back from the frame's width.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  // The margin of the frame: the drawing area widened by this part of its half width on each side.
  static constexpr double kMargeCadre = 0.1;
  // The frame's width for a half width h of the drawing area: (1 + kMargeCadre) 2 h.
  static double largeurCadre(double demiLargeur) { return (1.0 + kMargeCadre) * 2.0 * demiLargeur; }
  double largeurCadre() const { return largeurCadre(demiLargeur); }
  // The half width of a set whose framing found nothing to frame: its frame's width is -1e36,
  // which the sheets replace by that of the widest section.
  static constexpr double kDemiLargeurNonCadree = -1e36 / (2.0 * (1.0 + kMargeCadre));

  double hauteurTextes = 0.0;
  double hauteurLigne = 0.0;
  double largeurNombre = 0.0;
  // The half width of the drawing area: the sheets draw the sections over [-h, h].
  double demiLargeur = 0.0;
  double hauteurCadre = 0.0;
  double hauteurBande = 0.0;
  double largeurTitres = 0.0;
  // The fingerprint of what the set was computed from (sourcesCalcul.h), a whole number below
  // 2^48; 0 in a set computed before it was kept. Stored in the record's eighth real, which
  // earlier versions wrote as 0 and never read.
  double empreinteSources = 0.0;
  CStringArray noms;  // the names of the lists, in list order

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

class ensemblePtravCalcules {
 public:
  ensemblePtravCalcules();
  // Deletes its lists.
  ~ensemblePtravCalcules();
  ensemblePtravCalcules(const ensemblePtravCalcules&) = delete;
  ensemblePtravCalcules& operator=(const ensemblePtravCalcules&) = delete;

  // Deletes every list, every station's surfaces and the walks of the terrain sections; the
  // parameters stay.
  void vider();
  // A new list with those values, appended; its index.
  int ajouterListe(const CString& nom, const identifiant& parent, int couche);
  int nbListes() const { return listes.GetSize(); }
  // List i; null outside [0, nbListes()).
  listePtrav* getListe(int i) const;
  // The number of computed stations: the elements of the first list (0 without list).
  int nbProfils() const;
  // The element of list `liste` at a station; null when either is out of range.
  elementPtrav* getElementAt(int liste, int station) const;

  // Sections and surfaces ------------------------------------------------------------------------
  // The element at that station of the first list with that parent and layer that has it; null
  // when none.
  elementPtrav* chercherElement(const identifiant& parent, int couche, int station) const;
  // The index of the station nearest to pk on the first list (0 without station); of two
  // stations at the same distance, the later.
  int indiceProfilAuPk(double pk) const;
  // The station's surface records: the area where each surface's upper section lies above its
  // lower one, and the reverse area into a later surface naming the same pair the other way. A
  // surface whose sections are missing at the station is left as it was; the others go on. With
  // `retenue`, only the surfaces it keeps are measured (the others keep their records).
  void calculerSurfaces(int station, const CArray<elementACalculer>& aCalculer,
                        const std::function<bool(const elementACalculer&)>& retenue = nullptr);
  // Whether a surface has an area at a station: both its sections are there and have segments. A
  // station without project section (beyond the ends of the project line, or where the project
  // could not be built) has none: the results table and the sheets say kSansSurface, never 0.
  bool surfaceDefinie(int station, const elementACalculer& s) const;
  // What the results table and the sheets give for a surface without area at a station.
  static constexpr const char* kSansSurface = "sans objet";

  // Framing the sheets, in this order: the half width asked with its default, the sections trimmed
  // to it, the height asked with its default, the frame set.
  //
  // Whether `parent` is the terrain model of one of the profile's ground lines (a terrain list or
  // section); the others are project layers.
  static bool estTerrain(const identifiant& parent, const profilTravail& profil);
  // The farthest offset a project section reaches on either side (the lists that are not the
  // profile's terrain lines); 0 when none has a segment.
  double porteeProjets(const profilTravail& profil) const;
  // The default half width: the farthest offset any project section reaches, so that every one
  // is drawn whole (terrain sections run to the model's edges, kilometres away); without a
  // project section, the smaller of the outermost left and right offsets of the terrain. False
  // with fewer than two lists, a first list without element or no section with a segment.
  bool demiLargeurParDefaut(const profilTravail& profil, double* demiLargeur) const;
  // Every section trimmed to [-|h|, |h|], h the half width drawn (sections already within stay
  // as they are), the terrain sections first cut as far as h where the computation left them
  // shorter; then the surfaces between two terrain lines measured again over that width.
  // The surfaces of a project against a terrain keep what the computation measured on the whole
  // sections.
  void ajusterSections(double demiLargeur, const profilTravail& profil, messagesCalcul* messages = nullptr);
  // The first and last offsets of list l's sections (1e36 and -1e36 without a section with
  // segments). A terrain list cut only as far as the project needed tells where its whole sections
  // end: at the model's border.
  void limites(int l, double* xmin, double* xmax) const;
  // The number of stations whose project sections (the lists that are not the profile's terrain
  // lines) reach beyond the half width h on either side: the sheets trimmed to h cut them. -1 when
  // the set has no project list.
  int stationsAuDela(double demiLargeur, const profilTravail& profil) const;
  // The default height: the largest altitude range of one section (-1e36 without section).
  double hauteurMax() const;
  // The frame of the sheets: the half width |h| and the height chosen (a height of -1e36 is left
  // for the drawing to raise).
  void cadrer(double demiLargeur, double hauteur);

  // The walks of the terrain sections the computation cut part of their way (calculsPtrav.h); null
  // once the sections are framed, or when they were cut whole.
  std::unique_ptr<coupesTerrainEnCours> coupesEnCours;
  // Every terrain section still cut part of its way cut to the model's border, the walks let go
  // (they hold the models): what is left of a computation that was not framed.
  void terminerCoupes();

  // The results table: a title line, the column line (Num, Abscisse, X, Y and
  // the surfaces' names, tab-separated), then per station its number from 1, chainage, x, y and
  // surfaces ("%f", kSansSurface for a surface without area there), lines ended by "\n" but the
  // last. With the profile's stations, a last column
  // "Repère" gives each row the label its station bears in plan and in the station table, which
  // may differ from the row's number (labels numbered from another first number, key points).
  CString texteResultats(const CArray<elementACalculer>& aCalculer, const listePointsCotes* stations = nullptr) const;
  // The same table written to a file with CR LF line ends, whole or not at all (through the host's
  // safe replacement: a failed write leaves the former file); false when it could not be written,
  // `raison` then naming the file and the system's reason.
  bool exporterResultats(const CArray<elementACalculer>& aCalculer, const std::string& chemin,
                         std::string* raison = nullptr, const listePointsCotes* stations = nullptr) const;

  // Exchanges the lists, surfaces and parameters of two sets.
  void echanger(ensemblePtravCalcules& autre);
  // Each section takes the identifier of the section the former set holds at the same place: in
  // the list of the same rank, parent and layer, at the station of the same index and chainage.
  // A section is new only where the computation made a new one, so that a computation that gives
  // the same sections gives the same record, and UNDO keeps nothing of it.
  void reprendreIdentifiants(const ensemblePtravCalcules& ancien);

  // Records: the parameters, the list count ('i' / 90) and the lists, the count of station
  // entries ('i' / 90), then per station its record count ('i' / 90) and records (a 'b' block
  // of 24 bytes / a 24-byte blob). Readers replace the set only when the whole record was read
  // with finite surfaces (0 otherwise, the set as it was). Sections read that run beyond the half
  // width of the stored frame (drawings made before the sections were trimmed to it) are trimmed
  // as they are read; their surfaces stay as stored.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Nombre de Ptrav calculés = %d {", each list as "Table[%d]=" and its dump, then "}".
  void dump(int niveau) const;

  CArray<listePtrav*, listePtrav*> listes;
  CArray<surfacesStation> surfaces;
  paramsDessinPtrav params;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

// The label of the profile's station at chainage pk ("" when none lies there): the number a
// station bears in plan, in the station table, on its sheet and in the results table.
CString libelleStation(const listePointsCotes& stations, double pk);
