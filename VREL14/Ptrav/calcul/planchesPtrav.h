// Cross-section sheets of a computed set, laid out without the drawing: for each station a frame
// holding the sections of every list around their axis, the band of title-block rows under it
// (elevations, partial distances, distances to the axis of one section), the title column on the
// left with the header (station, chainage, position, surfaces). planchesPtravDessin.cpp asks the
// layout and draws what is computed here.
//
//         coin = (o.x - L/2 - W, o.y + H)
//          +----------+---------------------------+
//          | header   |            |              |  H: frame height, sections centred on a
//          |          | P.C=...    |axis  __/\__  |     whole comparison plane pc
//          +----------+------------o--------------+  o: origine, the bottom of the frame on the axis
//          | row title| labels of the row         |  B: the rows, 1.6 t for partial distances,
//          +----------+---------------------------+     the number width for the others
//            W                   L
//
// A section point (x, y) is drawn at (o.x + x, o.y + y - pc). The sections are clipped to the
// frame's drawing width here; the stored sections stay whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compat/afxtempl.h"
#include "ensemblePtravCalcules.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "segment2d.h"

class elementACalculer;
class elementACoter;
class elementPtrav;
class identifiant;
class messagesCalcul;

// Width of a text at a height (the drawing's text style measures it; tests give a rule).
using largeurTexte = std::function<double(const std::string& texte, double hauteur)>;

// What the layout prompts gave.
struct miseEnPagePtrav {
  AcGePoint3d position;      // lower left corner of the first sheet
  int profilsParLigne = 3;   // sheets in a row
  double ecartLignes = 1.0;  // vertical gap between two rows of sheets
  double ecartProfils = 1.0; // horizontal gap between two sheets of a row
  double hauteurTextes = 0.2;
};

struct traitPlanche {
  AcGePoint2d debut, fin;
};

struct textePlanche {
  std::string texte;
  AcGePoint2d position;  // the insertion point (left aligned) or the middle point (centred)
  double hauteur = 0.0;
  double rotation = 0.0;
  bool centre = false;
};

// One section drawn as a polyline on its list's layer.
struct sectionPlanche {
  int liste = 0;
  std::vector<AcGePoint2d> sommets;
};

// Everything one sheet draws.
struct planchePtrav {
  int station = 0;
  AcGePoint3d origine;
  bool avecSections = false;  // false: a station without any section (no pc, no axis)
  double pc = 0.0;            // comparison plane
  std::vector<sectionPlanche> sections;
  std::vector<traitPlanche> traits;
  std::vector<textePlanche> textes;
  AcGePoint2d coinCadre;  // the outline: lower left corner, width and height
  double largeurCadre = 0.0, hauteurCadre = 0.0;
};

// The polyline of a section: (o.x + x1, o.y + y1 - reference) of each segment, then the end of
// the last one; empty without segment.
std::vector<AcGePoint2d> sommetsSection(const CArray<segment2d>& segments, const AcGePoint3d& origine,
                                        double reference);

// The comparison plane that centres an elevation range [zmin, zmax] in a frame of height H, on a
// whole number; raised when rounding down would lift the top of a range that fits out of the frame.
double planComparaison(double zmin, double zmax, double hauteurCadre);

// Two labels overlap when their positions differ by at most the text height t.
bool textesSeChevauchent(double a, double b, double t);
// The label positions of points at these offsets: a label overlapping its neighbour on the axis
// side is moved 1.2 t beyond it, away from the first point on the axis (from left to right when
// no point lies on the axis). The first and the last labels stay on their points.
std::vector<double> espacerTextes(const std::vector<double>& offsets, double t);

// A row of the band: its top, height, text height, the drawing's origin and plane.
struct rangeeBande {
  AcGePoint3d origine;
  double haut = 0.0;     // Y of the row's top
  double hauteur = 0.0;  // h
  double t = 0.2;
  double pc = 0.0;
  int decimales = 2;
  bool lignesRappel = false;
};

// The labels of one section in a row. Elevations (code 100) and signed distances to the axis
// (code 300) label the start of every piece that is neither vertical nor a pipe chord (kind 31),
// the segments being cut at the axis, and the end of the last segment, spread by espacerTextes;
// partial distances (code 200) write each piece's length centred over it when the text fits,
// between ticks. An axis point whose elevation cannot be computed is said through `messages`
// and left unlabelled.
void coterCotes(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p, messagesCalcul* messages);
void coterDistancesAxe(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p,
                       messagesCalcul* messages);
void coterDistancesPartielles(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p,
                              const largeurTexte& largeur, messagesCalcul* messages);

// The header of station `station`'s sheet (0-based) at chainage `pk` (numbering origin included):
// "Profil Num:54 au P.K:1234.00", then " (repère 52)" for a label other than "*" and the number.
std::string enteteStation(int station, double pk, const CString& libelle);

// The sheets of a computed set. Reads the set's lists, surfaces and drawing parameters; the sheet
// sizes it settles (the half width of a set never framed, the frame raised to the sections' span
// and to the header's lines, the band and title sizes, the list names) are its own parameters,
// which the caller keeps with the set.
class planchesPtrav {
 public:
  planchesPtrav(const ensemblePtravCalcules& ens, const CArray<elementACalculer>& aCalculer,
                const CArray<elementACoter>& aCoter, double pkOrigine, largeurTexte largeur,
                messagesCalcul* messages = nullptr);
  ~planchesPtrav();
  planchesPtrav(const planchesPtrav&) = delete;
  planchesPtrav& operator=(const planchesPtrav&) = delete;

  // The sheets of the stations premier .. dernier (0-based; premier < 0 from the first, dernier
  // -1 or past the last to the last) laid out in rows from the first sheet's corner. Empty when
  // no station was computed.
  std::vector<planchePtrav> dessinerSerie(int premier, int dernier, const miseEnPagePtrav& page);

  // The band and header sizes for labels of elevations between zMin and zMax (whole numbers).
  void calculerBande(double zMin, double zMax);
  // One sheet's sections, plane, "P.C=" and axis; its band rows; its header.
  void dessinerSections(int station, const AcGePoint3d& origine, planchePtrav& p);
  void dessinerBande(int station, const AcGePoint3d& origine, planchePtrav& p);
  void dessinerEntete(int station, const AcGePoint2d& coin, planchePtrav& p);

  // The profile's stations: each header then names the label of its station when it is not the
  // sheet's number ("Profil Num:54 au P.K:1234.00 (repère 52)").
  void nommerStations(const listePointsCotes* stations) { stations_ = stations; }

  // The half width of the drawing area: the sections are clipped to [-h, h].
  double demiLargeurDessin() const { return params_.demiLargeur; }
  // The set's drawing parameters with the sheet sizes settled so far.
  const paramsDessinPtrav& parametres() const { return params_; }

 private:
  // The section of list l at a station, clipped to the drawing area (null when the list has none
  // there or it has no segment).
  const elementPtrav* section(int liste, int station);
  // The section at that station of the first list with that parent and layer.
  const elementPtrav* sectionCherchee(const identifiant& parent, int couche, int station);

  const ensemblePtravCalcules& ens_;
  const CArray<elementACalculer>& aCalculer_;
  const CArray<elementACoter>& aCoter_;
  double pkOrigine_;
  const listePointsCotes* stations_ = nullptr;
  largeurTexte largeur_;
  messagesCalcul* messages_;
  paramsDessinPtrav params_;
  // Clipped copies of the sections of the station being drawn, one per list, reused.
  std::vector<int> stationCoupee_;
  std::vector<std::unique_ptr<elementPtrav>> coupees_;
};
