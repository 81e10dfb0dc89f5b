// A cross-section type and the drawing: its shapes defined from polylines the person picks
// (definitionPtravType.cpp) and its preview drawn on a dialog's control (apercuPtravType.cpp).
// The type and the geometry of its shapes and preview are the calculation library's
// (`PtravType/calcul/tableModelesPtravType.h`, `formesPtravType.h`).
#pragma once

class CWnd;
class modelePtravType;
class ptravType;

// The model whose identifier is the type's parent, in the module's current table (the current
// drawing's); null when none.
modelePtravType* modeleDuType(const ptravType& type);

// Defines the type from the drawing: its name ("\nNom du profil en travers:", at most
// kLongueurMaxNom characters), the axis point ("\nOrigine du profil:"), then one polyline per
// layer of the model, in layer order, each after "\nPolyline pour définir [<layer>]". True only
// when every layer was defined; the first failure stops (the layers after it are not asked).
// The first form looks the model up with modeleDuType().
bool definirDepuisDessin(ptravType& type);
bool definirDepuisDessin(ptravType& type, const modelePtravType& modele);
// The shape of one layer from a picked polyline, relative to `origine` (the axis point): the
// shape is emptied first and stays empty on a failure (no polyline, a closed one, fewer than
// two vertices, one going back in x), each said on the command line.
bool definirCouche(ptravType& type, const double origine[2], int couche);

// Draws the shapes on a control: white background, each layer's shape in black, the axis
// point's level and the axis dotted in red, all scaled to the control with a margin of 2
// pixels. 1; 0 for no control.
int dessinerApercu(const ptravType& type, CWnd* controle);
