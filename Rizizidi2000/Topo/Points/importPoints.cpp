// Points taken from drawing entities: vertices of polylines and meshes, drawing points, 3D face
// corners, line ends, and point blocks.

#include "blocInfo.h"
#include "blocsPoints.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Outils/outilsTopo.h"
#include "selectionUtil.h"
#include "Topo/Outils/sommetsPolyligne.h"
#include "Topo/Codes/tableCodification.h"
#include "texteUtil.h"

namespace {

// The kinds of entities, each with the class marker that selects it and the code (and its label
// in the library) of the points it gives.
enum genreImport {
  kPolylignes3d, kPolylignes2d, kPointsDessin, kMaillages, kMaillagesFacettes, kFacettes, kLignes, kPolylignes,
  kBlocs, kNombreGenres
};
struct descriptionGenre {
  const char* marqueur;
  int code;
  const char* libelle;
};
constexpr descriptionGenre kGenres[kNombreGenres] = {
    {"AcDb3dPolyline", 9999, "Sommets importes a partir de polylines 3d"},
    {"AcDb2dPolyline", 9998, "Sommets importes a partir de Polylines 2d"},
    {"AcDbPoint", 9997, "Sommets importes a partir des points Autocad"},
    {"AcDbPolygonMesh", 9996, "Sommets importes a partir de 3dMesh"},
    {"AcDbPolyFaceMesh", 9995, "Sommets importes a partir de PolyfaceMesh"},
    {"AcDbFace", 9993, "Sommets importes a partir des facettes "},
    {"AcDbLine", 9992, "Sommets importes a partir des lignes"},
    {"AcDbPolyline", 9991, "Sommets importes a partir des polylines"},
    {"AcDbBlockReference", 9991, "Sommets importes a partir des blocs"},
};

class importation {
 public:
  explicit importation(listePointsDuDessin& table) : table_(table) {}

  // A vertex, corner or end: a point named "*" under the kind's code, unless its altitude is
  // exactly 0 (plan linework drawn flat, not surveyed): those are only counted.
  void sommet(genreImport genre, AcGePoint3d position) {
    if (position.z == 0.0) {
      ++altitudeNulle_;
      return;
    }
    declarerCode(genre);
    table_.CreerPoint(position, kGenres[genre].code);
  }

  // A point block: one with "NUMPT" and "Z" attributes gives a point of its name and code, shown
  // by the block itself; a code that is none takes the blocks' import code.
  void bloc(AcDbBlockReference* reference) {
    CString numero;
    CString altitude;
    if (!getAttributeValue(reference, "NUMPT", numero) || !getAttributeValue(reference, "Z", altitude)) return;
    if (!nomPointStockable(numero)) {
      acutPrintf("\nLe point « %s » n'est pas importé : son nom a des caractères que Windows-1252 ne connaît pas.",
                 numero.GetString());
      return;
    }
    double z = kSansAltitude;
    if (!stringToDouble(altitude, &z)) z = kSansAltitude;
    CString texteCode;
    int code = getAttributeValue(reference, "CODE", texteCode) ? entierDuTexte(texteCode) : 0;
    if (!codeValide(code)) {
      code = kGenres[kBlocs].code;
      declarerCode(kBlocs);
    }
    pointDuDessin point;
    point.setNomPoint(numero);
    point.setXY(reference->position().x, reference->position().y, z);
    point.code = code;
    point.setId(reference->objectId());
    table_.Ajouter(point);
  }

  // The vertices of an old-style polyline or mesh, in order, through `position` (false: the
  // vertex object gives no point).
  template <class Sommet, class Polyligne, class Lecture>
  void sommets(const Polyligne* polyligne, genreImport genre, Lecture position) {
    parcourirSommets<Sommet>(polyligne, position, [&](const AcGePoint3d& p) { sommet(genre, p); });
  }

  int altitudeNulle() const { return altitudeNulle_; }

 private:
  // The kind's code and label join the library the first time the kind gives a point.
  void declarerCode(genreImport genre) {
    if (declare_[genre]) return;
    declare_[genre] = true;
    if (bibliothequeCodes == nullptr || bibliothequeCodes->indexDuCode(kGenres[genre].code) >= 0) return;
    definitionCode d;
    d.code = kGenres[genre].code;
    d.libelle = kGenres[genre].libelle;
    bibliothequeCodes->codes.Add(d);
  }

  listePointsDuDessin& table_;
  bool declare_[kNombreGenres] = {};
  int altitudeNulle_ = 0;
};

}  // namespace

void listePointsDuDessin::importFromDrawing(bool polylignes3d, bool polylignes2d, bool points, bool maillages,
                                            bool maillagesFacettes, bool facettes, bool lignes, bool polylignes,
                                            bool blocs) {
  const bool choisis[kNombreGenres] = {polylignes3d, polylignes2d, points, maillages, maillagesFacettes,
                                       facettes, lignes, polylignes, blocs};
  CStringArray marqueurs;
  for (int g = 0; g < kNombreGenres; ++g) {
    if (choisis[g]) marqueurs.Add(kGenres[g].marqueur);
  }
  if (marqueurs.IsEmpty()) return;
  ads_name selection;
  if (!selectFilteredOr(marqueurs, 100, selection, /*interactive=*/1)) return;
  long n = 0;
  if (acedSSLength(selection, &n) != RTNORM) n = 0;

  importation import(*this);
  for (long i = 0; i < n; ++i) {
    ads_name nom;
    AcDbObjectId id;
    AcDbEntity* entite = nullptr;
    if (acedSSName(selection, i, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk ||
        acdbOpenObject(entite, id, AcDb::kForRead) != Acad::eOk) {
      continue;
    }
    if (auto* p2d = AcDb2dPolyline::cast(entite); p2d != nullptr && polylignes2d) {
      const double elevation = p2d->elevation();
      import.sommets<AcDb2dVertex>(p2d, kPolylignes2d, [elevation](const AcDb2dVertex* s, AcGePoint3d& p) {
        if (s->vertexType() == AcDb::k2dSplineCtlVertex) return false;
        p.set(s->position().x, s->position().y, elevation);
        return true;
      });
    } else if (auto* pfm = AcDbPolyFaceMesh::cast(entite); pfm != nullptr && maillagesFacettes) {
      // Face records are vertex objects too, and give nothing.
      import.sommets<AcDbPolyFaceMeshVertex>(pfm, kMaillagesFacettes, [](const AcDbPolyFaceMeshVertex* s, AcGePoint3d& p) {
        p = s->position();
        return true;
      });
    } else if (auto* p3d = AcDb3dPolyline::cast(entite); p3d != nullptr && polylignes3d) {
      import.sommets<AcDb3dPolylineVertex>(p3d, kPolylignes3d, [](const AcDb3dPolylineVertex* s, AcGePoint3d& p) {
        p = s->position();
        return true;
      });
    } else if (auto* pm = AcDbPolygonMesh::cast(entite); pm != nullptr && maillages) {
      import.sommets<AcDbPolygonMeshVertex>(pm, kMaillages, [](const AcDbPolygonMeshVertex* s, AcGePoint3d& p) {
        p = s->position();
        return true;
      });
    } else if (auto* reference = AcDbBlockReference::cast(entite); reference != nullptr && blocs) {
      import.bloc(reference);
    } else if (auto* point = AcDbPoint::cast(entite); point != nullptr && points) {
      import.sommet(kPointsDessin, point->position());
    } else if (auto* face = AcDbFace::cast(entite); face != nullptr && facettes) {
      for (uint16_t k = 0; k < 4; ++k) {
        AcGePoint3d coin;
        if (face->getVertexAt(k, coin) == Acad::eOk) import.sommet(kFacettes, coin);
      }
    } else if (auto* ligne = AcDbLine::cast(entite); ligne != nullptr && lignes) {
      import.sommet(kLignes, ligne->startPoint());
      import.sommet(kLignes, ligne->endPoint());
    } else if (auto* pl = AcDbPolyline::cast(entite); pl != nullptr && polylignes) {
      for (unsigned k = 0; k < pl->numVerts(); ++k) {
        AcGePoint2d sommet;
        if (pl->getPointAt(k, sommet) == Acad::eOk) import.sommet(kPolylignes, AcGePoint3d(sommet.x, sommet.y, pl->elevation()));
      }
    }
    entite->close();
  }
  acedSSFree(selection);
  if (import.altitudeNulle() > 0) {
    acutPrintf("\n%d sommet(s) d'altitude 0 non importé(s).", import.altitudeNulle());
  }
  delDups();
  renumeroter(false);
}
