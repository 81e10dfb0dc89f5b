// The outline of a terrain model (its outer rim and the rims of its holes) traced from the
// triangulation (contoursMnt.cpp), drawn as closed polylines and used to cut the curves of the
// drawing (contoursMntDessin.cpp).
//
// The model's surface is made of its visible triangles: hidden triangles make holes as deleted
// ones do, so the outline is that of the terrain the person sees. A border edge is an edge with
// exactly one visible triangle on its sides. A loop is traced by turning around its current end
// vertex c, from triangle to triangle across inner edges, until the next border edge:
//
//        \ t2 /            arriving at c along border edge r (in triangle t1), the walk takes
//   t1    \  /   t3        t1's other edge at c, crosses it into t2, then t3 ..., and stops at
//   ------ c ------        the first border edge: the next edge of the loop
//      r       next
//
// Two parts touching at one vertex each keep their own loop: the walk around that vertex stays
// within the fan of visible triangles it started in.
#pragma once

#include <vector>

class mntTriangles;

// A closed ring of border edges (edge indices in walking order).
using boucleContour = std::vector<int>;

// Whether triangle t is part of the surface (a triangle index, visible).
bool triangleDeSurface(const mntTriangles& m, int t);
// Whether edge e is a border edge; `triangle` (may be null) receives its visible triangle.
bool estSegmentBord(const mntTriangles& m, int e, int* triangle);
// The first of t's edges, in t's order, that differs from `precedent` and has `sommet` as an
// end; -1 when none (or t is not a triangle).
int triangleSegmentSuivant(const mntTriangles& m, int t, int sommet, int precedent);
// Fills `boucles` with the model's loops. 1 on success; 0 when the network is broken (a border
// edge from which no way goes on around a vertex, a border edge met twice, no border edge left
// unvisited while some are still counted, or a walk longer than the network allows): the loops
// found so far stay in the list.
int extraireContoursMnt(const mntTriangles& m, std::vector<boucleContour>& boucles);
// The vertices of a loop in walking order, each once (the start not repeated); empty when the
// loop's edges do not chain.
std::vector<int> sommetsBoucle(const mntTriangles& m, const boucleContour& boucle);
