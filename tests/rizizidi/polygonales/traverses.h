// Rows and stations of the traverse tests, written in one line each.
#pragma once

#include <initializer_list>

#include "Polygonales/calcul/observationPolygonale.h"

// One traverse row as a test writes it: the station name, then the angle, distance and denivelee
// measured there.
struct ligneTest {
  const char* nom;
  double angle, distance, denivelee;
};

// Turns the rows into observations, kept in the order written, with each name set through setNom
// and each row appended with Add.
inline observationsPolygonale lignes(std::initializer_list<ligneTest> l) {
  observationsPolygonale o;
  for (const ligneTest& x : l) {
    observationPolygonale r;
    r.setNom(x.nom);
    r.angle = x.angle;
    r.distance = x.distance;
    r.denivelee = x.denivelee;
    o.Add(r);
  }
  return o;
}

// Builds a known station from its name, its x, y, z coordinates and its gisement.
inline stationConnue station(const char* nom, double x, double y, double z, double gisement) {
  stationConnue s;
  s.nom = nom;
  s.x = x;
  s.y = y;
  s.z = z;
  s.gisement = gisement;
  return s;
}
