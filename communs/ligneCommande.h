// The command line of the module's common code.
#pragma once

// Writes a text on the command line.
void printCommandLine(const char* text);
