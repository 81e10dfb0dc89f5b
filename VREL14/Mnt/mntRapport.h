// Where the terrain kernel reports: command-line messages, failures, alerts and the host's
// status-bar progress meter, all through the platform layer.
#pragma once

// Command-line text, printf-style.
void mntAfficher(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A failure report of the host (allocation failures and broken links).
void mntEchec(const char* message);
// A blocking alert.
void mntAlerte(const char* message);
// The status-bar progress meter: shown with a label and range, moved, then restored.
void mntProgressionDebut(const char* libelle, int minimum, int maximum);
void mntProgressionPosition(int position);
void mntProgressionFin();
// A transient vector from a to b (x, y, z) in an ACI colour, highlighted when asked. False when
// the screen can show no more (the vector is not drawn).
bool mntTracerVecteur(const double* a, const double* b, int couleur, int surbrillance);
