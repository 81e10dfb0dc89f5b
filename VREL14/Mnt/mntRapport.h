// What the terrain kernel needs from whoever runs it: command-line messages, failure reports,
// alerts, a progress meter, transient vectors for the edges it shows, and the reading of a
// distance written in another unit than plain decimals. The kernel never calls the host: each
// set of layers holds an `environnementMnt` (silent by default), and the terrain model gives
// its layers the host's (`environnementMntHote`), so that the kernel tests and benchmarks run
// without a drawing.
#pragma once

#include <string>

class environnementMnt {
 public:
  virtual ~environnementMnt() = default;
  // Command-line text, whole (a leading "\n" or "\r" included).
  virtual void afficher(const std::string& texte) { (void)texte; }
  // A failure report (allocation failures and broken links).
  virtual void echec(const char* message) { (void)message; }
  // A blocking alert.
  virtual void alerte(const char* message) { (void)message; }
  // The progress meter: shown with a label and range, moved, then restored.
  virtual void progressionDebut(const char* libelle, int minimum, int maximum) {
    (void)libelle;
    (void)minimum;
    (void)maximum;
  }
  virtual void progressionPosition(int position) { (void)position; }
  virtual void progressionFin() {}
  // A transient vector from a to b (x, y, z) in an ACI colour, highlighted when asked. False when
  // the screen can show no more (the vector is not drawn).
  virtual bool tracerVecteur(const double* a, const double* b, int couleur, int surbrillance) {
    (void)a;
    (void)b;
    (void)couleur;
    (void)surbrillance;
    return true;
  }
  // A distance that is no plain decimal number ("3'2-1/2\"" in architectural units); false when
  // the text is none.
  virtual bool lireDistance(const char* texte, double* valeur) {
    (void)texte;
    (void)valeur;
    return false;
  }
};

// The silent environment every set of layers starts with (shared, stateless).
environnementMnt& environnementMntMuet();

// printf-style text for `afficher`.
void afficherMnt(environnementMnt& environnement, const char* format, ...) __attribute__((format(printf, 2, 3)));
