// The drawing file of a code's block as the person gives it: a name without folder resolved to
// the file it names, so that the library keeps a path that reads the same from any folder.
#pragma once

#include "compat/cstring.h"

// `saisi` (a code's "Fichier à utiliser") with a ".dxf" or no extension given the ".dwg" the
// library stores (the drawing read is the ".dxf" beside it). A path with a folder or from the root
// stays as it is; a name without folder is looked for in the current folder, then in the working
// drawing's: the first that holds it gives the path stored, said on the command line with the
// code; when none does, the name stays and that is said (points of the code cannot be placed).
CString resoudreFichierBloc(const CString& saisi, int code);
