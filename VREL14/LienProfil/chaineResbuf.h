// A resbuf chain built item by item at its tail (records, LISP results); it releases what it
// still holds.
#pragma once

#include "core/resbuf.h"
#include "db/entlist.h"

class chaineResbuf {
 public:
  chaineResbuf() = default;
  ~chaineResbuf() { acutRelRb(tete_); }
  chaineResbuf(const chaineResbuf&) = delete;
  chaineResbuf& operator=(const chaineResbuf&) = delete;

  // Appends a node or a whole chain (null: nothing).
  void ajouter(resbuf* rb) {
    if (rb == nullptr) return;
    if (tete_ == nullptr) tete_ = rb;
    else queue_->rbnext = rb;
    queue_ = rb;
    while (queue_->rbnext != nullptr) queue_ = queue_->rbnext;
  }
  void marque(int type) { ajouter(acutNewRb(static_cast<short>(type))); }
  void texte(int code, const char* t) {
    resbuf* rb = acutNewRb(static_cast<short>(code));
    if (rb != nullptr && !acutSetRbString(rb, t != nullptr ? t : "")) {
      acutRelRb(rb);
      rb = nullptr;
    }
    ajouter(rb);
  }
  void reel(double v) {
    resbuf* rb = acutNewRb(RTREAL);
    if (rb != nullptr) rb->resval.rreal = v;
    ajouter(rb);
  }
  void point(int type, double x, double y, double z = 0.0) {
    resbuf* rb = acutNewRb(static_cast<short>(type));
    if (rb == nullptr) return;
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    rb->resval.rpoint[2] = z;
    ajouter(rb);
  }
  // A 330 item naming the object; nothing when it has no entity name.
  void objet(const AcDbObjectId& id) {
    resbuf* rb = acutNewRb(330);
    if (rb != nullptr && acdbGetAdsName(rb->resval.rlname, id) != Acad::eOk) {
      acutRelRb(rb);
      rb = nullptr;
    }
    ajouter(rb);
  }
  const resbuf* tete() const { return tete_; }
  // The chain, given to the caller.
  resbuf* prendre() {
    resbuf* t = tete_;
    tete_ = queue_ = nullptr;
    return t;
  }

 private:
  resbuf* tete_ = nullptr;
  resbuf* queue_ = nullptr;
};
