// Polyface meshes built directly in the drawing, in pieces whose vertex and face counts fit their
// 16-bit records.
#include "maillagePface.h"

#include <algorithm>
#include <cstdint>

#include "db/acdb.h"
#include "dessinUtil.h"

namespace {

// One polyface mesh in model space on the layer, colour by layer.
bool ajouterPface(const std::vector<AcGePoint3d>& points, const std::vector<facePface>& faces,
                  const char* calque) {
  auto* maillage = new AcDbPolyFaceMesh();
  maillage->setDatabaseDefaults();
  maillage->setLayer(calque);
  maillage->setColorIndex(256);
  if (addToModelSpaceKeepOpen(maillage) != Acad::eOk) {
    delete maillage;
    return false;
  }
  // In one go: the mesh keeps its vertices and faces as numbers until one is opened.
  std::vector<std::array<int16_t, 4>> numeros;
  numeros.reserve(faces.size());
  for (const facePface& f : faces)
    numeros.push_back({static_cast<int16_t>(f[0]), static_cast<int16_t>(f[1]), static_cast<int16_t>(f[2]),
                       static_cast<int16_t>(f[3])});
  if (maillage->zrAppendVerticesAndFaces(points, numeros) == Acad::eOk) {
    maillage->close();
    return true;
  }
  // Refused whole (a point that is not a number ...): one by one, keeping what can be kept.
  bool complet = true;
  for (const AcGePoint3d& p : points) {
    auto* v = new AcDbPolyFaceMeshVertex(p);
    if (maillage->appendVertex(v) != Acad::eOk) {
      delete v;
      complet = false;
    } else {
      v->close();
    }
  }
  for (const facePface& f : faces) {
    auto* record = new AcDbFaceRecord(static_cast<int16_t>(f[0]), static_cast<int16_t>(f[1]),
                                      static_cast<int16_t>(f[2]), static_cast<int16_t>(f[3]));
    if (maillage->appendFaceRecord(record) != Acad::eOk) {
      delete record;
      complet = false;
    } else {
      record->close();
    }
  }
  maillage->close();
  return complet;
}

// The vertices the piece being built took, by their number in the whole mesh, with their number
// in the piece: a table the size of a piece, whatever the size of the whole (open addressing; each
// entry stamped with its piece, so that a new piece starts without clearing it).
class sommetsDuMorceau {
 public:
  explicit sommetsDuMorceau(size_t auPlus) {
    size_t taille = 16;
    while (taille < 2 * auPlus) taille *= 2;
    entrees_.resize(taille);
    masque_ = taille - 1;
  }
  // The vertex's number in the piece, 0 when the piece has not taken it.
  int local(int numero) const {
    for (size_t i = place(numero);; i = (i + 1) & masque_) {
      const entree& e = entrees_[i];
      if (e.morceau != morceau_) return 0;
      if (e.numero == numero) return e.local;
    }
  }
  // Only for a vertex the piece has not taken, and no more than the piece holds.
  void ajouter(int numero, int local) {
    size_t i = place(numero);
    while (entrees_[i].morceau == morceau_) i = (i + 1) & masque_;
    entrees_[i] = {numero, morceau_, local};
  }
  void vider() { ++morceau_; }

 private:
  struct entree {
    int numero = 0;
    int morceau = -1;
    int local = 0;
  };
  size_t place(int numero) const { return (static_cast<uint32_t>(numero) * 2654435761u >> 8) & masque_; }
  std::vector<entree> entrees_;
  size_t masque_ = 0;
  int morceau_ = 0;
};

}  // namespace

int ajouterPfacesEnMorceaux(sourcePface& source, const char* calque, int maxSommets, int maxFaces) {
  // A piece holds at most maxSommets vertices, and no more than its faces' corners.
  const size_t parMorceau = static_cast<size_t>(std::max(std::min(maxSommets, 4 * std::min(maxFaces, 1 << 24)), 1));
  sommetsDuMorceau dejaPris(parMorceau);
  std::vector<AcGePoint3d> sommetsMorceau;
  std::vector<facePface> facesMorceau;
  int nbMorceaux = 0;
  bool complet = true;
  auto fermer = [&]() {
    if (facesMorceau.empty()) return;
    complet = ajouterPface(sommetsMorceau, facesMorceau, calque) && complet;
    ++nbMorceaux;
    sommetsMorceau.clear();
    facesMorceau.clear();
    dejaPris.vider();
  };
  facePface f{};
  while (source.faceSuivante(f)) {
    // Each corner's number in the piece (0: not taken yet), asked once.
    std::array<int, 4> pris{};
    int nouveaux = 0;
    for (size_t k = 0; k < 4; ++k) {
      if (f[k] <= 0) continue;
      pris[k] = dejaPris.local(f[k]);
      if (pris[k] == 0) ++nouveaux;
    }
    if (static_cast<int>(sommetsMorceau.size()) + nouveaux > maxSommets ||
        static_cast<int>(facesMorceau.size()) >= maxFaces) {
      fermer();
      pris = {0, 0, 0, 0};
    }
    facePface g{0, 0, 0, 0};
    for (size_t k = 0; k < 4; ++k) {
      const int v = f[k];
      if (v <= 0) continue;
      int numero = pris[k];
      // Not taken before this face: taken now, unless an earlier corner of the face named it.
      for (size_t j = 0; j < k && numero == 0; ++j)
        if (f[j] == v) numero = g[j];
      if (numero == 0) {
        sommetsMorceau.push_back(source.point(v));
        numero = static_cast<int>(sommetsMorceau.size());
        dejaPris.ajouter(v, numero);
      }
      g[k] = numero;
    }
    facesMorceau.push_back(g);
  }
  fermer();
  return complet ? nbMorceaux : -1;
}

int ajouterPfacesEnMorceaux(const std::vector<AcGePoint3d>& points, const std::vector<facePface>& faces,
                            const char* calque, int maxSommets, int maxFaces) {
  class sourceTableaux : public sourcePface {
   public:
    sourceTableaux(const std::vector<AcGePoint3d>& points, const std::vector<facePface>& faces)
        : points_(points), faces_(faces) {}
    int nbSommets() const override { return static_cast<int>(points_.size()); }
    bool faceSuivante(facePface& face) override {
      if (suivante_ == faces_.size()) return false;
      face = faces_[suivante_++];
      return true;
    }
    AcGePoint3d point(int numero) const override { return points_[static_cast<size_t>(numero - 1)]; }

   private:
    const std::vector<AcGePoint3d>& points_;
    const std::vector<facePface>& faces_;
    size_t suivante_ = 0;
  };
  sourceTableaux source(points, faces);
  return ajouterPfacesEnMorceaux(source, calque, maxSommets, maxFaces);
}
