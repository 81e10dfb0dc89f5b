// C:TRIANGULERLEVES: survey point tables turned into terrain models, one per table ticked.
#pragma once

class listeModelesTerrain;
class projetsTopo;

// Offers the names of the tables (none ticked); each ticked table holding more than 3 points
// with an altitude becomes a new model named after it, triangulated and appended to `modeles`
// when it has triangles. Tables with too few such points are named on the command line. The
// list's current index does not change and the models are not drawn. Returns the number of
// models appended; nothing happens without tables or model list, or when the choice is
// cancelled.
int triangulerLeves(projetsTopo* tables, listeModelesTerrain* modeles);

// The LISP function: the survey points' tables in use, the current drawing's model list.
int lspTriangulerLeves();
