// The slope map drawn: one filled trace per triangle, in the colour of its class.
#include <cstdint>

#include "Analyse/calcul/cartePentes.h"
#include "db/acdb.h"
#include "dessinUtil.h"

void dessinerCartePentes(const mntTriangles& m) {
  AcDbObjectId calque;
  if (getOrCreateLayer("Pentes terrain", &calque, 1) != Acad::eOk) return;
  AcDbObjectIdArray traces;
  for (const pentePlacee& p : pentesClassees(m)) {
    int s[3];
    m.sommetsTriangleTries(p.triangle, &s[0], &s[1], &s[2]);
    AcGePoint3d coins[3];
    for (int k = 0; k < 3; ++k) coins[k].set(m.sommet(s[k]).x, m.sommet(s[k]).y, 0.0);
    // The fourth corner repeats the third: the quadrilateral's far side shrinks to a point, so the
    // trace fills the triangle in every reader (repeating the first would fold it onto a line).
    auto* trace = new AcDbTrace(coins[0], coins[1], coins[2], coins[2]);
    trace->setLayer(calque);
    AcCmColor couleur;
    const auto rg = static_cast<uint8_t>(composantePente(p.facteur));
    couleur.setRGB(rg, rg, 255);
    trace->setColor(couleur);
    AcDbObjectId id;
    if (addToModelSpaceGetId(trace, &id) != Acad::eOk) {
      delete trace;
      continue;
    }
    traces.append(id);
  }
  if (!traces.isEmpty()) getOrCreateGroup(traces, "*");
}
