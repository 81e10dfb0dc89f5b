// The vertices of an old-style polyline or mesh, read one vertex object at a time.
#pragma once

#include <memory>

#include "db/dbmain.h"
#include "ge/gepnt3d.h"

// For each vertex object of `polyligne`, in order, that opens and that `position` (const Sommet*,
// AcGePoint3d&) turns into a point, `recevoir(point)`; `position` returns false for a vertex that
// gives no point. Vertices that do not open are passed over.
template <class Sommet, class Polyligne, class Lecture, class Reception>
void parcourirSommets(const Polyligne* polyligne, Lecture position, Reception recevoir) {
  std::unique_ptr<AcDbObjectIterator> it(polyligne->vertexIterator());
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* objet = nullptr;
    if (acdbOpenObject(objet, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    AcGePoint3d p;
    const Sommet* s = Sommet::cast(objet);
    const bool donne = s != nullptr && position(s, p);
    objet->close();
    if (donne) recevoir(p);
  }
}
