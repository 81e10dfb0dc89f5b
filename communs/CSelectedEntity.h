// Entities picked or named by the user: one entity with its data list and a search cursor
// (CSelectedEntity), a polyline of any kind with its vertices (CSelectedPolyline), a LINE with its
// two end points (CSelectedLine).
#pragma once

#include "core/resbuf.h"
#include "ge/gepnt3d.h"

class CSelectedEntity {
 public:
  resbuf* data = nullptr;    // entity data list, owned
  resbuf* cursor = nullptr;  // node of `data` where findCode looks first
  ads_name ename = {0, 0};
  int valid = 0;

  CSelectedEntity() = default;
  CSelectedEntity(const CSelectedEntity&) = delete;
  CSelectedEntity& operator=(const CSelectedEntity&) = delete;
  virtual ~CSelectedEntity();

  // Asks for one entity; 1 only when one was picked.
  int select(const char* prompt);
  void setEname(const ads_name name);
  // Reads the data list again (with the extended data of `application` for entGetX); 1 when read.
  int entGet();
  int entGetX(const char* application);
  void freeData();
  // The node of `code`: the cursor's node, else the next one, else the first in the list (the
  // cursor follows); null when the code is absent.
  resbuf* findCode(int code);
  resbuf* dernierNoeud();
};

// One vertex: its VERTEX entity name (null for a lightweight polyline), point and bulge.
struct sommetPolyligne {
  ads_name ename;
  double x, y, z;
  double bulge;
};

class CSelectedPolyline : public CSelectedEntity {
 public:
  int count = 0;
  int capacity = 0;
  int step = 10;
  sommetPolyligne* vertices = nullptr;
  int closed = 0;
  int lightweight = 0;
  int isPolyline = 0;

  CSelectedPolyline() = default;
  ~CSelectedPolyline() override;

  // Reads the polyline (lightweight, 2D or 3D) of that name; returns isPolyline. A polyline whose
  // vertices cannot all be kept (memory) is refused rather than returned truncated.
  int open(const ads_name name);
  int openFrom(const CSelectedEntity& entity);
  int selectPolyline(const char* prompt);
  int vertexCount() const { return count; }
  int getVertex(int i, AcGePoint3d& p) const;
  int getBulge(int i, double& bulge) const;
  int getVertexEname(int i, ads_name name) const;
  // Crossing-number test on the vertex polygon in XY (bulges ignored).
  int isPointInside(const double point[2]) const;
  // Reverses the polyline when its first vertex lies right of its last: points, vertex names and
  // bulges (each bulge moves to its reversed segment with its sign changed).
  void orientByX();
  // 1 when no vertex lies more than 1e-6 left of the one before it. Every pair of consecutive
  // vertices counts, the last one too: a check that left the last pair out would take x 0, 1,
  // 2, 1.5 as increasing, and a design line whose last vertex steps back would give a profile two
  // heights at one chainage (GetProjet refuses it, "Cette polyline n'est pas correctement
  // ordonnee"). This is deliberate, not an oversight.
  int isXIncreasing() const;

 private:
  int ajouterSommet(const ads_name name, double x, double y, double z, double bulge);
  int chargerSommets();
};

class CSelectedLine {
 public:
  CSelectedEntity entity;
  ads_point start = {0, 0, 0};
  ads_point end = {0, 0, 0};
  int isLine = 0;

  ~CSelectedLine();
  int readLine(const ads_name name);
  int pick(const char* prompt);
  int readFromSelection(const CSelectedEntity& selection);
};
