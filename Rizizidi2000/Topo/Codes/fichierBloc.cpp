// Resolving the drawing file of a code's block.
#include "Topo/Codes/fichierBloc.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "compat/filechecks.h"
#include "compat/paths.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "ed/output.h"

namespace {

// Case-insensitive, by lowering the text's tail: `fin` must be given in lower case. A text shorter
// than `fin` never matches.
bool finitPar(const CString& texte, const char* fin) {
  CString bout = texte.Right(static_cast<int>(std::char_traits<char>::length(fin)));
  bout.MakeLower();
  return bout == fin;
}

// The folder part of a path, "" when it has none.
std::string dossierDe(const std::string& chemin) {
  // The last separator of either kind ends the folder.
  const size_t barre = chemin.find_last_of("/\\");
  return barre == std::string::npos ? std::string() : chemin.substr(0, barre);
}

}  // namespace

CString resoudreFichierBloc(const CString& saisi, int code) {
  CString nom = saisi;
  nom.Trim(" \t");
  if (nom.IsEmpty()) return nom;
  // Both ".dxf" forms become ".dwg": "a.dxf.dwg" and "A.DXF" give "a.dwg" and "A.dwg", and "a"
  // gives "a.dwg".
  if (finitPar(nom, ".dxf.dwg")) nom = nom.Left(nom.GetLength() - 8) + ".dwg";
  else if (finitPar(nom, ".dxf")) nom = nom.Left(nom.GetLength() - 4) + ".dwg";
  else if (!finitPar(nom, ".dwg")) nom += ".dwg";
  // A path with a folder (or a drive) is the person's, read as every installed path is.
  if (nom.FindOneOf("/\\:") >= 0) return nom;
  // The stored ".dwg" name with ".dxf" in its place, which is the file looked for.
  const std::string dxf = std::string(nom.Left(nom.GetLength() - 4).GetString()) + ".dxf";
  std::string dossiers[2];
  // getcwd with a null buffer allocates the string, which is freed once copied.
  if (char* courant = getcwd(nullptr, 0)) {
    dossiers[0] = courant;
    std::free(courant);
  }
  if (AcDbDatabase* dessin = acdbHostApplicationServices()->workingDatabase())
    dossiers[1] = dossierDe(dessin->getFilename());
  const char* const ou[2] = {"le dossier courant", "le dossier du dessin"};
  for (int k = 0; k < 2; ++k) {
    // An empty folder is skipped. Presence is tested on the ".dxf", but the ".dwg" path is what is
    // returned.
    if (dossiers[k].empty() || !zr::isRegularFile(dossiers[k] + "/" + dxf)) continue;
    const CString chemin = (dossiers[k] + "/" + nom.GetString()).c_str();
    acutPrintf("\nBloc du code %d : %s trouvé dans %s, gardé sous %s.", code, dxf.c_str(), ou[k], chemin.GetString());
    return chemin;
  }
  acutPrintf("\nBloc du code %d : %s introuvable dans le dossier courant et dans celui du dessin ; les points de ce "
             "code ne pourront pas être placés tant que le fichier n'y est pas.",
             code, dxf.c_str());
  return nom;
}
