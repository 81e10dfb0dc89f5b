// A surveyed point: its fields, name rule and the nodes it is stored as in a drawing record.
#include "pointDuDessin.h"

#include <cmath>

#include "CResbuf.h"
#include "CResbufObjet.h"
#include "Geometrie.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "pointXYZ.h"

// X, Y and Z all start at kSansAltitude and the code at 1; the name is set by copierNomPoint from
// null.
pointDuDessin::pointDuDessin() : X(kSansAltitude), Y(kSansAltitude), Z(kSansAltitude), code(1) {
  copierNomPoint(name, nullptr);
}

pointDuDessin::~pointDuDessin() = default;

pointDuDessin::pointDuDessin(const pointDuDessin& p) : X(p.X), Y(p.Y), Z(p.Z), code(p.code), block(p.block) {
  copierNomPoint(name, p.name);
}

pointDuDessin& pointDuDessin::operator=(const pointDuDessin& p) {
  if (this == &p) return *this;
  X = p.X;
  Y = p.Y;
  Z = p.Z;
  code = p.code;
  copierNomPoint(name, p.name);
  block = p.block;
  return *this;
}

// Unlike the copy assignment, this leaves `block` as it was, so a record's values go into a point
// without touching its link to the drawing.
pointDuDessin& pointDuDessin::operator=(const pointXYZ& p) {
  X = p.X;
  Y = p.Y;
  Z = p.Z;
  code = p.code;
  copierNomPoint(name, p.nom);
  return *this;
}

void pointDuDessin::setXY(double x, double y, double z) {
  X = x;
  Y = y;
  Z = z;
}

// A distance in plan only; Z is ignored.
double pointDuDessin::distanceTo(pointDuDessin& other) { return distanceXY(X, Y, other.X, other.Y); }

int pointDuDessin::setId(AcDbObjectId id) {
  block = id;
  return 1;
}

AcGePoint3d pointDuDessin::getAs3dPnt() { return AcGePoint3d(X, Y, Z); }
double pointDuDessin::getX() { return X; }
double pointDuDessin::getY() { return Y; }
double pointDuDessin::getZ() { return Z; }
int pointDuDessin::getCode() { return code; }
idObjetCompact& pointDuDessin::getId() { return block; }
const char* pointDuDessin::getNomPoint() { return name; }
void pointDuDessin::setNomPoint(const char* nom) { copierNomPoint(name, nom); }

void pointDuDessin::setParams(const char* nom, AcGePoint3d& p, int codePoint) {
  copierNomPoint(name, nom);
  X = p.x;
  Y = p.y;
  Z = p.z;
  code = codePoint;
}

// The nodes are written as the fixed-size name bytes, then code, X, Y, Z and the block id, which
// is the order readFromXRecord expects. The && stops at the first node that fails, leaving the
// nodes already added in the chain.
int pointDuDessin::saveToXRecord(CResbuf& chain) {
  unsigned char octets[kOctetsNomStocke];
  nomPointVersOctets(name, octets);
  return chain.addBinary(octets, kOctetsNomStocke) && chain.addInt(code) && chain.addDouble(X) &&
         chain.addDouble(Y) && chain.addDouble(Z) && addObjectId(chain, block);
}

// Each field is overwritten as soon as its node is read, so on a 0 the fields read before the
// failing node keep their new values.
int pointDuDessin::readFromXRecord(CResbuf& chain) {
  unsigned char octets[kOctetsNomStocke] = {};
  if (!chain.getBinary(octets, kOctetsNomStocke)) return 0;
  nomPointDepuisOctets(octets, name);
  int codeLu = 0;
  if (!chain.getInt(&codeLu)) return 0;
  code = codeLu;
  double valeur = 0.0;
  if (!chain.getDouble(&valeur)) return 0;
  X = valeur;
  if (!chain.getDouble(&valeur)) return 0;
  Y = valeur;
  if (!chain.getDouble(&valeur)) return 0;
  Z = valeur;
  AcDbObjectId id;
  if (!getObjectId(chain, id)) return 0;
  block = id;
  return 1;
}
