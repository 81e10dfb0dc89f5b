// The host behind the terrain kernel: progress on the status-bar meter with the break key as the
// user's stop, messages on the command line (the common seam's host side), failures, alerts,
// transient vectors and the host's distance parser. Every terrain model's layers report through
// it.
#pragma once

#include "mntRapport.h"

// Shared; its progress keeps the stage under way.
environnementMnt& environnementMntHote();
