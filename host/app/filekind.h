// What a file given as a drawing is when it is no DXF text, told from its first bytes, so that
// a refusal says "c'est un dessin DWG" rather than quoting bytes of an image.
#pragma once

#include <string>

namespace zr::app {

// "un dessin DWG ...", "une image PNG", "une archive ZIP", "un dossier", "un fichier binaire"
// ...; empty for a text file (a DXF or anything else written as text) and a binary DXF, whose
// reader's message says more, and for a file that cannot be opened.
std::string nonDrawingKind(const std::string& path);
// Whether the file holds a DXF drawing: a binary DXF, or text whose first group (comments
// aside) opens a section ("0" then "SECTION"). False for anything else, and when it cannot be
// read.
bool isDxfDrawing(const std::string& path);

}  // namespace zr::app
