// Polyface meshes built directly in the drawing, in pieces whose vertex and face counts fit their
// 16-bit records.
#include "maillagePface.h"

#include <algorithm>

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

}  // namespace

int ajouterPfacesEnMorceaux(sourcePface& source, const char* calque, int maxSommets, int maxFaces) {
  const size_t nbSommets = static_cast<size_t>(std::max(source.nbSommets(), 0));
  std::vector<int> morceauDe(nbSommets, -1), local(nbSommets, 0);
  std::vector<AcGePoint3d> sommetsMorceau;
  std::vector<facePface> facesMorceau;
  int morceau = 0, nbMorceaux = 0;
  bool complet = true;
  auto fermer = [&]() {
    if (facesMorceau.empty()) return;
    complet = ajouterPface(sommetsMorceau, facesMorceau, calque) && complet;
    ++nbMorceaux;
    sommetsMorceau.clear();
    facesMorceau.clear();
    ++morceau;
  };
  facePface f{};
  while (source.faceSuivante(f)) {
    int nouveaux = 0;
    for (int v : f)
      if (v > 0 && morceauDe[static_cast<size_t>(v - 1)] != morceau) ++nouveaux;
    if (static_cast<int>(sommetsMorceau.size()) + nouveaux > maxSommets ||
        static_cast<int>(facesMorceau.size()) >= maxFaces)
      fermer();
    facePface g{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int v = f[static_cast<size_t>(k)];
      if (v <= 0) continue;
      const size_t i = static_cast<size_t>(v - 1);
      if (morceauDe[i] != morceau) {
        morceauDe[i] = morceau;
        sommetsMorceau.push_back(source.point(v));
        local[i] = static_cast<int>(sommetsMorceau.size());
      }
      g[static_cast<size_t>(k)] = local[i];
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
