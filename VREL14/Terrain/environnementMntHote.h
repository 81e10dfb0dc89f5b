// The host behind the terrain kernel: messages on the command line, failures, alerts, the
// status-bar meter, transient vectors and the host's distance parser. Every terrain model's
// layers report through it.
#pragma once

#include "mntRapport.h"

// Shared, stateless.
environnementMnt& environnementMntHote();
