// What the terrain kernel needs from whoever runs it: the common computation seam for its
// progress, the user's stop and its command-line messages (`suiviCalcul`, `messagesCalcul`),
// plus failure reports and alerts; nothing of drawing or units (the terrain plug-in gives its
// cutter and point-file reader their own). The kernel never calls the host: each set of layers
// holds an `environnementMnt` (silent by default), and every terrain model gives its layers the
// process's default one, silent until the program installs the host's (`environnementMntHote`,
// where the plug-in starts), so that the kernel tests and benchmarks run without a drawing.
#pragma once

#include <string>

#include "suiviCalcul.h"

class environnementMnt {
 public:
  virtual ~environnementMnt() = default;
  // Progress and the user's stop of the kernel's long work (sorting, triangulating, optimising),
  // one stage per `debut` ... `fin`. By default silent and never stopped.
  virtual suiviCalcul& suivi();
  // Command-line texts, whole (a leading "\n" or "\r" included). By default dropped.
  virtual messagesCalcul& messages();
  // A failure report (allocation failures and broken links).
  virtual void echec(const char* message) { (void)message; }
  // A blocking alert.
  virtual void alerte(const char* message) { (void)message; }
  // The user's break asked now, outside any stage of `suivi` (the terrain cutter polls it along
  // arcs). By default never.
  virtual bool arretDemande() { return false; }
};

// The silent environment every set of layers starts with (shared, stateless).
environnementMnt& environnementMntMuet();

// The environment every terrain model is built with: the silent one until another is installed.
environnementMnt& environnementMntParDefaut();
// Installs the environment of the models built from now on (null: the silent one again). The
// environment must outlive them.
void installerEnvironnementMntParDefaut(environnementMnt* environnement);

// printf-style text for the environment's messages.
void afficherMnt(environnementMnt& environnement, const char* format, ...) __attribute__((format(printf, 2, 3)));
