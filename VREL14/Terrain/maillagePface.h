// A polyface mesh given as vertices and faces, built directly in the drawing as several polyface
// meshes when its vertices or its faces are too many for one (the records count both on 16 bits).
#pragma once

#include <array>
#include <vector>

#include "ge/gepnt3d.h"

// Most vertices, and most faces, one polyface mesh record can hold.
constexpr int kMaxSommetsPface = 32767;
constexpr int kMaxFacesPface = 32767;

// The vertex numbers of one face, from 1; 0 for none (a triangle).
using facePface = std::array<int, 4>;

// A mesh given face by face, so that a large one need not be held whole as points and faces: its
// vertices are numbered from 1 to nbSommets(), and a vertex's point is asked for only where a
// piece takes it in.
class sourcePface {
 public:
  virtual ~sourcePface() = default;
  virtual int nbSommets() const = 0;
  // The next face, in order; false after the last.
  virtual bool faceSuivante(facePface& face) = 0;
  // The point of vertex `numero` (1 to nbSommets()).
  virtual AcGePoint3d point(int numero) const = 0;
};

// Polyface meshes in model space, on the layer, colour by layer: the faces taken in order, each
// mesh holding at most `maxSommets` vertices of its own (a face's vertices are always in its
// mesh) and at most `maxFaces` faces. The number of meshes, or -1 when one could not be built
// whole.
int ajouterPfacesEnMorceaux(sourcePface& source, const char* calque, int maxSommets, int maxFaces);
int ajouterPfacesEnMorceaux(const std::vector<AcGePoint3d>& points, const std::vector<facePface>& faces,
                            const char* calque, int maxSommets, int maxFaces);
