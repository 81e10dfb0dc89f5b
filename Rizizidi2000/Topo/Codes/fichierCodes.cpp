// Writing and reading the lines of a code file.
#include "fichierCodes.h"

#include "ed/output.h"

// Every line begins with its line break, so a file starts on an empty line and ends without one.
void ecrireLigneTexte(CStdioFile* file, const char* text) {
  CString ligne;
  ligne.Format("\n%s", text);
  file->WriteString(ligne);
}

void ecrireCleEntier(CStdioFile* file, const char* key, int* value) {
  CString ligne;
  ligne.Format("\n\t%s %d", key, *value);
  file->WriteString(ligne);
}

void ecrireCleTexte(CStdioFile* file, const char* key, const char* value) {
  CString ligne;
  ligne.Format("\n\t%s %s", key, value);
  file->WriteString(ligne);
}

void ecrireCleReel(CStdioFile* file, const char* key, double* value) {
  CString ligne;
  // %f writes six decimals, so the smallest block scale, 1e-6, is written 0.000001.
  ligne.Format("\n\t%s %f", key, *value);
  file->WriteString(ligne);
}

bool lecteurCodes::ligne(CString& line) {
  // A line put back comes out as it was given, neither counted again nor trimmed again.
  if (aRemise_) {
    aRemise_ = false;
    line = remise_;
    return true;
  }
  if (!file_.ReadString(line)) return false;
  ++numero_;
  line.Trim(" \t,;.");
  return true;
}

// Only one line is held; putting back another replaces it.
void lecteurCodes::remettre(const CString& line) {
  remise_ = line;
  aRemise_ = true;
}

void lecteurCodes::signaler(int line, const char* why) {
  // Counted for ignores().
  ++ignores_;
  acutPrintf("\n%s, ligne %d : %s, définition de code ignorée.", nom_.GetString(), line, why);
}

void lecteurCodes::remarquer(int line, const CString& what) {
  ++remarques_;
  acutPrintf("\n%s, ligne %d : %s.", nom_.GetString(), line, what.GetString());
}
