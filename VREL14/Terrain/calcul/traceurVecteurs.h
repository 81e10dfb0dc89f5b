// Where the terrain commands show transient vectors (the cutter's crosses, a TIN's edges): the
// drawing's screen in the plug-in, which installs the host's where it starts; nothing in the
// tests and benchmarks that install none.
#pragma once

class traceurVecteurs {
 public:
  virtual ~traceurVecteurs() = default;
  // A vector from a to b (x, y, z) in an ACI colour, highlighted when asked. False when the
  // screen can show no more (the vector is not drawn).
  virtual bool tracer(const double* a, const double* b, int couleur, int surbrillance) = 0;
};

// Shows nothing and is never full (shared, stateless).
traceurVecteurs& traceurVecteursMuet();

// The one the cutters and the edge display take when given none: the silent one until another
// is installed.
traceurVecteurs& traceurVecteursParDefaut();
// Installs it (null: the silent one again); it must outlive its users.
void installerTraceurVecteursParDefaut(traceurVecteurs* traceur);
