// The shapes of cross-section types as plain geometry: a layer's shape built from the vertices of
// a polyline, and the preview picture of a type's shapes scaled into a control. No host call:
// the commands and dialogs hand the vertices in and draw what comes out.
#pragma once

#include <vector>

#include "tableModelesPtravType.h"

class messagesCalcul;

struct sommetForme {
  double x = 0.0;
  double y = 0.0;
};

// Builds a layer's shape from a polyline's vertices (z and bulges play no part): the vertices are
// taken left to right (reversed when the first lies right of the last) and each pair of
// consecutive vertices becomes a segment relative to the axis point (ox, oy), kind 2, attribute 0.
// Says the vertex count ("\tNombre de sommets dans la pline :%d") and refuses, with the message
// said and the shape left empty: a closed polyline or one of fewer than two vertices ("\nLa
// polyline ne doit pas etre fermee, et doit contenir au moins un sommet"), one going back in x
// by more than 1e-6 ("\nCette polyline n'est pas conforme"). The shape is emptied first.
bool formeDepuisSommets(std::vector<sommetForme> sommets, bool fermee, double ox, double oy, formePtrav& forme,
                        messagesCalcul& messages);

// A point of the preview, in the control's pixels (row 0 at the top).
struct pixelApercu {
  int x = 0;
  int y = 0;
};

// What the preview of a type draws over its white background: one line per layer whose shape has
// a segment (the first segment's start, then every segment's end), and the two axes (the axis
// point's level y = 0 across the extent in x, the axis x = 0 across the extent in y). Nothing
// but the background when no layer has a segment, when the extent is a single point, or when
// the control is narrower or lower than 5 pixels (no room for the picture inside its margin).
struct apercuPtrav {
  std::vector<std::vector<pixelApercu>> traits;
  bool axes = false;
  pixelApercu niveau[2];
  pixelApercu axe[2];
};

// The preview in a control whose client area is (gauche, haut)-(droite, bas): the scale
// s = max((xmax - xmin) / (width - 4), (ymax - ymin) / (height - 4)) over every end point of
// every shape, a point at column gauche + trunc((x - xmin) / s) + 2 and row
// bas - (trunc((y - ymin) / s) + 2), so that the picture keeps its proportions inside a margin of
// 2 pixels. Points that are not finite numbers are left out of the extent.
apercuPtrav calculerApercu(const ptravType& type, int gauche, int haut, int droite, int bas);
