// The host's drawing and editing commands (see drawcommands.h): state machines fed one answer
// at a time, drawing into the working database's model space.
#include "db/dbfiniteinternal.h"
#include "ed/drawcommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/console.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/hostcommands.h"
#include "ed/hostcommandsinternal.h"
#include "ed/selectionlines.h"
#include "ed/userio.h"

namespace zr::ed {

namespace {

constexpr double kPi = 3.14159265358979323846;

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

void say(const std::string& text) { Console::instance().write(text); }

// Refuses the answer with `message` (asked again at the command line).
int refused(const char* message) {
  refuseAnswer(message);
  return kHostCommandRefused;
}

// The editing commands' loops over the objects chosen ask for the interrupt key once per this
// many objects: a command over a hundred thousand objects stops within a moment of Ctrl+C.
constexpr size_t kObjectsBetweenBreakChecks = 1024;

// Whether the person asked to stop (Ctrl+C, or a "*break*" answer queued by a test): the break
// taken.
bool breakAsked() { return acedUsrBrk() != 0; }

// A command stopped by the interrupt key: said, and a script stops at its line (the run fails),
// as an evaluation stopped by it does. RTCAN.
int interruptedCommand(const char* name, const std::string& outcome) {
  say("\n*Interrompu* " + std::string(name) + " : " + outcome + ".");
  Console::instance().stopSource(std::string(name) + " interrompue par Ctrl+C : " + outcome);
  return RTCAN;
}

// Adds an entity to model space on the current layer with the current colour; its id, or null
// (the entity deleted) when the drawing refuses it.
AcDbObjectId draw(AcDbEntity* ent) {
  AcDbDatabase* db = workingDb();
  AcDbObjectId id;
  AcDbBlockTableRecord* space = nullptr;
  if (db == nullptr || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return id;
  }
  ent->setDatabaseDefaults(db);
  ent->setColor(db->cecolor());
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  space->close();
  if (es != Acad::eOk) {
    delete ent;
    return AcDbObjectId();
  }
  ent->close();
  return id;
}

void eraseEntity(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) return;
  ent->erase();
  ent->close();
}

// Erases an entity, or brings an erased one back.
void setErased(AcDbObjectId id, bool erasing) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) return;
  ent->erase(erasing);
  ent->close();
}

// A point answer, taken as the last point (LASTPOINT) for the relative forms that follow.
bool takePoint(const HostAnswer& a, double p[3]) {
  if (!a.asPoint(p) || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
  std::copy(p, p + 3, currentDocState().lastPoint);
  return true;
}

// The keyword an answer names among `list` (acedInitGet's syntax), as its local name; "" when
// it names none.
std::string keywordOf(const HostAnswer& a, const char* list) {
  if (a.kind != HostAnswer::Text) return {};
  const std::vector<Keyword> keywords = parseKeywords(list);
  const Keyword* kw = matchKeyword(keywords, a.text);
  return kw != nullptr ? kw->local : std::string();
}

constexpr const char* kPointExpected = "\nPoint attendu (x,y, @dx,dy ou distance<angle).";

// LINE: a line for each point after the first.
class LineCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    double p[3];
    if (points_.empty()) {
      if (a.kind == HostAnswer::Enter) return RTNORM;
      if (!takePoint(a, p)) return refused(kPointExpected);
      points_.emplace_back(p[0], p[1], p[2]);
      return kHostCommandMore;
    }
    if (a.kind == HostAnswer::Enter) return RTNORM;
    const std::string kw = keywordOf(a, "Clore Annuler _Close Undo");
    if (kw == "Annuler") {
      if (segments_.empty()) return refused("\nAucun segment à annuler.");
      eraseEntity(segments_.back());
      segments_.pop_back();
      points_.pop_back();
      const AcGePoint3d& back = points_.back();
      currentDocState().lastPoint[0] = back.x;
      currentDocState().lastPoint[1] = back.y;
      currentDocState().lastPoint[2] = back.z;
      return kHostCommandMore;
    }
    if (kw == "Clore") {
      if (segments_.size() < 2) return refused("\nIl faut au moins deux segments pour clore.");
      return segment(points_.front()) ? RTNORM : RTERROR;
    }
    if (!takePoint(a, p)) return refused(kPointExpected);
    return segment(AcGePoint3d(p[0], p[1], p[2])) ? kHostCommandMore : RTERROR;
  }
  std::string prompt() const override {
    if (points_.empty()) return "\nSpécifiez le premier point : ";
    return segments_.size() < 2 ? "\nSpécifiez le point suivant ou [Annuler] : "
                                : "\nSpécifiez le point suivant ou [Clore/Annuler] : ";
  }

 private:
  bool segment(const AcGePoint3d& to) {
    const AcDbObjectId id = draw(new AcDbLine(points_.back(), to));
    if (id.isNull()) return false;
    segments_.push_back(id);
    points_.push_back(to);
    return true;
  }

  std::vector<AcGePoint3d> points_;
  std::vector<AcDbObjectId> segments_;
};

// PLINE: one lightweight polyline, kept in the drawing as it grows (Escape keeps what was drawn).
class PlineCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    double p[3];
    if (vertices_.empty()) {
      if (a.kind == HostAnswer::Enter) return RTNORM;
      if (!takePoint(a, p)) return refused(kPointExpected);
      elevation_ = p[2];
      vertices_.push_back({AcGePoint2d(p[0], p[1]), 0.0});
      tangents_.push_back(AcGeVector2d(1, 0));
      return kHostCommandMore;
    }
    if (a.kind == HostAnswer::Enter) return RTNORM;
    const std::string kw = keywordOf(a, "Arc Ligne Clore ANnuler _Arc Line Close Undo");
    if (kw == "Arc" || kw == "Ligne") {
      arcs_ = kw == "Arc";
      return kHostCommandMore;
    }
    if (kw == "ANnuler") {
      if (vertices_.size() < 2) return refused("\nAucun segment à annuler.");
      vertices_.pop_back();
      tangents_.pop_back();
      changedFrom(vertices_.size() - 1);
      vertices_.back().bulge = 0.0;
      const AcGePoint2d& back = vertices_.back().point;
      currentDocState().lastPoint[0] = back.x;
      currentDocState().lastPoint[1] = back.y;
      return sync() ? kHostCommandMore : RTERROR;
    }
    if (kw == "Clore") {
      if (vertices_.size() < (arcs_ ? 2u : 3u)) return refused("\nPas assez de sommets pour clore.");
      if (arcs_) {
        const Arc arc = setArcTo(vertices_.front().point);
        if (arc == Arc::Behind) return refused("\nAucun arc tangent ne mène au point de départ.");
        if (arc == Arc::TooFar) return refused("\nLe point de départ est trop loin pour un arc.");
      }
      closed_ = true;
      return sync() ? RTNORM : RTERROR;
    }
    if (!takePoint(a, p)) return refused(kPointExpected);
    const AcGePoint2d to(p[0], p[1]);
    if (to == vertices_.back().point) return refused("\nLe point est celui du sommet précédent.");
    if (arcs_) {
      const Arc arc = setArcTo(to);
      if (arc == Arc::Behind) return refused("\nAucun arc tangent ne mène à ce point.");
      if (arc == Arc::TooFar) return refused("\nCe point est trop loin du sommet précédent pour un arc.");
    } else {
      changedFrom(vertices_.size() - 1);
      vertices_.back().bulge = 0.0;
      AcGeVector2d side = to - vertices_.back().point;
      // A side longer than the largest double still has a direction.
      if (!std::isfinite(side.x) || !std::isfinite(side.y))
        side = AcGeVector2d(to.x / 2 - vertices_.back().point.x / 2, to.y / 2 - vertices_.back().point.y / 2);
      tangents_.push_back(side.normal());
    }
    vertices_.push_back({to, 0.0});
    return sync() ? kHostCommandMore : RTERROR;
  }
  std::string prompt() const override {
    if (vertices_.empty()) return "\nSpécifiez le point de départ : ";
    return arcs_ ? "\nSpécifiez l'extrémité de l'arc ou [Ligne/Clore/ANnuler] : "
                 : "\nSpécifiez le point suivant ou [Arc/Clore/ANnuler] : ";
  }

 private:
  struct Vertex {
    AcGePoint2d point;
    double bulge;
  };

  enum class Arc { Made, Behind, TooFar };

  // The arc from the last vertex to `to`, tangent to the side before it: its bulge on the last
  // vertex, and the tangent where it ends pushed. Behind when the point lies straight behind,
  // TooFar when the arc would reach past the largest double.
  Arc setArcTo(const AcGePoint2d& to) {
    const AcGeVector2d t = tangents_.back();
    const AcGePoint2d& from = vertices_.back().point;
    const AcGeVector2d chord = to - from;
    const double length = chord.length();
    if (length == 0) return Arc::Behind;
    if (!std::isfinite(length)) return Arc::TooFar;
    // The angle from the tangent to the chord is half the arc's included angle.
    const double half = std::atan2(t.x * chord.y - t.y * chord.x, t.x * chord.x + t.y * chord.y);
    if (std::fabs(half) > kPi - 1e-9) return Arc::Behind;
    const double bulge = std::tan(half / 2);
    // Curves work with squared lengths: a radius past 1e150 has none.
    const double b = std::fabs(bulge);
    if (b != 0 && length * ((b + 1 / b) / 4) > 1e150) return Arc::TooFar;
    // Every point of the arc is within the chord of its start (within the diameter past a half
    // circle).
    const double reach = b <= 1 ? length : length * ((b + 1 / b) / 2);
    if (!std::isfinite(std::max(std::fabs(from.x), std::fabs(from.y)) + reach)) return Arc::TooFar;
    changedFrom(vertices_.size() - 1);
    vertices_.back().bulge = bulge;
    const double c = std::cos(2 * half), s = std::sin(2 * half);
    tangents_.push_back(AcGeVector2d(t.x * c - t.y * s, t.x * s + t.y * c));
    return Arc::Made;
  }

  // Vertex `i` and those after it differ from the polyline in the drawing.
  void changedFrom(size_t i) { synced_ = std::min(synced_, i); }

  // Puts the vertices into the drawing: the polyline is made at two vertices, changed after
  // (from the first vertex that changed only: each answer costs the same however long it is),
  // and erased again when taken back to one.
  bool sync() {
    if (vertices_.size() < 2) {
      if (!id_.isNull()) eraseEntity(id_);
      id_ = AcDbObjectId();
      synced_ = 0;
      return true;
    }
    auto fill = [this](AcDbPolyline* pl) {
      const unsigned from = static_cast<unsigned>(std::min<size_t>(synced_, pl->numVerts()));
      while (pl->numVerts() > from) pl->removeVertexAt(pl->numVerts() - 1);
      for (unsigned i = from; i < vertices_.size(); ++i) pl->addVertexAt(i, vertices_[i].point, vertices_[i].bulge);
      pl->setClosed(closed_);
      pl->setElevation(elevation_);
      synced_ = vertices_.size();
    };
    if (id_.isNull()) {
      auto* pl = new AcDbPolyline();
      synced_ = 0;
      fill(pl);
      id_ = draw(pl);
      return !id_.isNull();
    }
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, id_, AcDb::kForWrite) != Acad::eOk) return false;
    fill(pl);
    pl->close();
    return true;
  }

  std::vector<Vertex> vertices_;
  std::vector<AcGeVector2d> tangents_;  // the direction leaving each vertex's side's end
  size_t synced_ = 0;  // the vertices the polyline in the drawing holds as they are here
  double elevation_ = 0;
  bool arcs_ = false, closed_ = false;
  AcDbObjectId id_;
};

// ARC: through three points.
class ArcCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    if (a.kind == HostAnswer::Enter && n_ == 0) return RTNORM;
    double p[3];
    if (!takePoint(a, p)) return refused(kPointExpected);
    pts_[n_++] = AcGePoint3d(p[0], p[1], p[2]);
    if (n_ < 3) return kHostCommandMore;
    const AcGePoint3d &a0 = pts_[0], &b = pts_[1], &c = pts_[2];
    // The centre from the perpendicular bisectors, in plan.
    const double d = 2 * ((b.x - a0.x) * (c.y - a0.y) - (b.y - a0.y) * (c.x - a0.x));
    const double scale = std::max({(b - a0).length(), (c - a0).length(), 1e-300});
    if (std::fabs(d) <= 1e-12 * scale * scale) {
      --n_;
      return refused("\nLes trois points sont alignés : aucun arc ne passe par eux.");
    }
    const double b2 = (b.x - a0.x) * (b.x - a0.x) + (b.y - a0.y) * (b.y - a0.y);
    const double c2 = (c.x - a0.x) * (c.x - a0.x) + (c.y - a0.y) * (c.y - a0.y);
    const double ux = ((c.y - a0.y) * b2 - (b.y - a0.y) * c2) / d;
    const double uy = ((b.x - a0.x) * c2 - (c.x - a0.x) * b2) / d;
    const AcGePoint3d centre(a0.x + ux, a0.y + uy, a0.z);
    const double radius = std::hypot(ux, uy);
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius)) {
      --n_;
      return refused("\nCes points sont trop loin pour un arc.");
    }
    double start = std::atan2(a0.y - centre.y, a0.x - centre.x);
    double end = std::atan2(c.y - centre.y, c.x - centre.x);
    if (d < 0) std::swap(start, end);  // clockwise through the second point: the arc runs from the end
    return draw(new AcDbArc(centre, radius, start, end)).isNull() ? RTERROR : RTNORM;
  }
  std::string prompt() const override {
    if (n_ == 0) return "\nSpécifiez le point de départ de l'arc : ";
    return n_ == 1 ? "\nSpécifiez le deuxième point de l'arc : " : "\nSpécifiez l'extrémité de l'arc : ";
  }

 private:
  AcGePoint3d pts_[3];
  int n_ = 0;
};

// The radius CIRCLE proposed last, for the session.
double lastRadius = 0;

// CIRCLE: centre and radius.
class CircleCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    if (!centred_) {
      if (a.kind == HostAnswer::Enter) return RTNORM;
      if (!takePoint(a, centre_)) return refused(kPointExpected);
      centred_ = true;
      return kHostCommandMore;
    }
    double r = lastRadius, p[3];
    if (a.kind == HostAnswer::Enter) {
      if (r <= 0) return refused("\nUne réponse est requise.");
    } else if (a.kind == HostAnswer::Point || (a.kind == HostAnswer::Text && !a.asNumber(r) && a.asPoint(p))) {
      a.asPoint(p);
      r = std::hypot(p[0] - centre_[0], p[1] - centre_[1]);
    } else if (!a.asNumber(r)) {
      return refused("\nRayon attendu : un nombre ou un point du cercle.");
    }
    if (!(r > 0) || !std::isfinite(r)) return refused("\nLe rayon doit être positif.");
    const AcGePoint3d c(centre_[0], centre_[1], centre_[2]);
    auto circle = std::make_unique<AcDbCircle>(c, AcGeVector3d(0, 0, 1), r);
    if (!zr::db::reachIsFinite(*circle)) return refused("\nAvec ce rayon, le cercle sortirait de l'étendue des nombres.");
    lastRadius = r;
    return draw(circle.release()).isNull() ? RTERROR : RTNORM;
  }
  std::string prompt() const override {
    if (!centred_) return "\nSpécifiez le centre du cercle : ";
    if (lastRadius <= 0) return "\nSpécifiez le rayon du cercle : ";
    return "\nSpécifiez le rayon du cercle <" + number(lastRadius) + "> : ";
  }

  static std::string number(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", x);
    return buf;
  }

 private:
  double centre_[3] = {0, 0, 0};
  bool centred_ = false;
};

// POINT: one point entity.
class PointCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    if (a.kind == HostAnswer::Enter) return RTNORM;
    double p[3];
    if (!takePoint(a, p)) return refused(kPointExpected);
    return draw(new AcDbPoint(AcGePoint3d(p[0], p[1], p[2]))).isNull() ? RTERROR : RTNORM;
  }
  std::string prompt() const override { return "\nSpécifiez un point : "; }
};

// TEXT: position, height (TEXTSIZE, which the answer sets), rotation in degrees, then the text.
class TextCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return RTERROR;
    switch (step_) {
      case Step::Position:
        if (a.kind == HostAnswer::Enter) return RTNORM;
        if (!takePoint(a, at_)) return refused(kPointExpected);
        step_ = Step::Height;
        return kHostCommandMore;
      case Step::Height: {
        double h = db->textsize();
        if (a.kind != HostAnswer::Enter && (!a.asNumber(h) || !(h > 0) || !std::isfinite(h)))
          return refused("\nLa hauteur doit être un nombre positif.");
        height_ = h;
        step_ = Step::Rotation;
        return kHostCommandMore;
      }
      case Step::Rotation: {
        double deg = 0;
        if (a.kind != HostAnswer::Enter && (!a.asNumber(deg) || !std::isfinite(deg)))
          return refused("\nAngle attendu, en degrés.");
        rotation_ = deg * kPi / 180;
        step_ = Step::Text;
        return kHostCommandMore;
      }
      case Step::Text: {
        if (a.kind == HostAnswer::Enter) return RTNORM;  // no text: nothing drawn
        if (a.kind != HostAnswer::Text) return refused("\nTexte attendu.");
        db->setTextsize(height_);
        const AcGePoint3d p(at_[0], at_[1], at_[2]);
        return draw(new AcDbText(p, a.text.c_str(), db->textstyle(), height_, rotation_)).isNull() ? RTERROR : RTNORM;
      }
    }
    return RTERROR;
  }
  std::string prompt() const override {
    switch (step_) {
      case Step::Position: return "\nSpécifiez le point de départ du texte : ";
      case Step::Height: {
        AcDbDatabase* db = workingDb();
        return "\nSpécifiez la hauteur <" + CircleCommand::number(db != nullptr ? db->textsize() : 2.5) + "> : ";
      }
      case Step::Rotation: return "\nSpécifiez l'angle de rotation du texte <0> : ";
      case Step::Text: return "\nEntrez le texte : ";
    }
    return "";
  }

 private:
  enum class Step { Position, Height, Rotation, Text };
  Step step_ = Step::Position;
  double at_[3] = {0, 0, 0};
  double height_ = 2.5, rotation_ = 0;
};

// The objects an editing command works on: "Choix des objets : " until Enter.
class ChoosingCommand : public HostCommand {
 protected:
  enum class Choice { More, Done, Cancelled };
  Choice choose(const HostAnswer& a) {
    std::string line = a.text;
    if (a.kind == HostAnswer::Point) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", a.point[0], a.point[1], a.point[2]);
      line = buf;
    } else if (a.kind == HostAnswer::Number) {
      line.assign(1, '?');  // no selection: said as such
    }
    switch (selection_.take(line)) {
      case SelectionByLines::Step::More: return Choice::More;
      case SelectionByLines::Step::Cancelled: return Choice::Cancelled;
      case SelectionByLines::Step::Done: break;
    }
    for (const SelectionByLines::Name& k : selection_.members()) {
      AcDbObjectId id;
      const ads_name n = {k[0], k[1]};
      if (acdbGetObjectId(id, n) == Acad::eOk) chosen_.push_back(id);
    }
    // Nothing to work on: the command gives up (a script stops there).
    if (chosen_.empty()) {
      say("\nAucun objet choisi.");
      Console::instance().giveUp("Aucun objet choisi.");
    }
    return Choice::Done;
  }
  std::string prompt() const override { return "\nChoix des objets : "; }

  SelectionByLines selection_;
  std::vector<AcDbObjectId> chosen_;
};

// ERASE: erases the objects chosen.
class EraseCommand : public ChoosingCommand {
 public:
  int answer(const HostAnswer& a) override {
    const Choice c = choose(a);
    if (c == Choice::More) return kHostCommandMore;
    if (c == Choice::Cancelled) return RTCAN;
    size_t n = 0;
    std::vector<AcDbObjectId> erased;
    for (size_t k = 0; k < chosen_.size(); ++k) {
      // Stopped, the objects erased so far come back: nothing is erased.
      if (k % kObjectsBetweenBreakChecks == kObjectsBetweenBreakChecks - 1 && breakAsked()) {
        for (const AcDbObjectId& back : erased) setErased(back, false);
        return interruptedCommand("ERASE", "aucun objet effacé");
      }
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, chosen_[k], AcDb::kForWrite) != Acad::eOk) continue;
      if (ent->erase() == Acad::eOk) {
        ++n;
        erased.push_back(chosen_[k]);
      }
      ent->close();
    }
    if (n != 0) {
      char texte[64];
      std::snprintf(texte, sizeof texte, "\n%zu objet(s) effacé(s).", n);
      say(texte);
    }
    return RTNORM;
  }
};

// MOVE and COPY: the objects chosen, a base point, then the second point (Enter: the base point
// is the displacement). COPY makes a copy for each second point until Enter.
class MoveCopyCommand : public ChoosingCommand {
 public:
  explicit MoveCopyCommand(bool copy) : copy_(copy) {}
  int answer(const HostAnswer& a) override {
    if (step_ == Step::Choose) {
      const Choice c = choose(a);
      if (c == Choice::More) return kHostCommandMore;
      if (c == Choice::Cancelled) return RTCAN;
      if (chosen_.empty()) return RTNORM;
      step_ = Step::Base;
      return kHostCommandMore;
    }
    double p[3];
    if (step_ == Step::Base) {
      if (a.kind == HostAnswer::Enter) return RTNORM;
      if (!takePoint(a, base_)) return refused(kPointExpected);
      step_ = Step::Second;
      return kHostCommandMore;
    }
    AcGeVector3d v;
    if (a.kind == HostAnswer::Enter) {
      if (copies_ > 0) return RTNORM;
      v = AcGeVector3d(base_[0], base_[1], base_[2]);  // the base point read as a displacement
    } else {
      if (!takePoint(a, p)) return refused(kPointExpected);
      v = AcGeVector3d(p[0] - base_[0], p[1] - base_[1], p[2] - base_[2]);
    }
    const Applied applied = apply(v);
    if (applied == Applied::Failed) return RTERROR;
    if (applied == Applied::Interrupted) return RTCAN;
    ++copies_;
    return copy_ && a.kind != HostAnswer::Enter ? kHostCommandMore : RTNORM;
  }
  std::string prompt() const override {
    switch (step_) {
      case Step::Choose: return ChoosingCommand::prompt();
      case Step::Base: return "\nSpécifiez le point de base : ";
      case Step::Second:
        return copy_ && copies_ > 0 ? "\nSpécifiez le deuxième point ou <fin> : "
                                    : "\nSpécifiez le deuxième point <le point de base comme déplacement> : ";
    }
    return "";
  }

 private:
  // The axes (bit k for X, Y, Z) along which moving `ent` by `v` would take a coordinate past
  // the largest numbers the drawing holds: the one reaching furthest, and any other as far. 0
  // when it may move (or fails for another reason).
  static unsigned axesOutOfRange(const AcDbEntity& ent, const AcGeVector3d& v) {
    if (zr::db::transformStaysFinite(ent, AcGeMatrix3d::translation(v))) return 0;
    AcDbExtents ext;
    const bool box = ent.getGeomExtents(ext) == Acad::eOk;
    double reach[3];
    for (int k = 0; k < 3; ++k)
      reach[k] = (box ? std::max(std::fabs(ext.minPoint()[k]), std::fabs(ext.maxPoint()[k])) : 0.0) + std::fabs(v[k]);
    const double most = std::max({reach[0], reach[1], reach[2]});
    unsigned axes = 0;
    for (int k = 0; k < 3; ++k)
      if (reach[k] == most) axes |= 1u << k;
    return axes;
  }

  enum class Applied { Done, Failed, Interrupted };

  // Stopped by the interrupt key: the copies made so far go (nothing is copied); objects moved
  // stay where they went, which UNDO takes back with the rest of the line.
  Applied interrupted(const std::vector<AcDbObjectId>& copies, size_t moved) {
    for (const AcDbObjectId& id : copies) setErased(id, true);
    if (copy_)
      interruptedCommand("COPY",
                         copies_ == 0 ? "aucun objet copié" : "la copie en cours retirée, les précédentes restent");
    else if (moved == 0)
      interruptedCommand("MOVE", "aucun objet déplacé");
    else
      interruptedCommand("MOVE", std::to_string(moved) + " objet(s) déplacé(s) sur " + std::to_string(chosen_.size()) +
                                     ", qu'UNDO remet en place");
    return Applied::Interrupted;
  }

  Applied apply(const AcGeVector3d& v) {
    const AcGeMatrix3d m = AcGeMatrix3d::translation(v);
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return Applied::Failed;
    std::vector<AcDbObjectId> targets;
    if (copy_) {
      // Each copy goes where its original is (model space, a layout).
      AcDbEntity* first = nullptr;
      AcDbObjectId owner = db->modelSpaceId();
      if (acdbOpenObject(first, chosen_.front(), AcDb::kForRead) == Acad::eOk) {
        owner = first->ownerId();
        first->close();
      }
      // Copied a batch at a time, the interrupt key asked between two.
      for (size_t from = 0; from < chosen_.size(); from += kObjectsBetweenBreakChecks) {
        AcDbObjectIdArray ids;
        for (size_t k = from; k < std::min(chosen_.size(), from + kObjectsBetweenBreakChecks); ++k)
          ids.append(chosen_[k]);
        AcDbIdMapping mapping;
        const Acad::ErrorStatus es = db->deepCloneObjects(ids, owner, mapping);
        for (const AcDbIdPair& pair : mapping.pairs()) targets.push_back(pair.value());
        if (es != Acad::eOk) {
          for (const AcDbObjectId& id : targets) setErased(id, true);
          return Applied::Failed;
        }
        if (breakAsked()) return interrupted(targets, 0);
      }
    } else {
      targets = chosen_;
    }
    size_t n = 0, outOfRange = 0;
    unsigned axes = 0;  // those of the objects out of range
    for (size_t k = 0; k < targets.size(); ++k) {
      if (k % kObjectsBetweenBreakChecks == kObjectsBetweenBreakChecks - 1 && breakAsked())
        return interrupted(copy_ ? targets : std::vector<AcDbObjectId>(), n);
      const AcDbObjectId& id = targets[k];
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
      if (ent->transformBy(m) == Acad::eOk) {
        ++n;
      } else {
        const unsigned these = axesOutOfRange(*ent, v);
        if (these != 0) ++outOfRange;
        axes |= these;
        // A copy that cannot go where it is asked is not left on its original.
        if (copy_) ent->erase();
      }
      ent->close();
    }
    const char* done = copy_ ? "copiés" : "déplacés";
    if (outOfRange != 0) {
      std::string named;
      for (int k = 0; k < 3; ++k)
        if (axes & (1u << k)) named += std::string(named.empty() ? "" : ", ") + "XYZ"[k];
      const bool one = named.size() == 1;
      std::string message = "\n";
      message += std::to_string(outOfRange);
      message += " objet(s) n'ont pas pu être ";
      message += done;
      message += one ? " : leur coordonnée " : " : leurs coordonnées ";
      message += named;
      message += one ? " sortirait" : " sortiraient";
      message += " de l'étendue des nombres.";
      say(message);
    }
    if (n + outOfRange < targets.size()) {
      char texte[128];
      std::snprintf(texte, sizeof texte, "\n%zu objet(s) n'ont pas pu être %s.", targets.size() - n - outOfRange, done);
      say(texte);
    }
    // Every object refused: the command gave up, having said why (the objects are as they were;
    // a LISP (command ...) goes on, its line failing).
    if (n == 0 && !targets.empty())
      Console::instance().giveUp(std::string(copy_ ? "COPY" : "MOVE") + " abandonnée : aucun objet n'a pu être " +
                                 (copy_ ? "copié." : "déplacé."));
    return Applied::Done;
  }

  enum class Step { Choose, Base, Second };
  bool copy_;
  Step step_ = Step::Choose;
  double base_[3] = {0, 0, 0};
  int copies_ = 0;
};

}  // namespace

void registerDrawingCommands() {
  registerHostCommand("LINE", [] { return std::make_unique<LineCommand>(); });
  registerHostCommand("PLINE", [] { return std::make_unique<PlineCommand>(); });
  registerHostCommand("ARC", [] { return std::make_unique<ArcCommand>(); });
  registerHostCommand("CIRCLE", [] { return std::make_unique<CircleCommand>(); });
  registerHostCommand("POINT", [] { return std::make_unique<PointCommand>(); });
  registerHostCommand("TEXT", [] { return std::make_unique<TextCommand>(); });
  registerHostCommand("ERASE", [] { return std::make_unique<EraseCommand>(); });
  registerHostCommand("MOVE", [] { return std::make_unique<MoveCopyCommand>(false); });
  registerHostCommand("COPY", [] { return std::make_unique<MoveCopyCommand>(true); });
}

}  // namespace zr::ed
