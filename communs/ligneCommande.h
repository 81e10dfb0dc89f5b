// Texts written on the host's command line by the common library.
#pragma once

// Writes a text on the command line.
void printCommandLine(const char* text);
