// C:POSTVREL: the contour lines of the current terrain model drawn with the settings of dialog
// 131, on a copy of the model whose hidden areas are holes.
#pragma once

class modeleTerrain;

// A copy of the model with its contour colours, without its hidden triangles (deleted from the
// highest index down), so that hidden areas are holes whose edges are border edges: lines stop
// at them. Null when memory is short. The caller deletes it.
modeleTerrain* copiePourCourbes(const modeleTerrain& modele);

// The body of C:POSTVREL: asks the settings, then prints "\nMise en place des courbes de
// niveau" and draws the lines and labels of the copy, gathered in one anonymous group.
void placerCourbesNiveau();
