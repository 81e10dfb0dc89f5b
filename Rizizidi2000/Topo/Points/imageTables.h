// The picture of a set of point tables: its bytes, a set compared with them as it stands, and a
// picture put back into the set. What the drawing's UNDO keeps of the point tables.
#pragma once

#include <string>

class projetsTopo;

// The set as bytes: its current position, its table count, then each table in order: its name
// and its points, each point's record whole (name, code, X, Y, Z and its block).
std::string imageTables(projetsTopo& ensemble);

// Whether the set, as it stands, gives exactly that picture; nothing is written to compare.
bool commeImage(projetsTopo& ensemble, const std::string& image);

// The pictures of `flux`, one after another, read whole: the position and length of the last
// one. False when `flux` holds none or one cannot be read whole (a count beyond its bytes, bytes
// left over).
bool derniereImage(const std::string& flux, size_t& debut, size_t& longueur);

// The picture (the bytes of `image` from `debut`, `longueur` of them, checked by derniereImage)
// put back into the set: its tables take the pictured names and points in order (their name
// index built again), the tables beyond the picture's deleted, those missing created, and its
// current position the pictured one. The tables kept stay the same objects.
void restaurerImage(projetsTopo& ensemble, const std::string& image, size_t debut, size_t longueur);
