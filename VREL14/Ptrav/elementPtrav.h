// elementPtrav: one cross section, the line of one layer of the terrain or of the project seen in
// the vertical plane across the horizontal alignment at a station. Its shape is a chain of 2D
// segments, from the leftmost to the rightmost, each starting where the one before ends:
//
//   y (altitude)
//   |   ____                 x: signed offset from the axis point, negative to the left (the
//   |  /    \____/\____      left of a station lies towards rotation + pi/2)
//   +-------+--------------- x
//           0 (axis)
//
// Each segment carries a kind (2 ordinary, 3 terrain, 4 to 32 the parts of a road or of the
// connection to the terrain), which travels with it through every operation and record.
#pragma once

#include "compat/afxtempl.h"
#include "ge/gepnt2d.h"
#include "identifiant.h"
#include "segment2d.h"

class CResbuf;

class elementPtrav {
 public:
  // A new identifier, the parent and layer given, position, altitude, rotation and chainage 0,
  // no segment.
  elementPtrav(const identifiant& parent, int couche);
  elementPtrav(const identifiant& parent, int couche, const AcGePoint2d& position, double pk, double rotation);
  elementPtrav(const elementPtrav&) = delete;
  elementPtrav& operator=(const elementPtrav&) = delete;

  int nbSegments() const { return segments.GetSize(); }
  int dernierIndice() const { return nbSegments() - 1; }
  // Segment i (0 <= i < nbSegments()).
  segment2d& segmentAt(int i) { return segments.ElementAt(i); }
  const segment2d& segmentAt(int i) const { return segments.GetAt(i); }
  // x1 of the first segment, x2 of the last one; 0 without segment.
  double xDebut() const;
  double xFin() const;
  // The highest and lowest of the segments' starts and the last end; -1e36 and 1e36 without
  // segment.
  double zMax() const;
  double zMin() const;

  // Records: rotation, chainage ('d' / 40), identifier, parent ('e' / 91), layer ('i' / 90),
  // x, y, z ('d' / 40), segment count ('i' / 90) and the segments. Readers change nothing unless
  // the whole record was read with finite values (0 otherwise).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Id= %d", "Id Parent= %d", "Num Couche= %d", "Abs curviligne %.4f", "Angle Rotation %.4f",
  // "position= %.4f,%.4f,%.4f ", "Nb Segments = %d", then one line per segment one level deeper.
  void dump(int niveau) const;

  identifiant id;
  identifiant idParent;
  int couche = 0;
  double x = 0.0, y = 0.0;
  double z = 0.0;
  double rotation = 0.0;  // radians; the bearing of the alignment's tangent at the station
  double pk = 0.0;
  CArray<segment2d> segments;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
