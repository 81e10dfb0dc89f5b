// The tagged binary file: values written one by one on an open descriptor, each preceded by a
// tag byte naming its kind, that a reader checks before reading the value.
//
//   'i' int32 (4 bytes)   'd' double (8)   's' int16 (2)   'b' n raw bytes
//   'c' string: 'i' n, then 'b' the n bytes and a zero byte (n + 8 bytes in all)
//   'e' identifier: 'i' value        untagged: one char, one byte, the 4-byte marker
//
// Little-endian, IEEE doubles; strings are stored in Windows-1252 (UTF-8 in memory).
// Every function returns 1 on success and 0 on failure. A reader meeting the wrong tag returns
// 0 having consumed that byte, its destination unchanged; only lireMarqueur moves back.
#pragma once

#include "compat/cstring.h"
#include "identifiant.h"

// Longest string lireChaine accepts (its buffer holds 260 bytes with the terminator).
constexpr int kLongueurMaxChaine = 259;

int verifierTag(int fd, char tag);
int ecrireMarqueur(int fd, int value);
// 1 when the next 4 bytes are `expected` (position after them); otherwise 0 and the position is
// restored so the bytes can be read again as another layout.
int lireMarqueur(int fd, int expected);
int ecrireEntier(int fd, const int* value);
int lireEntier(int fd, int* value);
// An infinite or not-a-number value is not written (0): its reader would refuse it.
int ecrireReel(int fd, const double* value);
// An infinite or not-a-number value is refused (0, destination unchanged) once its 9 bytes are read.
int lireReel(int fd, double* value);
int ecrireCourt(int fd, const short* value);
int lireCourt(int fd, short* value);
int ecrireBloc(int fd, const void* data, unsigned n);
int lireBloc(int fd, void* data, int n);
// A text whose stored form is longer than kLongueurMaxChaine bytes is cut to them.
int ecrireChaine(int fd, const CString& text);
// A stored length that is negative or above kLongueurMaxChaine fails (0, string empty) without
// reading the text; a zero byte inside the stored text gives 0 too.
int lireChaine(int fd, CString& text);
int ecrireIdent(int fd, const identifiant& id);
int lireIdent(int fd, identifiant& id);
int ecrireCar(int fd, const char* c);
int lireCar(int fd, char* c);
int ecrireOctet(int fd, const unsigned char* b);
int lireOctet(int fd, unsigned char* b);
