// The descriptions of the terrain plug-in's LISP functions, told to the host for HELP.
#pragma once

// Called on kInitAppMsg.
void decrireFonctionsVrel();
