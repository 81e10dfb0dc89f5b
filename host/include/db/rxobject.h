// Run-time classes: AcRxObject, the root of the host's objects, and AcRxClass, which names a
// class, knows its parent and its DXF name, and makes new instances of it.
#pragma once

#include <string>

class AcRxObject;

class AcRxClass {
 public:
  using Factory = AcRxObject* (*)();

  // `dxfName` may be empty (abstract classes, classes never filed alone).
  AcRxClass(const char* name, const char* dxfName, AcRxClass* parent, Factory factory);
  AcRxClass(const AcRxClass&) = delete;
  AcRxClass& operator=(const AcRxClass&) = delete;

  const char* name() const { return name_.c_str(); }
  const char* dxfName() const { return dxfName_.c_str(); }
  AcRxClass* myParent() const { return parent_; }
  // True when this class is `other` or derives from it.
  bool isDerivedFrom(const AcRxClass* other) const;
  // A new instance (deleted by the caller), or null for an abstract class.
  AcRxObject* create() const { return factory_ != nullptr ? factory_() : nullptr; }

  // Registered classes by class name ("AcDbLine") or by DXF name ("LINE", case-insensitive).
  // Every class of the drawing database is registered before the first look-up. Null if unknown.
  static AcRxClass* findByName(const char* name);
  static AcRxClass* findByDxfName(const char* dxfName);

 private:
  std::string name_;
  std::string dxfName_;
  AcRxClass* parent_;
  Factory factory_;
};

class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* obj) { return const_cast<AcRxObject*>(obj); }
  virtual AcRxClass* isA() const { return desc(); }
  bool isKindOf(const AcRxClass* cls) const { return isA()->isDerivedFrom(cls); }
};

// In a class body: the run-time class members. In one .cpp: ACRX_DEFINE_MEMBERS.
#define ACRX_DECLARE_MEMBERS(CLASS)                                                   \
  static AcRxClass* desc();                                                           \
  static CLASS* cast(const AcRxObject* obj) {                                         \
    return (obj != nullptr && obj->isKindOf(desc()))                                  \
               ? const_cast<CLASS*>(static_cast<const CLASS*>(obj))                   \
               : nullptr;                                                             \
  }                                                                                   \
  AcRxClass* isA() const override

#define ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, DXFNAME, FACTORY)                     \
  AcRxClass* CLASS::desc() {                                                          \
    static AcRxClass cls(#CLASS, DXFNAME, PARENT::desc(), FACTORY);                   \
    return &cls;                                                                      \
  }                                                                                   \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }

// A class that can be made by name (from a file or an entity list).
#define ACRX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME)                                   \
  ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, DXFNAME,                                    \
                           []() -> AcRxObject* { return new CLASS(); })
// An abstract class, or one never made by name.
#define ACRX_DEFINE_ABSTRACT_MEMBERS(CLASS, PARENT)                                   \
  ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, "", nullptr)
