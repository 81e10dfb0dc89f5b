// The lines of a code file (".cod"): a record is "Code {", a tab-indented "KEYWORD: value" line
// per field and "}", each line written after a line break.
#pragma once

#include "compat/cstring.h"
#include "compat/stdiofile.h"

// "\n%s", "\n\t%s %d", "\n\t%s %s", "\n\t%s %f".
void ecrireLigneTexte(CStdioFile* file, const char* text);
void ecrireCleEntier(CStdioFile* file, const char* key, int* value);
void ecrireCleTexte(CStdioFile* file, const char* key, const char* value);
void ecrireCleReel(CStdioFile* file, const char* key, double* value);

// The lines of a code file read one by one, numbered, each stripped of " \t,;." at both ends;
// a line can be put back to be read again.
class lecteurCodes {
 public:
  lecteurCodes(CStdioFile& file, const char* name) : file_(file), nom_(name) {}
  // FALSE at the end of the file.
  bool ligne(CString& line);
  void remettre(const CString& line);
  int numero() const { return numero_; }
  // Lines "Code {" met so far (the records begun), and the line of the last one.
  int debutsDeCode() const { return debuts_; }
  void noterDebut() {
    ++debuts_;
    dernierDebut_ = numero_;
  }
  int dernierDebut() const { return dernierDebut_; }
  // Says on the command line that the record beginning at that line is left out, and why.
  void signaler(int line, const char* why);
  // The records left out so far (signaler).
  int ignores() const { return ignores_; }
  // Says on the command line what became of a line of a record that was not taken as written
  // (a field given twice, a line that is no field, a value out of its range): "NAME, ligne N :
  // what".
  void remarquer(int line, const CString& what);
  // The lines not taken as written so far (remarquer).
  int remarques() const { return remarques_; }

 private:
  CStdioFile& file_;
  CString nom_;
  CString remise_;
  bool aRemise_ = false;
  int numero_ = 0;
  int debuts_ = 0;
  int dernierDebut_ = 0;
  int ignores_ = 0;
  int remarques_ = 0;
};
