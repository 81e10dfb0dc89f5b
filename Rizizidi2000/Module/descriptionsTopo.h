// The descriptions of the survey points' commands and LISP functions, told to the host for HELP.
#pragma once

// Called on kInitAppMsg.
void decrireFonctionsTopo();
